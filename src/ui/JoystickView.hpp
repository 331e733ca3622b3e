#pragma once
// JoystickView: phone mode's joystick follows the thumb. When a steering touch begins, the ring
// moves to where the thumb came down, so the knob (which the player eases toward the drag) sits
// under the thumb; when the touch ends, the ring goes back to its resting place.
//
// Hooks: start (remembers the resting place), lateUpdate (after the player's steering).
// Reads the player's steering touch and the canvas's scale; writes its own rect's position.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class Canvas;
class RectTransform;
} // namespace dr
class Player;

class JoystickView : public dr::Component {
public:
  dr::Ref<Player> player;     // preset: whose steering it shows
  dr::Ref<dr::Canvas> canvas; // preset: the canvas it lies on (for the pointer's scale)
  float follow = 18;          // how fast the ring reaches the thumb, fraction per second, > 0

protected:
  void start() override;
  void lateUpdate() override;

private:
  dr::Vec2 rest_{0, 0}; // the ring's resting anchored position
  bool held_ = false;
};
