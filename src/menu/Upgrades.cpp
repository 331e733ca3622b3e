/*
 * Keeps the upgrades screen's open tab in one number, state, and lets the rest follow from it. The
 * Show calls go through open, which switches panels and refreshes contents at once, while update
 * eases the camera and panels towards the goals that state selects. Hiding is delayed through
 * operations called by name, so a panel can finish sliding before it is deactivated. The gun shop
 * works on the profile's current gun: SelectWeapon changes it, UpdateGun redraws the read-outs and
 * GunBtnClick spends coins, then redraws again.
 */
#include "menu/Upgrades.hpp"

#include "menu/BonusTotals.hpp"
#include "menu/Challenge.hpp"
#include "menu/GunIcon.hpp"
#include "menu/GunShop.hpp"
#include "menu/MenuIcon.hpp"
#include "menu/Perk.hpp"
#include "menu/PerkBtn.hpp"
#include "menu/PerkTable.hpp"
#include "menu/PowerItem.hpp"
#include "menu/SkinItem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "ui/Transition.hpp"

#include <algorithm>

dr::WorldInstance<Upgrades> Upgrades::instance;

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void setActive(const dr::Ref<dr::RectTransform>& rt, bool on) {
  if (dr::RectTransform* r = rt.get()) r->object().setActive(on);
}

// Covers a fraction k of the distance still left, so the panel moves fast at first and settles
// gently. The clamp stops a long frame from overshooting: at rate 8 a frame of 0.2 s gives 1.6,
// which becomes 1 and lands exactly on the goal.
void slide(const dr::Ref<dr::RectTransform>& rt, const dr::Vec3& goal, float k) {
  if (dr::RectTransform* r = rt.get()) {
    dr::Vec2& p = r->anchoredPosition;
    p += (dr::Vec2(goal.x, goal.y) - p) * clamp01(k);
  }
}

} // namespace

// The five hide names must match the strings in hideOp, because open and ShowDefault schedule
// these operations by that text.
Upgrades::Upgrades() {
  registerOp("HideSkins", [this] { HideSkins(); });
  registerOp("HideGuns", [this] { HideGuns(); });
  registerOp("HideChallenges", [this] { HideChallenges(); });
  registerOp("HidePerks", [this] { HidePerks(); });
  registerOp("HidePowers", [this] { HidePowers(); });
  registerOp("BackToIdle", [this] { BackToIdle(); });
  registerOp("BackBtnClick", [this] { BackBtnClick(); });
  registerOp("GunsInfoOver", [this] { GunsInfoOver(); });
  registerOp("GunBtnClick", [this] { GunBtnClick(); });
  registerOp("Respec", [this] { Respec(); });
}

void Upgrades::awake() { instance = this; }

void Upgrades::onDestroy() {
  // A newer screen may already have taken the slot, so it is cleared only while it still refers to
  // this one.
  if (instance.get() == this) instance.reset();
}

void Upgrades::start() {
  // Must come first: UpdateWeapon and mobile read the profile through main, not through
  // Main::instance.
  main = Main::instance;
  const Main* P = main.get();
  if (P && P->soundManager) {
    if (dr::AudioSource* music = P->soundManager->menu.get(); music && !music->isPlaying()) music->play();
    SoundManager::Stop(P->soundManager->gameplay);
  }
  if (dr::Camera* c = dr::Camera::main(world())) cam = &c->object();
  if (P) {
    if (dr::Text* c = coinsUI.get()) c->text = std::to_string(P->coins);
    if (dr::Text* g = gemsUI.get()) g->text = std::to_string(P->gems);
  }
  UpdateWeapon();
  // Skins count from 1 and heads from 0, so skin 3 wears heads[2]; a skin number outside the list
  // shows no head.
  if (P && P->curSkin >= 1 && static_cast<size_t>(P->curSkin) <= heads.size())
    if (dr::SceneObject* h = heads[static_cast<size_t>(P->curSkin - 1)].get()) h->setActive(true);
  for (int tab = 1; tab <= 5; ++tab) setPanelsActive(tab, false);
  if (P) {
    if (dr::Text* l = curLvlText.get()) l->text = std::to_string(P->curLV);
    if (dr::Image* bar = lvlProgress.get()) bar->fillAmount = P->maxXP > 0 ? P->curXP / P->maxXP : 0;
  }
}

bool Upgrades::mobile() const {
  const Main* P = main.get();
  return P && P->isMobile;
}

// Returns null for state 0, which callers take to mean that no tab is being left and nothing needs
// hiding.
const char* Upgrades::hideOp(int tab) {
  static constexpr const char* kOps[] = {"HideSkins", "HideGuns", "HideChallenges", "HidePerks", "HidePowers"};
  return tab >= 1 && tab <= 5 ? kOps[tab - 1] : nullptr;
}

// Works on the tab in state, so callers run it before they change state. Icons are touched on
// mobile only.
void Upgrades::deselectIcon() {
  if (!mobile() || state <= 0 || static_cast<size_t>(state) > menuIcons.size()) return;
  if (MenuIcon* icon = menuIcons[static_cast<size_t>(state - 1)].get()) icon->Deseect();
}

void Upgrades::setPanelsActive(int tab, bool on) {
  switch (tab) {
  case 1:
    setActive(skinsTransform, on);
    break;
  case 2:
    setActive(gunsTransform, on), setActive(gunInfo, on);
    break;
  case 3:
    setActive(challenges, on), setActive(bonusStats, on);
    break;
  case 4:
    setActive(perksT, on);
    break;
  case 5:
    setActive(powersT, on);
    break;
  default:
    break;
  }
}

// Cancelling the new tab's pending hide matters when a tab is reopened within the delay. Going
// from skins to guns schedules HideSkins one second ahead; returning after half a second cancels
// it and schedules HideGuns, so the skins panel is not switched off while open. The tab being left
// must be read from state before the assignment.
void Upgrades::open(int tab) {
  if (state == tab) return;
  if (const Main* P = main.get(); P && P->soundManager) SoundManager::Play(P->soundManager->click);
  cancelInvoke(hideOp(tab));
  if (const char* leaving = hideOp(state)) invoke(leaving, kHideDelay);
  deselectIcon();
  state = tab;
  if (mobile() && static_cast<size_t>(tab) <= menuIcons.size())
    if (MenuIcon* icon = menuIcons[static_cast<size_t>(tab - 1)].get()) icon->Select();
  if (tab == 2) UpdateGun();
  setPanelsActive(tab, true);
  refresh(tab);
}

// The contents of a tab as it opens: the profile may have changed since it was last shown.
void Upgrades::refresh(int tab) {
  // Guns need no case here, since open has already called UpdateGun for tab 2.
  switch (tab) {
  case 1:
    for (const dr::Ref<SkinItem>& s : skins)
      if (SkinItem* item = s.get()) item->CheckPrice();
    break;
  case 3:
    UpdateChallenges();
    break;
  case 4:
    UpdatePerks();
    break;
  case 5:
    for (const dr::Ref<PowerItem>& row : powers)
      if (PowerItem* r = row.get()) r->CheckPrice();
    break;
  default:
    break;
  }
}

void Upgrades::UpdateChallenges() {
  if (const Main* P = main.get())
    for (const BonusTotal& total : BonusTotals::All())
      if (dr::Text* t = (this->*total.field).get()) t->text = BonusTotals::Text(total, *P);
  if (Challenge* row = s13Challenge.get()) row->UpdateState();
}

void Upgrades::ShowHats() { open(1); }
void Upgrades::ShowGuns() { open(2); }
void Upgrades::ShowChallenges() { open(3); }
void Upgrades::ShowPerks() { open(4); }
void Upgrades::ShowPowers() { open(5); }
void Upgrades::HideSkins() { setPanelsActive(1, false); }
void Upgrades::HideGuns() { setPanelsActive(2, false); }
void Upgrades::HideChallenges() { setPanelsActive(3, false); }
void Upgrades::HidePerks() { setPanelsActive(4, false); }
void Upgrades::HidePowers() { setPanelsActive(5, false); }

// Schedules the hide and deselects the icon while state still names the old tab. With no tab open
// both steps do nothing, so repeated calls are harmless.
void Upgrades::ShowDefault() {
  if (const char* leaving = hideOp(state)) invoke(leaving, kHideDelay);
  deselectIcon();
  state = 0;
}

void Upgrades::BackToIdle() {
  if (state == 0) return;
  deselectIcon();
  state = 0;
}

void Upgrades::BackBtnClick() {
  if (const Main* P = main.get(); P && P->soundManager) SoundManager::Play(P->soundManager->click);
  if (Transition* wipe = transition.get()) wipe->Hide("MainMenu", kSceneDelay);
}

// Only switches models on. Whoever changes the gun must hide the old model first, as SelectWeapon
// does. Without a profile the gun is 0, and no model is shown.
void Upgrades::UpdateWeapon() {
  const Main* P = main.get();
  const int gun = P ? P->curGun : 0;
  if (dr::Animator* a = playerAnimator.get()) a->setInteger("weapon", gun);
  auto show = [](const dr::Ref<dr::SceneObject>& o) {
    if (dr::SceneObject* s = o.get()) s->setActive(true);
  };
  switch (gun) {
  case 1:
    show(pistol1), show(pistol2);
    break;
  case 2:
    show(shotgun);
    break;
  case 3:
    show(smg);
    break;
  case 4:
    show(sniper);
    break;
  case 5:
    show(flamethrower);
    break;
  case 6:
    show(launcher);
    break;
  default:
    break;
  }
}

// ----- Gun shop -----------------------------------------------------------------------------

namespace {

constexpr float kBtnOff = 0;                                // "btnState": the greyed frame
constexpr float kBtnOn = 1.6f / dr::WidgetData::kFrameRate; // "btnState": the lit frame
constexpr const char* kNotEnoughCoins = "NOT ENOUGH COINS";
constexpr const char* kGunLocked = "THIS GUN IS LOCKED";

void setText(const dr::Ref<dr::Text>& t, const std::string& s) {
  if (dr::Text* text = t.get()) text->text = s;
}

} // namespace

void Upgrades::SelectWeapon(int t) {
  Main* P = main.get();
  if (!P) return;
  if (P->soundManager) SoundManager::Play(P->soundManager->click);
  auto hide = [](const dr::Ref<dr::SceneObject>& o) {
    if (dr::SceneObject* s = o.get()) s->setActive(false);
  };
  // The old gun's models are hidden before curGun is overwritten, because afterwards nothing here
  // remembers which ones were showing.
  switch (P->curGun) {
  case 1:
    hide(pistol1), hide(pistol2);
    break;
  case 2:
    hide(shotgun);
    break;
  case 3:
    hide(smg);
    break;
  case 4:
    hide(sniper);
    break;
  case 5:
    hide(flamethrower);
    break;
  case 6:
    hide(launcher);
    break;
  default:
    break;
  }
  P->curGun = t;
  UpdateWeapon();
  UpdateGun();
}

// The info panel: the selected gun's lines, its next price and whether the button can buy it. A
// gun id without a record (a damaged profile) shows nothing to buy.
void Upgrades::UpdateGun() {
  const Main* P = main.get();
  const int g = P ? P->curGun : 0;
  // Gun ids count from 1, so gun 3 reads weapons[2]. An id outside the list leaves w null and
  // takes the branch that blanks the panel.
  const Weapon* w =
      P && g >= 1 && static_cast<size_t>(g) <= P->weapons.size() ? &P->weapons[static_cast<size_t>(g - 1)] : nullptr;
  bool canBuy = false;
  if (w) {
    setText(gunDamage, gunshop::DamageText(g, *w));
    setText(gunFireRate, gunshop::FireRateText(*w));
    setText(gunRange, gunshop::RangeText(*w));
    setText(gunName, gunshop::Name(g));
    curPrice = gunshop::UpgradePrice(*w);
    setText(gunPrice, std::to_string(curPrice));
    canBuy = w->unlocked && P->coins >= curPrice;
    // The lock is tested before the coins, so a locked gun reads as locked even when the player
    // could not afford the upgrade either.
    setText(gunNote, !w->unlocked ? kGunLocked : canBuy ? "" : kNotEnoughCoins);
  } else {
    for (const auto* t : {&gunDamage, &gunFireRate, &gunRange, &gunName, &gunPrice, &gunNote}) setText(*t, "");
    curPrice = 0;
  }
  if (dr::Widget* sk = gunsInfoSK.get())
    if (dr::TrackEntryPtr pick = sk->state().setAnimation(0, "btnState", false)) {
      // With its time scale at 0 the animation never advances; trackTime alone picks the greyed or
      // the lit frame.
      pick->timeScale = 0;
      pick->trackTime = canBuy ? kBtnOn : kBtnOff;
    }
  if (dr::PointerTarget* btn = gunBtn.get()) btn->interactable = canBuy;
}

void Upgrades::GunsInfoOver() {
  const Main* P = main.get();
  // Compares with the price last stored by UpdateGun or GunBtnClick, so hovering does not work it
  // out again.
  if (!P || P->coins < curPrice) return;
  if (dr::Widget* sk = gunsInfoSK.get()) sk->state().setAnimation(1, "btnOver", false);
}

// Buys one upgrade level of the selected gun. The price is worked out afresh from the record, so
// a stale read-out can never undercharge; a locked gun, too few coins or a second click in the
// same frame buys nothing.
void Upgrades::GunBtnClick() {
  Main* P = main.get();
  if (!P) return;
  const int g = P->curGun;
  if (g < 1 || static_cast<size_t>(g) > P->weapons.size()) return;
  Weapon& w = P->weapons[static_cast<size_t>(g - 1)];
  const long long frame = world().time().frameCount;
  curPrice = gunshop::UpgradePrice(w);
  if (!w.unlocked || P->coins < curPrice || frame == lastGunBuyFrame) return;
  // Recorded only once a purchase is accepted, so a refused click does not use up the frame.
  lastGunBuyFrame = frame;
  if (P->soundManager) SoundManager::Play(P->soundManager->text);
  P->ChallengeStep(13);
  if (dr::Widget* sk = gunsInfoSK.get()) sk->state().setAnimation(2, "upgrade", false);
  // The price must be deducted before UpdateGun runs, as that overwrites curPrice with the next
  // level's price. With 500 coins and a price of 300, 200 remain; if the next level costs more
  // than 200, the button goes grey at once.
  P->coins -= curPrice;
  setText(coinsUI, std::to_string(P->coins));
  gunshop::ApplyUpgrade(w);
  UpdateGun();
}

dr::Vec3 Upgrades::cameraTarget(int tab) const {
  if (tab == 1) return skinsPos;
  if (tab == 4 || tab == 5) return perksPos;
  return idlePos;
}

// Lit for blinkTimer, then dark for blinkDuration. Every third dark spell is followed by a flash
// of 0.03 s and a second dark spell: the lamp's stutter.
void Upgrades::updateLamp(float dt) {
  dr::MeshRenderer* sparks = goSparks.get();
  if (!sparks) return;
  auto lit = [&](bool on) {
    sparks->setEnabled(on);
    if (dr::MeshRenderer* glow = goLight.get()) glow->setEnabled(on);
  };
  if (sparks->enabled()) {
    blinkTimer -= dt;
    if (blinkTimer < 0) {
      lit(false);
      // Tested before the increment. Starting from 1, successive lit spells end with t at 1, 2 and
      // 3, and the third sets up the flash. The counter then restarts at 0 or 1, so the gap to the
      // next flash varies.
      const bool flash = t == 3;
      ++t;
      if (flash) {
        blinkTimer = 0.03f;
        t = world().random().rangeInclusive(0, 1);
      } else {
        // Sets the length of the next lit spell now; it is not counted down until the lamp is lit
        // again.
        blinkTimer = world().random().range(2, 5);
      }
    }
  }
  // A separate test rather than an else, so the dark countdown starts in the very frame the lamp
  // goes out. A frame longer than 0.1 s can therefore turn it off and on again within one call.
  if (!sparks->enabled()) {
    blinkDuration -= dt;
    if (blinkDuration < 0) {
      lit(true);
      blinkDuration = 0.1f;
    }
  }
}

void Upgrades::update() {
  const float dt = world().time().deltaTime;
  updateLamp(dt);
  if (state >= 0 && state <= 5)
    if (dr::SceneObject* c = cam.get()) {
      dr::Vec3& p = c->transform().localPosition;
      // Closes a share of the remaining gap each frame: at 60 frames per second, 10 / 60 or about
      // a sixth.
      p += (cameraTarget(state) - p) * clamp01(dt * kCameraRate);
    }
  const float k = dt * kPanelRate;
  // Every panel is steered each frame, whether active or not. A tab reopened halfway out turns
  // round from where it is instead of jumping.
  slide(skinsTransform, state == 1 ? skinsOn : skinsOff, k);
  slide(gunsTransform, state == 2 ? gunsOn : gunsOff, k);
  slide(gunInfo, state == 2 ? gunInfoOn : gunInfooff, k);
  slide(challenges, state == 3 ? challengesOn : challengesOff, k);
  slide(bonusStats, state == 3 ? bonusStatsOn : bonusStatsOff, k);
  slide(perksT, state == 4 ? perksOn : perksOff, k);
  slide(powersT, state == 5 ? powersOn : powersOff, k);
}

void Upgrades::UpdatePerks() {
  const Main* P = main.get();
  if (dr::Text* t = curSkillPoints.get(); t && P)
    t->text = "Skill Points: <color=#65FF00>" + std::to_string(P->skillPoints) + "</color>";
}

// Every spent point comes back, for free and as often as wanted.
void Upgrades::Respec() {
  Main* P = main.get();
  if (!P) return;
  if (P->soundManager) SoundManager::Play(P->soundManager->click);
  for (int type = 1; type <= perks::kCount; ++type) {
    int32_t* level = perks::levelField(*P, type);
    // Each level gives back one point: 3 unspent points with perks at levels 2 and 4 become 9.
    P->skillPoints += *level;
    *level = 0;
  }
  UpdatePerks();
  // The levels are already zero by now, so the selected perk and the button are refreshed against
  // the refunded profile.
  if (curPerk > 0 && static_cast<size_t>(curPerk) <= perks.size())
    if (Perk* p = perks[static_cast<size_t>(curPerk - 1)].get()) p->Select();
  if (PerkBtn* b = perkBtn.get()) b->UpdateState();
}
