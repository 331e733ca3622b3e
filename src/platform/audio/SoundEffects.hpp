#pragma once
// The game's sound effects, synthesised: each function returns mono samples at dsp::rate,
// peak-normalised, with clean starts and ends. Deterministic (fixed seeds).
#include <vector>

namespace dr::sfx {

using Samples = std::vector<float>;

// Guns.
Samples shotPistol();
Samples shotShotgun();
Samples shotSmg();
Samples shotSniper();
Samples shotLauncher();
Samples flameLoop(); // loops seamlessly
Samples rocketWhoosh();
Samples explosion();
Samples energyBlast(); // an enemy's energy shot

// Hits and deaths.
Samples enemyHit();
Samples critHit();
Samples playerHit();
Samples enemyDeath(int variant); // 0 or 1
Samples swing();
Samples shieldBreak();

// Pickups and rewards.
Samples coin(int variant); // 0 or 1
Samples gem();
Samples chestLand();
Samples chestOpen();
Samples levelUp();
Samples purchase();

// Interface.
Samples uiClick();
Samples uiHover();
Samples uiSelect();
Samples uiShow();
Samples uiWhoosh();

// Stings.
Samples victorySting();
Samples deathSting();

} // namespace dr::sfx
