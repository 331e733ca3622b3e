/*
 * Runs the key bindings panel as a small state machine: closed, open, or open with one slot
 * waiting for a key. The button operations registered in the constructor change that state, and
 * update handles the cancel keys and the awaited key. Whatever changes a binding or the wait while
 * the panel stays open calls refresh, which rewrites the slot texts. Frame numbers record when a
 * wait began, a cancel came or a key was bound, so the same key press is not used twice.
 */
#include "ui/Controls.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

#include <cctype>

dr::WorldInstance<Controls> Controls::instance;

namespace {

std::string shown(const std::string& key) {
  if (key.empty()) return Controls::kNoKey;
  std::string s = key;
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void playClick() {
  if (const Main* P = Main::instance.get())
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->click);
}

} // namespace

std::string Controls::slotName(dr::Action a, int slot) {
  return "Bind" + std::string(dr::Bindings::actionName(a)) + std::to_string(slot + 1);
}

Controls::Controls() {
  registerOp("ControlsBtnClick", [this] { ControlsBtnClick(); });
  registerOp("ControlsBackClick", [this] { ControlsBackClick(); });
  registerOp("ResetBindingsClick", [this] { ResetBindingsClick(); });
  for (int a = 0; a < dr::kActionCount; ++a)
    for (int slot = 0; slot < dr::Bindings::kSlots; ++slot) {
      // The lambda outlives the loop, so it captures the action and slot by value.
      const auto action = static_cast<dr::Action>(a);
      registerOp(slotName(action, slot), [this, action, slot] { BindClick(action, slot); });
    }
}

void Controls::awake() { instance = this; }

void Controls::onDestroy() {
  // Cleared only if it still refers to this object, so a panel that has since taken over in awake
  // stays registered.
  if (instance.get() == this) instance.reset();
}

void Controls::start() {
  if (dr::SceneObject* p = panel.get()) p->setActive(false);
}

void Controls::ControlsBtnClick() {
  if (open_) return;
  playClick();
  open_ = true;
  waiting_.reset();
  if (dr::SceneObject* p = panel.get()) p->setActive(true);
  refresh();
}

void Controls::ControlsBackClick() {
  if (!open_) return;
  playClick();
  close();
}

void Controls::close() {
  open_ = false;
  waiting_.reset();
  if (dr::SceneObject* p = panel.get()) p->setActive(false);
}

void Controls::ResetBindingsClick() {
  if (!open_) return;
  playClick();
  waiting_.reset();
  world().input().bindings().reset();
  refresh();
}

void Controls::BindClick(dr::Action a, int slot) {
  if (!open_) return;
  playClick();
  // A click on another slot while one is waiting simply moves the wait there.
  waiting_ = std::pair{a, slot};
  waitFrame_ = world().time().frameCount;
  refresh();
}

// The frame test covers the moment after update has closed the panel: open_ is already false, yet
// the same Escape must not act elsewhere.
bool Controls::HoldsEscape() const { return open_ || escapeFrame_ == world().time().frameCount; }

bool Controls::HoldsKeys() const { return waiting_ || boundFrame_ == world().time().frameCount; }

void Controls::update() {
  if (!open_) return;
  dr::Input& in = world().input();
  const long long frame = world().time().frameCount;
  const bool cancel = in.keyDown("Escape") || in.padButton(dr::PadButton::B).down;
  if (cancel) escapeFrame_ = frame;
  if (!waiting_) {
    if (cancel) {
      playClick();
      close();
    }
    return;
  }
  // Tested before the pressed keys are read, so Escape ends the wait instead of being bound.
  if (cancel) {
    waiting_.reset();
    refresh();
    return;
  }
  // A wait begun in frame 100 accepts keys from frame 101 on.
  if (frame <= waitFrame_) return;
  const std::vector<std::string> keys = in.keysPressed();
  if (keys.empty()) return;
  // Several keys in one frame: the first by name binds; the wait ends either way.
  const auto [action, slot] = *waiting_;
  // The pair was copied above, so action and slot survive this reset.
  waiting_.reset();
  boundFrame_ = frame;
  in.bindings().bind(action, slot, dr::KeyNames::canonical(keys.front()));
  // Rewrites every slot, because bind may also have changed the slot that held this key before.
  refresh();
}

void Controls::refresh() {
  const dr::Bindings& b = world().input().bindings();
  for (int a = 0; a < dr::kActionCount; ++a)
    for (int slot = 0; slot < dr::Bindings::kSlots; ++slot) {
      dr::Text* t = keyTexts[static_cast<size_t>(a)][static_cast<size_t>(slot)].get();
      if (!t) continue;
      const auto action = static_cast<dr::Action>(a);
      const bool waits = waiting_ && waiting_->first == action && waiting_->second == slot;
      t->text = waits ? kWaiting : shown(b.key(action, slot));
    }
}
