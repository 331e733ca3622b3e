// The study's figures from a handful of runs whose answers are worked out by hand.
#include "app/sim/Stats.hpp"
#include "app/sim/RunPlan.hpp"

#include <gtest/gtest.h>

namespace {

using app::sim::RunRecord;

// Kills are tied to days at 10 a day, so a group's mean kills must come out as ten times its mean
// days.
RunRecord run(int index, int map, int gun, int days, bool died, double minutes, std::vector<int> cards) {
  RunRecord r;
  r.spec = {index, map, gun, 1, index, 0};
  r.days = days;
  r.died = died;
  r.minutes = minutes;
  r.kills = 10 * days;
  r.cards = std::move(cards);
  return r;
}

// Nearest rank takes the value at place ceil(p / 100 x n), with place 1 as the least, and never
// interpolates. For {1, 2} at p90 that is ceil(1.8) = 2, so the answer is 2; at p50 it is place 1.
TEST(StudyStats, PercentilesAreNearestRank) {
  struct Case {
    std::vector<int> sorted;
    double p;
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 1}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9}, {{4}, 10, 4}, {{4}, 90, 4},
      {{1, 2}, 50, 1}, {{1, 2}, 90, 2}, {{1, 2, 3}, 0, 1}, {{1, 2, 3}, 100, 3},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(app::sim::percentile(c.sorted, c.p), c.expected) << "p" << c.p;
}

TEST(StudyStats, GroupsInRunOrderWithFailuresLeftOutOfTheFigures) {
  std::vector<RunRecord> runs{
      run(0, 2, 3, 6, true, 4.0, {5, 7}),    // map 2 first: groups follow the runs
      run(1, 2, 3, 11, false, 10.0, {5, 6}), // alive at the end: no time to death
      run(2, 2, 3, 2, true, 1.0, {5}),       //
      run(3, 2, 3, 0, true, 0, {}),          // failed below
      run(4, 1, 1, 5, true, 3.0, {}),
  };
  // A failed run still counts in `runs` and `failed`, but its 0 days must not pull down the means.
  runs[3].failure = "killed by signal 11";
  const app::sim::StudyStats s = app::sim::summarise(runs);
  EXPECT_EQ(s.bossDays, (std::vector<int>{5, 10}));
  ASSERT_EQ(s.groups.size(), 2u);
  const app::sim::GroupStats& g = s.groups[0];
  EXPECT_EQ(std::make_pair(g.map, g.gun), std::make_pair(2, 3));
  EXPECT_EQ(g.runs, 4);
  EXPECT_EQ(g.failed, 1);
  // (6 + 11 + 2) / 3 over the finished runs; with the failed one it would be 19 / 4.
  EXPECT_DOUBLE_EQ(g.daysMean, 19.0 / 3);
  // The days stay in run order, so the median needs a sorted copy: 2, 6, 11 gives 6.
  EXPECT_EQ(g.days, (std::vector<int>{6, 11, 2}));
  EXPECT_EQ(g.daysP50, 6);
  EXPECT_DOUBLE_EQ(g.kills, 190.0 / 3);
  // Only the two deaths count: (4 + 1) / 2. The run that was alive after 10 minutes is left out.
  EXPECT_DOUBLE_EQ(g.minutesToDeath, 2.5);
  EXPECT_EQ(g.aliveAtEnd, 1);
  // Reaching a boss day is enough: 6 and 11 reach day 5, and only 11 reaches day 10. The second
  // group's single run, at exactly 5 days, gives a share of 1.
  EXPECT_EQ(g.bossShare, (std::vector<double>{2.0 / 3, 1.0 / 3}));
  // Card 5 was in every run: nothing to compare. Card 6 (11 days vs 4) beats card 7 (6 vs 6.5).
  ASSERT_EQ(g.topCards.size(), 2u);
  EXPECT_EQ(g.topCards[0].card, 6);
  EXPECT_DOUBLE_EQ(g.topCards[0].withDays, 11);
  EXPECT_DOUBLE_EQ(g.topCards[0].withoutDays, 4);
  EXPECT_EQ(g.topCards[1].card, 7);
  EXPECT_DOUBLE_EQ(s.groups[1].minutesToDeath, 3.0);
  EXPECT_EQ(s.groups[1].bossShare, (std::vector<double>{1, 0}));
}

TEST(StudyPlan, SeedsDependOnTheRunNotOnTheStudysOtherRuns) {
  app::sim::Study wide, narrow;
  wide.maps = {1, 2, 3};
  wide.guns = {1, 2, 3, 4, 5, 6};
  narrow.maps = {2};
  narrow.guns = {4};
  const auto all = app::sim::planRuns(wide), one = app::sim::planRuns(narrow);
  ASSERT_EQ(all.size(), 18u * 20u);
  for (const auto& r : one) {
    // Runs are ordered by map, then gun, then number: map 2 is at place 1 and gun 4 at place 3, so
    // their block starts at (1 x 6 + 3) x 20 = 180.
    const auto& same = all[static_cast<size_t>((1 * 6 + 3) * 20 + r.number)];
    EXPECT_EQ(std::make_tuple(same.map, same.gun, same.number), std::make_tuple(2, 4, r.number));
    EXPECT_EQ(same.seed, r.seed);
  }
  // The shards deal every run out exactly once.
  for (const auto& r : all) {
    // Zero owners would mean a run nobody plays, two a run played twice. 360 runs do not divide
    // evenly by 7, so uneven shards are covered too.
    int owners = 0;
    for (int k = 1; k <= 7; ++k) owners += app::sim::inShard(r.index, k, 7) ? 1 : 0;
    EXPECT_EQ(owners, 1);
  }
}

} // namespace
