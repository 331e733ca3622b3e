#pragma once
// The study's figures: the runs grouped by map, gun and skin (in run order), each group's days
// reached (mean and percentiles), earnings per run, minutes to death, the share of runs that
// reached each boss day, and the cards that go with long runs.
#include "app/sim/RunRecord.hpp"

#include <vector>

namespace app::sim {

struct CardEffect {
  int card = 0;
  double withDays = 0, withoutDays = 0; // mean days of the runs that took it, and of those that did not
  int runsWith = 0;
  double lift() const { return withDays - withoutDays; }
};

struct GroupStats {
  int map = 1, gun = 1, skin = 1;
  int runs = 0, failed = 0;
  double daysMean = 0;
  int daysP10 = 0, daysP50 = 0, daysP90 = 0;
  double kills = 0, coins = 0, gems = 0, xp = 0; // means per run
  double minutesToDeath = 0;                     // mean over the runs that died; NaN when none did
  int aliveAtEnd = 0;                            // runs still alive when the minutes ran out
  std::vector<double> bossShare;                 // entry i: share of runs reaching day 5 (i + 1)
  std::vector<CardEffect> topCards;              // at most 3, longest-run lift first
  std::vector<int> days;                         // every played run's days, in run order (the chart's)
};

struct StudyStats {
  std::vector<int> bossDays; // the boss days given a column: 5, 10, ... up to the furthest reached
  std::vector<GroupStats> groups;
};

// Nearest-rank percentile `p` (0..100) of `sorted` (not empty).
int percentile(const std::vector<int>& sorted, double p);
// `records` must be in run order.
StudyStats summarise(const std::vector<RunRecord>& records);

} // namespace app::sim
