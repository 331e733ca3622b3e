/*
 * Decides whether a start works by the shape of the configured app token alone; without
 * configure() the token is empty and the start fails.
 */
#include "platform/services/LocalAttribution.hpp"

#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/ServiceSettings.hpp"

namespace dr {

void LocalAttribution::start() {
  ++startCalls;
  started_ = ServiceSettings::validAttributionToken(config_.appToken);
  if (log_)
    log_->record("attribution", started_ ? "started" : "start_failed",
                 {{"environment", config_.environment}, {"sendInBackground", config_.sendInBackground}});
}

} // namespace dr
