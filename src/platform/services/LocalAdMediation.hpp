#pragma once
// Ad mediation kept on this machine: start-up succeeds when a well-formed key was given, and the
// initialisation handler then runs at once. The key is held only in memory and never logged.
#include "platform/services/AdMediation.hpp"

namespace dr {

class AnalyticsLog;

class LocalAdMediation : public AdMediation {
public:
  explicit LocalAdMediation(AnalyticsLog* log = nullptr) : log_(log) {}

  void setInitializationHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  void setSdkKey(const std::string& key) override { key_ = key; }
  void setUserId(const std::string& id) override { userId_ = id; }
  void setVerboseLogging(bool on) override { verbose_ = on; }
  void initialize() override;
  bool isInitialized() const override { return initialized_; }

  bool verbose() const { return verbose_; }
  const std::string& userId() const { return userId_; }
  int initializeCalls = 0;

private:
  AnalyticsLog* log_;
  std::function<void()> handler_;
  std::string key_;
  std::string userId_;
  bool verbose_ = false;
  bool initialized_ = false;
};

} // namespace dr
