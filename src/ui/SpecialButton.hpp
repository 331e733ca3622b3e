#pragma once
// SpecialButton: phone mode's special button, a round face with the gun's icon and a ring that
// fills with the charge (and empties as a running special drains). Its click calls the player's
// "ClickSpecial". It looks switched off while the charge fills, lights up and pulses in the gun's
// colour once the special is ready, and glows steadily while the special runs. On other builds it
// hides itself: the right mouse button triggers the special there.
//
// Hooks: start (the profile; the gun's colour and icon; hides the button off phone builds), update (the looks and
// whether the button takes presses). Reads Player (special, specialCharged, specialCharge) and the Special widget
// (amountLeft).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <array>
#include <string>

namespace dr {
class Image;
class PointerTarget;
} // namespace dr
class Player;
class Special;

class SpecialButton : public dr::Component {
public:
  dr::Ref<Player> player;                         // preset: whose special it triggers
  dr::Ref<Special> gauge;                         // preset: the special's widget, for the running special's drain
  dr::Ref<dr::PointerTarget> target;              // preset: the button's pointer target
  dr::Ref<dr::Image> face;                        // preset: the round face
  dr::Ref<dr::Image> ring;                        // preset: the charge ring, a radial fill
  dr::Ref<dr::Image> icon;                        // preset: the gun's picture
  dr::Color offColor{0.32f, 0.34f, 0.38f, 0.75f}; // preset: the face while the charge fills
  dr::Color litColor{1, 0.75f, 0.15f, 1};         // the face when ready and while running
  std::array<dr::Color, 6> gunColors{};           // preset: litColor per gun, entry curGun - 1
  std::array<std::string, 6> gunIcons{};          // preset: the icon's picture per gun
  float pulseRate = 3;                            // preset: pulses per second of the ready look, > 0

  // The state its look shows, for tests.
  bool lit() const { return lit_; }

protected:
  void start() override;
  void update() override;

private:
  bool lit_ = false;
};
