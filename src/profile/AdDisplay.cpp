/*
 * Binds the two operations to their names at construction; start then takes the profile.
 */
#include "profile/AdDisplay.hpp"

#include "profile/Main.hpp"

AdDisplay::AdDisplay() {
  registerOp("ShowAd", [this] { ShowAd(); });
  registerOp("ShowRewardAd", [this] { ShowRewardAd(); });
}

void AdDisplay::start() { main = Main::instance; }
