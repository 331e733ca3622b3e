#pragma once
// The first analytics service, kept on this machine: records its start-up in the analytics log.
#include "platform/services/Analytics.hpp"

namespace dr {

class AnalyticsLog;

class LocalAnalytics : public Analytics {
public:
  explicit LocalAnalytics(AnalyticsLog& log) : log_(log) {}
  void setDebugOverlayVisible(bool visible) override { overlayVisible_ = visible; }
  void initialize() override;

  bool overlayVisible() const { return overlayVisible_; }
  bool initialized() const { return initialized_; }

private:
  AnalyticsLog& log_;
  bool overlayVisible_ = true;
  bool initialized_ = false;
};

} // namespace dr
