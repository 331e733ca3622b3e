#pragma once
// The game's progress events, written to the analytics log as service "game" with the events
// "game_start", "level_start", "level_complete", "level_fail", "level_restart" and
// "rewarded_video_click" and their values under "level", "attempt", "missionType",
// "levelGroup2", "placement" and "network".
#include "platform/services/GameAnalytics.hpp"

namespace dr {

class AnalyticsLog;

class LocalGameAnalytics : public GameAnalytics {
public:
  explicit LocalGameAnalytics(AnalyticsLog& log) : log_(log) {}
  void gameStart() override;
  void levelStart(int level, int attempt, const std::string& missionType) override;
  void levelComplete(int level, int attempt, const std::string& levelGroup2) override;
  void levelFail(int level, int attempt, const std::string& missionType) override;
  void levelRestart(int level, int attempt, const std::string& missionType) override;
  void rewardedVideoClick(const std::string& placement, const std::string& network) override;

private:
  AnalyticsLog& log_;
};

} // namespace dr
