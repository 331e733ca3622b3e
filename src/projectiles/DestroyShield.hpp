#pragma once
// DestroyShield: the shield an armoured enemy drops lies still for kRest seconds, sinks into the
// ground at 1 unit per second for kSink seconds, then goes.
//
// Hooks: update.
#include "platform/core/Component.hpp"

class DestroyShield : public dr::Component {
public:
  static constexpr float kRest = 2; // seconds lying still
  static constexpr float kSink = 1; // seconds sinking before removal

  float timeLeft() const { return timer; }

protected:
  void update() override;

private:
  float timer = kRest; // seconds until the sinking starts; below -kSink the piece goes
};
