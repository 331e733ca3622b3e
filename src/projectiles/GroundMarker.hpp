#pragma once
// GroundMarker: the mark on the ground where a falling rocket will land. Made as a child of the
// rocket; at its first frame it leaves the rocket and lies where the rocket's flight line (its up
// axis) meets the ground, pulsing, until the rocket strikes or is gone.
//
// Hooks: start, update. Reads its rocket's struck(). Set by the rocket template.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

class Rocket;

class GroundMarker : public dr::Component {
public:
  float height = 0.03f; // above the ground, units
  float pulse = 0.15f;  // the size swings by this share, 0..1
  float pulseRate = 12; // radians per second

  // Where a flight from `from` along `direction` meets the ground (height 0); false when it never
  // does (a flight that does not go down).
  static bool Landing(const dr::Vec3& from, const dr::Vec3& direction, dr::Vec3& out);

protected:
  void start() override;
  void update() override;

private:
  dr::Ref<Rocket> rocket_;
  dr::Vec3 size_{1, 1, 1}; // the marker's own scale
  float clock_ = 0;
};
