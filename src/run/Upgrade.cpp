/*
 * Drives one upgrade card from its delayed entrance to the player's choice. Init fills in the
 * texts and schedules Show, which plays the entrance and opens the card to input; update reveals
 * the texts a moment later. Click hands the card to the run, Deactivate dims it, and Hide clears
 * it away. The active flag gates all pointer input, so hovering and clicking work only between
 * Show and one of those three.
 */
#include "run/Upgrade.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"
#include "run/UpgradeTitles.hpp"

namespace {

// Over and Out share the hover track, and Select and No the outcome track, so in each pair the
// later animation replaces the earlier.
constexpr int kStartTrack = 0, kHoverTrack = 1, kOutcomeTrack = 2, kIconTrack = 3;
constexpr float kDimmedText = 0.45f; // the text's opacity on a card that was not chosen

void play(const Main* P, dr::Ref<dr::AudioSource> SoundManager::*which) {
  if (P)
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->*which);
}

} // namespace

Upgrade::Upgrade() {
  // Init and Hide schedule and cancel this operation by its name, so the strings must stay the
  // same.
  registerOp("Show", [this] { Show(); });
  registerOp("Click", [this] { Click(); });
  registerOp("Over", [this] { Over(); });
  registerOp("Out", [this] { Out(); });
}

// Type 1 gives 0.6 / 30 = 0.02 and type 25 gives 24.6 / 30 = 0.82.
float Upgrade::iconTime(int32_t type) {
  return type == kFallback ? kFallbackIcon : (static_cast<float>(type) - 0.4f) / 30.0f;
}

const char* Upgrade::fallbackText() { return "<color=#00FF0C>10%</color> more damage"; }

void Upgrade::start() {
  main = Main::instance;
  gm = GM::instance;
}

void Upgrade::Init() {
  if (dr::SceneObject* b = buttonGO.get()) b->setActive(false);
  curDelay = delay;
  invoke("Show", delay);
  if (dr::Text* t = curText.get()) {
    const GM* run = gm ? gm.get() : GM::instance.get();
    // Types count from 1 and the texts from 0, so type 1 reads entry 0; a type out of range leaves
    // the old text standing.
    if (type == kFallback)
      t->text = fallbackText();
    else if (run && type >= 1 && static_cast<size_t>(type) <= run->upgradesText.size())
      t->text = run->upgradesText[static_cast<size_t>(type - 1)];
    // Undoes the dimming that Deactivate may have left from an earlier choice.
    t->color.a = 1;
    t->object().setActive(false); // it comes in a moment after the card
  }
  if (dr::Text* t = titleText.get()) {
    t->text = std::string(UpgradeTitle(type));
    t->color.a = 1;
    t->object().setActive(false);
  }
}

void Upgrade::Show() {
  if (dr::SceneObject* b = buttonGO.get()) b->setActive(true);
  if (dr::Widget* w = sk.get()) {
    w->state().setAnimation(kStartTrack, "Start", false);
    if (dr::TrackEntryPtr icon = w->state().setAnimation(kIconTrack, "Icon", false)) {
      // A time scale of 0 freezes the track, so the animation serves as a strip of still icons
      // picked by time.
      icon->timeScale = 0;
      icon->trackTime = iconTime(type);
    }
    w->timeScale = 1;
  }
  needShow = true;
  active = true;
}

void Upgrade::update() {
  if (!needShow) return;
  showTime -= world().time().deltaTime;
  if (showTime >= 0) return;
  needShow = false;
  // Rearms the countdown for the card's next showing.
  showTime = kTextDelay;
  if (dr::Text* t = curText.get()) t->object().setActive(true);
  if (dr::Text* t = titleText.get()) t->object().setActive(true);
}

void Upgrade::Hide() {
  if (dr::Widget* w = sk.get()) w->state().clearTracks();
  if (dr::SceneObject* b = buttonGO.get()) b->setActive(false);
  if (dr::Text* t = curText.get()) t->object().setActive(false);
  if (dr::Text* t = titleText.get()) t->object().setActive(false);
  // Without this, a Show still pending from Init would bring the hidden card back.
  cancelInvoke("Show");
  needShow = false;
  active = false;
}

void Upgrade::Deactivate() {
  active = false;
  if (dr::Widget* w = sk.get()) w->state().setAnimation(kOutcomeTrack, "No", false);
  if (dr::Text* t = curText.get()) t->color.a = kDimmedText;
  if (dr::Text* t = titleText.get()) t->color.a = kDimmedText;
}

void Upgrade::Over() {
  if (!active) return;
  play(main.get(), &SoundManager::over);
  if (dr::Widget* w = sk.get()) w->state().setAnimation(kHoverTrack, "Over", false);
}

void Upgrade::Out() {
  if (!active) return;
  if (dr::Widget* w = sk.get()) w->state().setAnimation(kHoverTrack, "Out", false);
}

void Upgrade::Click() {
  if (!active) return;
  // Cleared before the run is told, so a second click cannot select the card again.
  active = false;
  if (dr::Widget* w = sk.get()) w->state().setAnimation(kOutcomeTrack, "Select", false);
  if (GM* run = gm.get()) run->SelectUpgrade(*this);
  play(main.get(), &SoundManager::select);
}

void Upgrade::hashState(dr::StateHasher& h) const {
  h.add(type);
  h.add(active);
  h.add(needShow);
  h.add(showTime);
}
