#pragma once
// Gem: a pickup worth the map's number in gems (1, 2 or 3). The gems go to the profile and to
// the run's total; the floating text shows "+" and the amount in magenta, fading out. Gems
// advance no challenge.
//
// Hooks and reads: see Pickup. Writes Main::gems, GM::curGems.
#include "platform/core/Math.hpp"
#include "projectiles/Pickup.hpp"

class Gem : public Pickup {
public:
  static constexpr float kBobRate = 1.5f; // fraction of the bob per second
  static constexpr float kFlightRate = 3; // fraction of the way to the player per second
  // The floating text's colour and the colour it fades to. Red and blue sit far above 1 on
  // purpose: they saturate, so the text reads as full magenta until its alpha has gone.
  static constexpr dr::Color kTextColor{255, 0, 255, 1};
  static constexpr dr::Color kTextFade{255, 0, 255, 0};

  Gem() : Pickup(kBobRate, kFlightRate) {}

protected:
  void Collect() override;
};
