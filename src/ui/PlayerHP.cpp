/*
 * Drives the hit-point bar by moving the times of two frozen tracks instead of playing them. Init
 * creates both tracks, UpdateHP sets only a goal and the text, and update eases the fill toward
 * that goal, so the number jumps while the bar glides. Until Init has run there are no tracks, and
 * the code that moves them does nothing.
 */
#include "ui/PlayerHP.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "run/GM.hpp"
#include "ui/SettingsEffects.hpp"

#include <cmath>
#include <string>

namespace {

constexpr float kBarRate = 10;  // the bar's easing, fraction per second
constexpr float kPulseRate = 6; // triangle-wave units per second: three pulses a second

// Rises 0 -> 1 over [0, 1], falls back over [1, 2], period 2.
float triangle(double x) {
  // For x = 3.25, m is 1.25 and the result is 0.75, on the way down.
  const double m = std::fmod(x, 2.0);
  return static_cast<float>(m < 1 ? m : 2 - m);
}

} // namespace

void PlayerHP::start() { gm = GM::instance; }

void PlayerHP::Init(float curHP, float maxHP) {
  if (dr::Widget* w = mainSK.get()) {
    redBar = w->state().setAnimation(0, "red", false);
    shieldTrack = w->state().setAnimation(2, "shield", false);
    if (shieldTrack) {
      shieldTrack->timeScale = 0;
      shieldTrack->trackTime = 0;
    }
    if (redBar) {
      redBar->timeScale = 0;
      // The fill starts full and eases down to the real fraction, so 60 of 120 glides from 3.33 to
      // 1.67.
      redBar->trackTime = kFullTrackTime;
    }
  }
  UpdateHP(curHP, maxHP);
}

void PlayerHP::UpdateHP(float curHP, float maxHP) {
  if (curHP < 0) curHP = 0;
  // 73 of 120 gives 0.608 x 3.33 = 2.03. A maximum of zero gives an empty bar instead of a
  // division by zero.
  targetFrame = maxHP > 0 ? curHP / maxHP * kFullTrackTime : 0;
  if (dr::Text* t = hpText.get())
    t->text = std::to_string(static_cast<int>(curHP)) + " / " + std::to_string(static_cast<int>(maxHP));
}

void PlayerHP::SetShield(bool b) {
  if (shieldTrack) shieldTrack->trackTime = b ? kShieldShown : 0;
}

float PlayerHP::barTime() const { return redBar ? redBar->trackTime : 0; }
bool PlayerHP::shieldShown() const { return shieldTrack && shieldTrack->trackTime > 0; }

void PlayerHP::update() {
  const dr::Time& time = world().time();
  if (dr::Text* t = hpText.get()) {
    const dr::Color white{1, 1, 1, 1};
    const GM* run = gm.get();
    const dr::Color pulse = SettingsEffects::Pick(world(), sinColor, SettingsEffects::kSafeLowPulse);
    t->color = run && run->lowHP ? dr::lerp(white, pulse, triangle(kPulseRate * time.time)) : white;
  }
  // The bar's fill follows the palette, also when it changes while the bar is shown.
  const bool safe = SettingsEffects::ColourSafe(world());
  // Recolours only when the palette differs from what the bar wears; without a widget the flag
  // stays as it was, so the change is still applied later.
  if (dr::Widget* w = mainSK.get(); w && safe != safeShown_) {
    if (safe)
      w->setPartColor("red", SettingsEffects::kSafePlayerBar);
    else
      w->clearPartColor("red");
    safeShown_ = safe;
  }
  if (redBar) redBar->trackTime = dr::lerp(redBar->trackTime, targetFrame, time.deltaTime * kBarRate);
}
