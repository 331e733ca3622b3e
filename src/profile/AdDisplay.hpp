#pragma once
// AdDisplay: the ad spot of a level scene. No advertisement is ever requested or shown: its two
// operations do nothing, and the end window's double reward is granted without one.
//
// Hooks: start (takes the profile). Operations by name: "ShowAd", "ShowRewardAd" (both empty;
// nothing calls them).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

class EndWnd;
class Main;

class AdDisplay : public dr::Component {
public:
  AdDisplay();

  dr::Ref<EndWnd> victoryWnd; // preset: the end window

  void ShowAd() {}
  void ShowRewardAd() {}

protected:
  void start() override;

private:
  dr::Ref<Main> main;
};
