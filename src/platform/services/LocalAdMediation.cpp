/*
 * Start-up is a check of the key's shape, so the key, handler and verbosity must be set before
 * initialize() runs.
 */
#include "platform/services/LocalAdMediation.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/ServiceSettings.hpp"

namespace dr {

void LocalAdMediation::initialize() {
  ++initializeCalls;
  initialized_ = ServiceSettings::validAdMediationKey(key_);
  if (verbose_) log::info("Ad mediation {}", initialized_ ? "initialised" : "not initialised: no valid key");
  if (log_) log_->record("ads", initialized_ ? "initialized" : "initialize_failed");
  // The flag is set first, so the handler already sees isInitialized() true.
  if (initialized_ && handler_) handler_();
}

} // namespace dr
