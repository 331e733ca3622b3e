#pragma once
// The social platform's app-activation service. It may show its own interface over the game and
// then reports whether the game is shown through the hide callback. Callbacks arrive on the main
// thread.
#include <functional>

namespace dr {

class SocialPlatform {
public:
  virtual ~SocialPlatform() = default;
  virtual bool isInitialized() const = 0;
  // Starts the service. `onInitialized` runs when start-up has finished (successfully or not);
  // `onHide` runs with false when the platform covers the game and true when it shows it again.
  virtual void init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHide) = 0;
  // Sends the app-activation event.
  virtual void activateApp() = 0;
};

} // namespace dr
