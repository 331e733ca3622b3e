/*
 * Keeps the given service, configures it before starting it, and does nothing more when given
 * null.
 */
#include "platform/services/AttributionAgent.hpp"

namespace dr {

void AttributionAgent::begin(Attribution* service, const AttributionConfig& config) {
  service_ = service;
  if (!service_) return;
  service_->configure(config);
  service_->start();
}

} // namespace dr
