#pragma once
// Attribution kept on this machine: starts when configured with a well-formed app token. The
// token stays in memory; the log records only whether the start worked.
#include "platform/services/Attribution.hpp"

namespace dr {

class AnalyticsLog;

class LocalAttribution : public Attribution {
public:
  explicit LocalAttribution(AnalyticsLog* log = nullptr) : log_(log) {}
  void configure(const AttributionConfig& config) override { config_ = config; }
  void start() override;
  bool started() const override { return started_; }

  const AttributionConfig& config() const { return config_; }
  int startCalls = 0;

private:
  AnalyticsLog* log_;
  AttributionConfig config_;
  bool started_ = false;
};

} // namespace dr
