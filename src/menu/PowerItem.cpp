/*
 * Shows one power's text and price state and sells levels of it for gems. CheckPrice rebuilds the
 * whole look from the profile, and Buy changes the profile and then has every row on the screen
 * run it, because they share one gem balance. The frozen lock track is created on the first check
 * and reused afterwards.
 */
#include "menu/PowerItem.hpp"

#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Main.hpp"
#include "profile/PowerCaps.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"

PowerItem::PowerItem() {
  registerOp("Buy", [this] { Buy(); });
  registerOp("Over", [this] { Over(); });
}

int PowerItem::Cap(int t) {
  const int32_t c = powerCaps::capOf(t);
  return c == powerCaps::kNoCap ? 0 : c;
}

int32_t PowerItem::Level(const Main& P, int t) {
  // A type beyond the array reads as level 0, so a profile with fewer powers can still be shown.
  return t >= 1 && static_cast<size_t>(t) <= P.powers.size() ? P.powers[static_cast<size_t>(t - 1)] : 0;
}

// The first test matters: Cap gives 0 for an uncapped power, and without it any level would count
// as owned.
bool PowerItem::Owned(const Main& P, int t) { return Cap(t) > 0 && Level(P, t) >= Cap(t); }

void PowerItem::take() {
  if (!main) main = Main::instance;
}

void PowerItem::start() {
  take();
  if (dr::Widget* w = skMain.get())
    if (dr::TrackEntryPtr pick = w->state().setAnimation(0, "skins", false)) {
      pick->timeScale = 0;
      pick->trackTime = (static_cast<float>(type) - 0.4f) / dr::WidgetData::kFrameRate;
    }
}

void PowerItem::frame(float time) {
  // Before the first price check there is no entry, and the call does nothing.
  if (lockTrack) lockTrack->trackTime = time;
}

void PowerItem::CheckPrice() {
  take();
  const Main* P = main.get();
  if (!P) return;
  if (!lockTrack)
    if (dr::Widget* w = skMain.get()) {
      lockTrack = w->state().setAnimation(1, "lock", false);
      if (lockTrack) lockTrack->timeScale = 0;
    }
  const bool affordable = P->gems >= price;
  frame(affordable ? kOn : kOff);
  if (dr::PointerTarget* b = buy.get()) b->interactable = affordable;
  if (dr::Text* l = buyLabel.get()) l->text = affordable ? "BUY" : "NO GEMS";
  if (dr::Text* t = info.get()) t->text = GM::UpgradeText(type, P->powers);
  // Comes last so that the owned frame replaces the affordable or unaffordable one set above.
  if (Owned(*P, type)) {
    if (dr::SceneObject* tag = priceGO.get()) tag->setActive(false);
    frame(kOwned);
  }
}

void PowerItem::Buy() {
  take();
  Main* P = main.get();
  // The buy button sits on the price tag, so an owned row has none; a press that still arrives
  // (a script, the same frame the tag hid) buys nothing past the cap.
  if (!P || P->gems < price || price < 0 || Owned(*P, type) || type < 1 || static_cast<size_t>(type) > P->powers.size())
    return;
  if (P->soundManager) SoundManager::Play(P->soundManager->text);
  if (dr::Widget* w = skMain.get()) w->state().setAnimation(3, "btnOver", false);
  P->gems -= price;
  P->powers[static_cast<size_t>(type - 1)] += 1;
  Upgrades* screen = Upgrades::instance.get();
  // Without a screen there is no list of rows to walk, so only this one is refreshed.
  if (!screen) {
    CheckPrice();
    return;
  }
  if (dr::Text* g = screen->gemsUI.get()) g->text = std::to_string(P->gems);
  // With 10 gems and two rows priced at 6, buying one leaves 4, and the other must switch to "NO
  // GEMS".
  for (const dr::Ref<PowerItem>& row : screen->powers)
    if (PowerItem* r = row.get()) r->CheckPrice();
}

void PowerItem::Over() {
  const Main* P = main.get();
  if (P && P->gems >= price)
    if (dr::Widget* w = skMain.get()) w->state().setAnimation(3, "btnOver", false);
}
