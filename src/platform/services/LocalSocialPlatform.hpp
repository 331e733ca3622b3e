#pragma once
// The social platform kept on this machine: start-up always succeeds at once, activations are
// counted, and setGameShown plays the platform covering or uncovering the game.
#include "platform/services/SocialPlatform.hpp"

namespace dr {

class AnalyticsLog;

class LocalSocialPlatform : public SocialPlatform {
public:
  explicit LocalSocialPlatform(AnalyticsLog* log = nullptr) : log_(log) {}

  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> onInitialized, std::function<void(bool)> onHide) override;
  void activateApp() override;

  // As if the platform's own interface opened (false) or closed (true) over the game.
  void setGameShown(bool shown);

  int initCalls = 0;
  int activations = 0;

private:
  AnalyticsLog* log_;
  bool initialized_ = false;
  std::function<void(bool)> onHide_;
};

} // namespace dr
