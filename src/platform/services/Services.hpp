#pragma once
// The outside services of the app, one of each, reached through the world:
//   auto& services = world.systemOrAdd<dr::Services>();
// A default Services keeps everything in memory (tests); the app makes one with the data folder
// so that the analytics log lands in "analytics.log" there. Every service here is the local
// implementation; a front end may swap one for another before the first scene loads.
#include "platform/core/WorldSystem.hpp"
#include "platform/services/AdMediation.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AnalyticsLog.hpp"
#include "platform/services/Attribution.hpp"
#include "platform/services/GameAnalytics.hpp"
#include "platform/services/ReviewClient.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/services/SocialPlatform.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace dr {

class Services : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Services;
  Services() : Services(std::nullopt, ServiceSettings{}) {}
  Services(std::optional<std::filesystem::path> folder, ServiceSettings settings);
  ~Services() override;

  const ServiceSettings& settings() const { return settings_; }
  AnalyticsLog& log() { return log_; }
  // The player's switch for analytics: while off, no service records anything (analytics.log
  // gets no line).
  void setAnalyticsEnabled(bool on) { log_.setEnabled(on); }
  bool analyticsEnabled() const { return log_.enabled(); }

  SocialPlatform& social() { return *social_; }
  AdMediation& ads() { return *ads_; }
  Analytics& analytics() { return *analytics_; }
  GameAnalytics& gameAnalytics() { return *gameAnalytics_; }
  Attribution& attribution() { return *attribution_; }
  // A new client of the store's review flow (the profile keeps one).
  std::unique_ptr<ReviewClient> createReviewClient();

  void setSocial(std::unique_ptr<SocialPlatform> s) { social_ = std::move(s); }
  void setAds(std::unique_ptr<AdMediation> s) { ads_ = std::move(s); }
  void setAttribution(std::unique_ptr<Attribution> s) { attribution_ = std::move(s); }

private:
  ServiceSettings settings_;
  AnalyticsLog log_;
  std::unique_ptr<SocialPlatform> social_;
  std::unique_ptr<AdMediation> ads_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<GameAnalytics> gameAnalytics_;
  std::unique_ptr<Attribution> attribution_;
};

} // namespace dr
