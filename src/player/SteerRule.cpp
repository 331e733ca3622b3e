/*
 * Turns a control's length past the dead zone into walking strength, keeping its direction.
 */
#include "player/SteerRule.hpp"

#include <algorithm>

Steer steerRule(dr::Vec2 control, float deadZone, float topSpeed) {
  Steer s;
  const float length = glm::length(control);
  // The zero test prevents a division by zero when deadZone is 0.
  if (length <= deadZone || length <= 0) return s;
  const float strength = std::min((length - deadZone) / (1 - deadZone), 1.0f);
  const dr::Vec2 d = control / length * strength;
  s.dir = {d.x, 0, d.y};
  s.velocity = s.dir * topSpeed;
  return s;
}
