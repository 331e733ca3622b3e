/*
 * Records the overlay flag as it stands when initialize() runs, so setDebugOverlayVisible() must
 * come first to show in the log.
 */
#include "platform/services/LocalAnalytics.hpp"

#include "platform/services/AnalyticsLog.hpp"

namespace dr {

void LocalAnalytics::initialize() {
  initialized_ = true;
  log_.record("analytics", "initialize", {{"debugOverlay", overlayVisible_}});
}

} // namespace dr
