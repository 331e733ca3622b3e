/*
 * Turns each progress event into one record in the shared analytics log. The methods keep no state
 * and check nothing, so level and attempt are written just as the caller gave them.
 */
#include "platform/services/LocalGameAnalytics.hpp"

#include "platform/services/AnalyticsLog.hpp"

namespace dr {

void LocalGameAnalytics::gameStart() { log_.record("game", "game_start"); }

void LocalGameAnalytics::levelStart(int level, int attempt, const std::string& missionType) {
  log_.record("game", "level_start", {{"level", level}, {"attempt", attempt}, {"missionType", missionType}});
}

// Completion is the one level event recorded with levelGroup2 instead of missionType, so code that
// reads the log cannot expect the same keys on each level event.
void LocalGameAnalytics::levelComplete(int level, int attempt, const std::string& levelGroup2) {
  log_.record("game", "level_complete", {{"level", level}, {"attempt", attempt}, {"levelGroup2", levelGroup2}});
}

void LocalGameAnalytics::levelFail(int level, int attempt, const std::string& missionType) {
  log_.record("game", "level_fail", {{"level", level}, {"attempt", attempt}, {"missionType", missionType}});
}

void LocalGameAnalytics::levelRestart(int level, int attempt, const std::string& missionType) {
  log_.record("game", "level_restart", {{"level", level}, {"attempt", attempt}, {"missionType", missionType}});
}

void LocalGameAnalytics::rewardedVideoClick(const std::string& placement, const std::string& network) {
  log_.record("game", "rewarded_video_click", {{"placement", placement}, {"network", network}});
}

} // namespace dr
