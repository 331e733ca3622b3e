/*
 * Runs one row of the skin list: its price state, its purchase and wearing the skin. The profile
 * holds the balance, the owned flags and curSkin, while isLocked is the row's copy of its flag,
 * refreshed by CheckPrice. Buying pays, unlocks and then wears the skin through Select, which
 * moves both the highlight and the preview head from the old skin to the new one. Rows and heads
 * are found by skin number on the live screen, so their lists must stand in skin order.
 */
#include "menu/SkinItem.hpp"

#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

#include <string>

namespace {

// One track per effect lets the picture, lock state, worn mark and hover be set independently.
constexpr int kPictureTrack = 0, kLockTrack = 1, kSelectTrack = 2, kOverTrack = 3;

void show(const dr::Ref<dr::SceneObject>& o, bool on) {
  if (dr::SceneObject* s = o.get()) s->setActive(on);
}

// The preview's head of skin `skin`, or null.
dr::SceneObject* head(int skin) {
  Upgrades* screen = Upgrades::instance.get();
  if (!screen || skin < 1 || static_cast<size_t>(skin) > screen->heads.size()) return nullptr;
  return screen->heads[static_cast<size_t>(skin - 1)].get();
}

// The row of skin `skin` on the live screen, or null.
SkinItem* row(int skin) {
  Upgrades* screen = Upgrades::instance.get();
  if (!screen || skin < 1 || static_cast<size_t>(skin) > screen->skins.size()) return nullptr;
  return screen->skins[static_cast<size_t>(skin - 1)].get();
}

// Takes a member pointer instead of a source, so the caller need not touch the sound manager
// before it has been checked for null.
void playSound(const Main* p, dr::Ref<dr::AudioSource> SoundManager::*which) {
  if (p && p->soundManager) SoundManager::Play(p->soundManager.get()->*which);
}

} // namespace

SkinItem::SkinItem() {
  registerOp("Buy", [this] { Buy(); });
  registerOp("Select", [this] { Select(); });
  registerOp("Over", [this] { Over(); });
}

// Returns the flag's address so that CheckPrice can read it and Buy can write it through one
// mapping; a type outside 1 to 11 gives null.
bool* SkinItem::OwnedFlag(Main& p, int type) {
  switch (type) {
  case 1:
    return &p.skin1Unlocked;
  case 2:
    return &p.skin2Unlocked;
  case 3:
    return &p.skin3Unlocked;
  case 4:
    return &p.skin4Unlocked;
  case 5:
    return &p.skin5Unlocked;
  case 6:
    return &p.skin6Unlocked;
  case 7:
    return &p.skin7Unlocked;
  case 8:
    return &p.skin8Unlocked;
  case 9:
    return &p.skin9Unlocked;
  case 10:
    return &p.skin10Unlocked;
  case 11:
    return &p.skin11Unlocked;
  default:
    return nullptr;
  }
}

Main* SkinItem::profile() {
  // Fetched on first use, so a price check or press that comes before start still finds the
  // profile.
  if (!main) main = Main::instance;
  return main.get();
}

bool SkinItem::affordable() {
  const Main* p = profile();
  return p && p->gems >= price;
}

void SkinItem::setLockFrame(float t) {
  if (lockTrack) lockTrack->trackTime = t;
}

// The wear button says whether this is the skin worn.
void SkinItem::showWorn(bool worn) {
  if (dr::SceneObject* b = selectBtn.get())
    if (auto* label = b->getComponent<dr::Text>()) label->text = worn ? "WORN" : "WEAR";
}

void SkinItem::start() {
  const Main* p = profile();
  dr::Widget* w = skMain.get();
  if (w)
    if (auto pick = w->state().setAnimation(kPictureTrack, "skins", false)) {
      pick->timeScale = 0;
      // Skin 5 gives 4.6 / 30, about 0.153 seconds, which lies inside the frame with index 4 at 30
      // frames per second.
      pick->trackTime = (static_cast<float>(type) - 0.4f) / 30;
    }
  // Select ignores the skin already worn, so its highlight, head and label are set up here.
  if (p && type == p->curSkin) {
    if (w) w->state().setAnimation(kSelectTrack, "select", false);
    if (dr::SceneObject* h = head(p->curSkin)) h->setActive(true);
    showWorn(true);
  }
}

void SkinItem::CheckPrice() {
  Main* p = profile();
  // Without a profile or a matching flag, isLocked keeps the value it had.
  if (p)
    if (const bool* owned = OwnedFlag(*p, type)) isLocked = !*owned;
  if (!lockTrack)
    if (dr::Widget* w = skMain.get()) {
      lockTrack = w->state().setAnimation(kLockTrack, "lock", false);
      // The entry is made once and frozen; afterwards only its track time moves, to pick the lock
      // frame.
      if (lockTrack) lockTrack->timeScale = 0;
    }
  const bool canPay = affordable();
  show(buyBtn, isLocked);
  show(selectBtn, !isLocked);
  // A skin the balance cannot pay for keeps its buy button, shown disabled.
  if (dr::SceneObject* b = buyBtn.get())
    if (auto* target = b->getComponent<dr::PointerTarget>()) target->interactable = canPay;
  // Ownership is tested first, so an owned skin shows the owned frame whatever the balance.
  setLockFrame(isLocked ? (canPay ? kOnFrame : kOffFrame) : kOwnedFrame);
}

void SkinItem::Buy() {
  Main* p = profile();
  // An owned skin is never paid for twice, however many presses reach the button in one frame.
  if (!p || !isLocked || price < 0 || p->gems < price) return;
  // Plays before the gems are taken, because Over checks the balance again: with exactly the price
  // in hand, it would do nothing after the payment.
  Over();
  playSound(p, &SoundManager::text);
  p->gems -= price;
  if (Upgrades* screen = Upgrades::instance.get())
    if (dr::Text* g = screen->gemsUI.get()) g->text = std::to_string(p->gems);
  if (bool* owned = OwnedFlag(*p, type)) {
    *owned = true;
    // Has to be cleared before the Select call below, which refuses a locked skin.
    isLocked = false;
  }
  show(buyBtn, false);
  show(selectBtn, true);
  setLockFrame(kOwnedFrame);
  Select();
  // The smaller balance may put other skins out of reach, so each row judges its price again.
  if (Upgrades* screen = Upgrades::instance.get())
    for (const dr::Ref<SkinItem>& r : screen->skins)
      if (SkinItem* item = r.get()) item->CheckPrice();
}

void SkinItem::Over() {
  if (!affordable()) return;
  if (dr::Widget* w = skMain.get()) w->state().setAnimation(kOverTrack, "btnOver", false);
}

void SkinItem::Select() {
  Main* p = profile();
  // Pressing the worn skin again stops here, with no sound and no replayed animation.
  if (!p || isLocked || type == p->curSkin) return;
  playSound(p, &SoundManager::click);
  if (dr::Widget* w = skMain.get()) w->state().setAnimation(kSelectTrack, "select", false);
  showWorn(true);
  // The old row and the old head are both found through curSkin, so they are handled before it
  // changes.
  if (SkinItem* old = row(p->curSkin); old && old != this) old->Deselect();
  if (dr::SceneObject* h = head(p->curSkin)) h->setActive(false);
  p->curSkin = type;
  if (dr::SceneObject* h = head(p->curSkin)) h->setActive(true);
}

void SkinItem::Deselect() {
  showWorn(false);
  if (dr::Widget* w = skMain.get()) w->state().setAnimation(kSelectTrack, "deselect", false);
}
