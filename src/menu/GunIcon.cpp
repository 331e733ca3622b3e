/*
 * Ties one shop icon to the profile and the upgrades screen. The first frame caches both handles,
 * freezes the picture and highlights the icon if its gun is the current one. After that, hover and
 * press read curGun afresh, so they follow the latest choice. Each effect has its own track, so a
 * highlight or hover does not replace the frozen picture on track 0.
 */
#include "menu/GunIcon.hpp"

#include "menu/GunShop.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

GunIcon::GunIcon() {
  registerOp("Over", [this] { Over(); });
  registerOp("Select", [this] { Select(); });
}

bool GunIcon::unlocked() const {
  const Main* P = main.get();
  return P && type >= 1 && static_cast<size_t>(type) <= P->weapons.size() &&
         P->weapons[static_cast<size_t>(type - 1)].unlocked;
}

void GunIcon::play(int track, const char* name) {
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(track, name, false);
}

void GunIcon::start() {
  upgrades = Upgrades::instance;
  main = Main::instance;
  const bool open = unlocked();
  if (open)
    if (dr::SceneObject* caption = textLock.get()) caption->setActive(false);
  if (dr::Widget* w = mainSK.get())
    if (dr::TrackEntryPtr pick = w->state().setAnimation(0, open ? "guns" : "lock", false)) {
      pick->timeScale = 0;
      // Ids count from 1 and frames from 0. Gun 3 gives 2.6 frames, inside the frame with index 2,
      // so rounding cannot slip to a neighbour.
      pick->trackTime = open ? (static_cast<float>(type) - 0.4f) / dr::WidgetData::kFrameRate : 0;
    }
  if (const Main* P = main.get(); P && type == P->curGun) {
    play(1, "select");
    CheckInfo();
  }
}

void GunIcon::CheckInfo() {
  const char* special = gunshop::SpecialText(type);
  if (!special) return;
  if (Upgrades* screen = upgrades.get())
    if (dr::Text* t = screen->gunSpecial.get()) t->text = special;
}

void GunIcon::Over() {
  const Main* P = main.get();
  if (P && unlocked() && type != P->curGun) play(2, "over");
}

void GunIcon::Select() {
  const Main* P = main.get();
  Upgrades* screen = upgrades.get();
  if (!P || !screen || !unlocked() || type == P->curGun) return;
  if (P->soundManager) SoundManager::Play(P->soundManager->click);
  // The previous icon is found through curGun, so this has to come before SelectWeapon is handed
  // the new gun.
  if (P->curGun >= 1 && static_cast<size_t>(P->curGun) <= screen->guns.size())
    if (GunIcon* old = screen->guns[static_cast<size_t>(P->curGun - 1)].get()) old->Deselect();
  screen->SelectWeapon(type);
  play(1, "select");
  CheckInfo();
}

void GunIcon::Deselect() { play(1, "deselect"); }
