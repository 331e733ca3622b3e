#pragma once
// The ad-mediation service. The game only starts it; no advertisement is ever requested.
#include <functional>
#include <string>

namespace dr {

class AdMediation {
public:
  virtual ~AdMediation() = default;
  virtual void setInitializationHandler(std::function<void()> handler) = 0;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& id) = 0;
  virtual void setVerboseLogging(bool on) = 0;
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
};

} // namespace dr
