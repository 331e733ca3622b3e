#pragma once
// FocusKeys: the keyboard's menu keys as navigation commands for the UI focus (UiSystem): Tab and
// Shift+Tab walk the elements (Next, Previous), the arrow keys and the keys that steer (W A S D
// unless rebound) step Up, Down, Left and Right,
// Return and Keypad Enter press the focused element (Confirm). A held Tab or arrow repeats. In a
// level the keys reach the focus only while a panel is up (the pause panel, the upgrade cards,
// the end window): in play the arrows steer the player. Escape stays with the screens' own back
// path (BackKey, Options).
//
// Hooks: update (reads the keys; repeats run on real time, so a paused level's panel repeats
// too). Reads Options, the run manager's cards and end window; writes UiSystem::navigate. It sits
// on the profile object, which every scene carries and which outlives scene loads.
#include "platform/core/Component.hpp"
#include "platform/input/NavCommand.hpp"

#include <array>

namespace dr {
class World;
}

class FocusKeys : public dr::Component {
public:
  static constexpr float kRepeatDelay = 0.45f;    // seconds a key is held before it repeats, > 0
  static constexpr float kRepeatInterval = 0.12f; // seconds between repeats after that, > 0

  // Whether the menu keys move the focus now: always in the menus; in a level while the pause
  // panel or the end window is up, or a card of the upgrade choice takes clicks.
  static bool MenuUp(dr::World& world);

protected:
  void update() override;

private:
  static constexpr size_t kKeys = 7;
  struct Held {
    float seconds = 0;    // since the key went down
    float nextRepeat = 0; // when it steps again, seconds since it went down
  };
  std::array<Held, kKeys> held_{}; // one per key of the table
};
