#pragma once
// The attribution service's presence in the scene: an object that lives across scene loads and
// starts the service with its configuration. Made by the profile at its first frame.
#include "platform/core/Component.hpp"
#include "platform/services/Attribution.hpp"

namespace dr {

class AttributionAgent : public Component {
public:
  // Configures the service and starts it (silently does nothing without a service).
  void begin(Attribution* service, const AttributionConfig& config);
  bool running() const { return service_ && service_->started(); }

private:
  Attribution* service_ = nullptr; // owned by the Services system, which outlives every object
};

} // namespace dr
