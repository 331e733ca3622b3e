/*
 * Finishes start-up inside init() and keeps the hide callback for setGameShown() to call later.
 */
#include "platform/services/LocalSocialPlatform.hpp"

#include "platform/services/AnalyticsLog.hpp"

namespace dr {

void LocalSocialPlatform::init(std::function<void()> onInitialized, std::function<void(bool)> onHide) {
  ++initCalls;
  onHide_ = std::move(onHide);
  // Set before the callback, so onInitialized already sees isInitialized() true.
  initialized_ = true;
  if (onInitialized) onInitialized();
}

void LocalSocialPlatform::activateApp() {
  ++activations;
  if (log_) log_->record("social", "activate_app");
}

void LocalSocialPlatform::setGameShown(bool shown) {
  if (onHide_) onHide_(shown);
}

} // namespace dr
