/*
 * Turns a click into a scene change, with start deciding from the profile whether the button is
 * open. Two flags gate it: `locked` silences hover and clicks alike, while `canPlay` stops only
 * further clicks.
 */
#include "menu/Button.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "ui/Transition.hpp"

#include <string>

Button::Button() {
  registerOp("Over", [this] { Over(); });
  registerOp("Out", [this] { Out(); });
  registerOp("PlayClick", [this] { PlayClick(); });
}

const char* Button::destination(int type, bool firstTime) {
  switch (type) {
  case 1:
    return firstTime ? "Level1" : "Upgrades";
  case 2:
    return "Map";
  case 3:
    return "Level1";
  case 4:
    return "Level2";
  case 5:
    return "Level3";
  default:
    return "";
  }
}

void Button::start() {
  main = Main::instance;
  const Main* P = main.get();
  if (type == 4 || type == 5) {
    // Without a profile the gate is 0, which stays locked; a best day of 14 is still locked and 15
    // opens.
    const int gate = !P ? 0 : type == 4 ? P->level1Days : P->level2Days;
    const bool open = gate > kUnlockAfter;
    if (dr::Text* t = info.get()) t->text = open ? "PLAY" : "complete day 15";
    setLocked(!open);
    return;
  }
  setLocked(false);
}

// The lock also greys the button out and keeps the pointer's hover and press looks off it.
void Button::setLocked(bool on) {
  // `locked` begins true, so pointer calls arriving before start are ignored.
  locked = on;
  if (auto* look = object().getComponent<dr::Selectable>()) look->setInteractable(!on);
}

void Button::Over() {
  if (locked) return;
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(0, "Over", false);
}

void Button::Out() {
  if (locked) return;
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(0, "Out", false);
}

void Button::PlayClick() {
  if (locked || !canPlay) return;
  Main* P = main.get();
  if (P && P->soundManager) SoundManager::Play(P->soundManager->click);
  if (dr::Widget* w = mainSK.get()) w->state().setAnimation(1, "Click", false);
  canPlay = false;
  // Read before the flag is cleared below: the first play click leads to "Level1", later ones to
  // "Upgrades".
  const bool first = P && P->firstTime;
  const std::string scene = destination(type, first);
  if (scene.empty()) return;
  if (type == 1 && P) P->firstTime = false;
  if (Transition* wipe = transition.get()) wipe->Hide(scene, kSceneDelay);
}
