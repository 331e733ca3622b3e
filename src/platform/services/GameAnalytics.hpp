/*
 * Lets the game report its progress without knowing where the events go. Each level event carries
 * the level and the attempt; levelComplete adds a levelGroup2 string where the others add a
 * mission type.
 */
#pragma once
// The second analytics service: the game's progress events.
#include <string>

namespace dr {

class GameAnalytics {
public:
  virtual ~GameAnalytics() = default;
  virtual void gameStart() = 0;
  virtual void levelStart(int level, int attempt, const std::string& missionType) = 0;
  virtual void levelComplete(int level, int attempt, const std::string& levelGroup2) = 0;
  virtual void levelFail(int level, int attempt, const std::string& missionType) = 0;
  virtual void levelRestart(int level, int attempt, const std::string& missionType) = 0;
  virtual void rewardedVideoClick(const std::string& placement, const std::string& network) = 0;
};

} // namespace dr
