#pragma once
// SteerRule: how a direct control turns into walking, the same for the touch joystick's drag, a
// gamepad's stick and the movement keys. The control gives a direction of any length, screen
// axes (x right, y up): the drag in pixels, the stick from -1 to 1, the keys -1, 0 or 1 per axis.
// Inside the dead zone the character stands; beyond it the strength grows from 0 at the dead
// zone's edge to full one unit out, and never past full, so the walking speed is
// strength x the top speed. Screen up is the ground's +z.
#include "platform/core/Math.hpp"

struct Steer {
  dr::Vec3 dir{0, 0, 0};      // ground direction, world axes, length = strength (0..1)
  dr::Vec3 velocity{0, 0, 0}; // dir x top speed, units per second
};

// `deadZone` in the control's own units, 0 <= deadZone < 1; `topSpeed` units per second, >= 0.
Steer steerRule(dr::Vec2 control, float deadZone, float topSpeed);
