/*
 * Splits handing over the configuration from starting, so a caller configures first, starts next
 * and then asks started() whether it worked.
 */
#pragma once
// The install-attribution service.
#include <string>

namespace dr {

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production"; // "production" or "sandbox"
  std::string logLevel = "info";
  bool sendInBackground = true;
};

class Attribution {
public:
  virtual ~Attribution() = default;
  virtual void configure(const AttributionConfig& config) = 0;
  virtual void start() = 0;
  virtual bool started() const = 0;
};

} // namespace dr
