#pragma once
// Upgrades: the frame of the upgrades screen. It opens one of five tabs at a time (skins, guns,
// challenges, perks, powers): the open tab's panels slide in, the one left slides out and is
// deactivated a second later unless it is reopened first. The camera glides to the side the
// open tab leaves free. The character preview wears the current skin's head and holds the
// current gun, a lamp flickers, and the read-outs show coins, gems and the profile level. The
// back control leaves for the title.
//
// Hooks: awake (sets `instance`, the operations), start (takes the profile, the camera, fills the
// read-outs and the preview, hides the panels), update (lamp, camera, panels), onDestroy.
// Operations by name: "HideSkins", "HideGuns", "HideChallenges", "HidePerks", "HidePowers" (the
// delayed hides), "BackToIdle", "BackBtnClick" (the back control; the Escape key reaches it too),
// "GunsInfoOver", "GunBtnClick" (the gun shop's upgrade button), "Respec" (the perks tab's refund
// of every spent skill point).
// Called by: MenuIcon (the Show operations), the options panel (ShowDefault).
// Reads Main::coins, gems, curLV, curXP, maxXP, curSkin, curGun, isMobile and the challenge levels;
// plays the menu music. The gun shop writes Main::curGun, coins and the selected gun's record, and
// steps challenge 13.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/WorldLocal.hpp"

#include <string>
#include <vector>

namespace dr {
class Animator;
class Image;
class MeshRenderer;
class PointerTarget;
class RectTransform;
class SceneObject;
class Text;
class Widget;
} // namespace dr
class Challenge;
class GunIcon;
class Main;
class MenuIcon;
class Perk;
class PerkBtn;
class PowerItem;
class SkinItem;
class Transition;

class Upgrades : public dr::Component {
public:
  static constexpr float kHideDelay = 1;     // seconds a tab left stays active while it slides out
  static constexpr float kCameraRate = 10;   // the camera's glide, fraction of the way per second
  static constexpr float kPanelRate = 8;     // the panels' slide, fraction of the way per second
  static constexpr float kSceneDelay = 0.1f; // seconds before the wipe starts to cover

  Upgrades();

  // Screen frame
  static dr::WorldInstance<Upgrades> instance; // the live screen
  dr::Ref<Main> main;                          // the profile, taken at the first frame
  int state = 0;                               // the open tab: 0 none, 1 skins .. 5 powers
  std::vector<dr::Ref<MenuIcon>> menuIcons;    // preset: entry n - 1 opens tab n
  dr::Ref<dr::Text> coinsUI, gemsUI;           // preset: the balances
  dr::Ref<dr::Text> curLvlText;                // preset: the profile level
  dr::Ref<dr::Image> lvlProgress;              // preset: fill = curXP / maxXP
  dr::Ref<Transition> transition;              // preset: the screen wipe
  dr::Ref<dr::SceneObject> cam;                // the main camera's object, taken at the first frame
  dr::Vec3 idlePos{0, 4.3f, -17.4f};           // camera for no tab, guns and challenges
  dr::Vec3 skinsPos{7.3f, 4.3f, -17.4f};       // camera for skins
  dr::Vec3 perksPos{-7.3f, 4.3f, -17.4f};      // camera for perks and powers

  // Lamp
  dr::Ref<dr::MeshRenderer> goLight;  // preset: the lamp's glow
  dr::Ref<dr::MeshRenderer> goSparks; // preset: the lamp's sparks; shown = the lamp is lit
  float blinkTimer = 1;               // seconds left lit
  float blinkDuration = 0.1f;         // seconds left dark
  int t = 1;                          // flicker counter; passing 3 brings the short flash

  // Character preview
  dr::Ref<dr::Animator> playerAnimator;                                  // preset: int "weapon" = gun id
  std::vector<dr::Ref<dr::SceneObject>> heads;                           // preset: one per skin
  dr::Ref<dr::SceneObject> pistol1, pistol2;                             // preset: gun 1
  dr::Ref<dr::SceneObject> shotgun, smg, sniper, flamethrower, launcher; // preset: guns 2 to 6

  // The tabs' panels: anchored positions (x, y) while open and while closed.
  dr::Ref<dr::RectTransform> skinsTransform;
  dr::Vec3 skinsOn{-20.854f, -21.1646f, 0}, skinsOff{1179, -21.1646f, 0};
  dr::Ref<dr::RectTransform> gunsTransform;
  dr::Vec3 gunsOn{11, -15, 0}, gunsOff{-791, -15, 0};
  dr::Ref<dr::RectTransform> gunInfo;
  dr::Vec3 gunInfoOn{-394, -8.1f, 0}, gunInfooff{579, -8.1f, 0};
  dr::Ref<dr::RectTransform> challenges;
  dr::Vec3 challengesOn{27, -14.96f, 0}, challengesOff{-782, -14.96f, 0};
  dr::Ref<dr::RectTransform> bonusStats;
  dr::Vec3 bonusStatsOn{-51, -3.01f, 0}, bonusStatsOff{969, -3.01f, 0};
  dr::Ref<dr::RectTransform> perksT;
  dr::Vec3 perksOn{114, 30, 0}, perksOff{-868, 30, 0};
  std::vector<dr::Ref<Perk>> perks; // preset: entry n - 1 is perk n
  int curPerk = 0;                  // the selected perk, 0 for none
  dr::Ref<dr::Text> curSkillPoints; // preset: the skill-point read-out
  dr::Ref<dr::Text> perkInfo;       // preset: the selected perk's description
  dr::Ref<PerkBtn> perkBtn;         // preset: the buy-a-level button
  dr::Ref<dr::RectTransform> powersT;
  dr::Vec3 powersOn{40, 10, 0}, powersOff{-1082, 10, 0};
  std::vector<dr::Ref<PowerItem>> powers; // preset: the power rows

  // Gun shop (the guns tab's contents)
  std::vector<dr::Ref<GunIcon>> guns;                 // preset: entry n - 1 is gun n
  dr::Ref<dr::Widget> gunsInfoSK;                     // preset: the upgrade button's look
  dr::Ref<dr::PointerTarget> gunBtn;                  // preset: the upgrade button's pointer target
  dr::Ref<dr::Text> gunDamage, gunFireRate, gunRange; // preset: "now > next" lines
  dr::Ref<dr::Text> gunPrice, gunSpecial;             // preset: the next upgrade's price, the special
  dr::Ref<dr::Text> gunName;                          // preset: the selected gun's name
  dr::Ref<dr::Text> gunNote;                          // preset: why the upgrade cannot be bought
  int curPrice = 0;                                   // the selected gun's upgrade price, as last computed
  long long lastGunBuyFrame = -1;                     // one upgrade per frame, however many clicks

  void SelectWeapon(int t);
  void UpdateGun();
  void GunsInfoOver();
  void GunBtnClick();

  // Skins tab: the rows, entry n - 1 is skin n (each refreshed when the tab opens).
  std::vector<dr::Ref<SkinItem>> skins;

  // Challenges tab: the eleven bonus totals and the row of challenge 13.
  dr::Ref<dr::Text> damageStat, critRateStat, critDamageStat, moveSpeedStat, magnetStat, XPbonusStat, healthStat,
      gemsDropStat, fireRateStat, dmgReductionStat, RangeStat;
  dr::Ref<Challenge> s13Challenge;

  void ShowHats();
  void ShowGuns();
  void ShowChallenges();
  void ShowPerks();
  void ShowPowers();
  void HideSkins();
  void HideGuns();
  void HideChallenges();
  void HidePerks();
  void HidePowers();
  void ShowDefault();
  void BackToIdle();
  void BackBtnClick();
  void UpdateWeapon();
  void UpdatePerks();
  void Respec();
  // Writes the bonus totals, then refreshes the row of challenge 13.
  void UpdateChallenges();

  // The camera's goal for a tab state.
  dr::Vec3 cameraTarget(int tab) const;

protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void open(int tab);
  void refresh(int tab);
  static const char* hideOp(int tab);
  bool mobile() const;
  void deselectIcon();
  void setPanelsActive(int tab, bool on);
  void updateLamp(float dt);
};
