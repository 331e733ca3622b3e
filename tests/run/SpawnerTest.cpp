// Days and waves: the wave table, spawn timing, the spawn-point search and the day-end rule.
#include "enemies/EnemyFixture.hpp"

#include "platform/services/Services.hpp"

#include <algorithm>
#include <set>

namespace {

struct WaveCase {
  int stage, day;
  int size;
  int first;               // the kind the last entry (spawned first) is set to; 0: none
  int twos, threes, fours; // conversions, not counting the last entry
};

class WaveTable : public EnemyFixture, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveTable, SizeFirstAppearanceAndDistinctConversions) {
  const WaveCase c = GetParam();
  gm->curStage = c.stage;
  makeSpawner().curDay = c.day;
  world.step(kFrame); // the spawner's first frame builds the wave

  ASSERT_EQ(spawner->waveSize(), c.size);
  EXPECT_EQ(gm->enemyLeft, c.size);
  EXPECT_EQ(spawner->curEnemy, c.size - 1);
  if (c.first) {
    EXPECT_EQ(spawner->enemies.back(), c.first);
  }
  auto count = [&](int k) {
    return static_cast<int>(std::count(spawner->enemies.begin(), spawner->enemies.end(), k)) - (c.first == k ? 1 : 0);
  };
  // Every conversion hit a different plain entry: none was drawn twice, none overwrote another.
  EXPECT_EQ(count(2), c.twos);
  EXPECT_EQ(count(3), c.threes);
  EXPECT_EQ(count(4), c.fours);
  EXPECT_EQ(count(1), c.size - (c.first ? 1 : 0) - c.twos - c.threes - c.fours);
}

INSTANTIATE_TEST_SUITE_P(Days, WaveTable,
                         ::testing::Values(WaveCase{1, 1, 10, 0, 0, 0, 0},  // all plain
                                           WaveCase{1, 2, 15, 2, 3, 0, 0},  // kind 2 shows first
                                           WaveCase{1, 3, 30, 0, 6, 0, 0},  // plus 10 a day from day 3
                                           WaveCase{1, 4, 40, 3, 8, 4, 0},  // kind 3 shows first
                                           WaveCase{1, 5, 50, 0, 10, 5, 0}, // boss day
                                           WaveCase{2, 6, 65, 4, 13, 6, 6}, // kind 4 shows first
                                           WaveCase{3, 1, 20, 0, 0, 0, 0}, WaveCase{3, 7, 80, 0, 16, 8, 8},
                                           // each map's own day-1 size and growth
                                           WaveCase{2, 1, 15, 0, 0, 0, 0}, WaveCase{2, 2, 20, 2, 4, 0, 0},
                                           WaveCase{2, 3, 35, 0, 7, 0, 0}, WaveCase{3, 2, 25, 2, 5, 0, 0},
                                           WaveCase{3, 4, 50, 3, 10, 5, 0}));

// The interval the spawner itself sets after a spawn, from its own map's row.
struct IntervalCase {
  int stage, day;
  float seconds;
};
class SpawnInterval : public EnemyFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SpawnInterval, EachMapShrinksTheIntervalByItsOwnBase) {
  const IntervalCase c = GetParam();
  gm->curStage = c.stage;
  makeSpawner().curDay = c.day;
  world.step(kFrame);
  spawner->AddEnemy();
  EXPECT_NEAR(spawner->timer(), c.seconds, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Maps, SpawnInterval,
                         ::testing::Values(IntervalCase{1, 1, 1.5f}, IntervalCase{1, 2, 1.38f},
                                           IntervalCase{1, 6, 0.988622f}, // 1.5 x 0.92^5
                                           IntervalCase{2, 1, 1.5f}, IntervalCase{2, 2, 1.35f},
                                           IntervalCase{2, 4, 1.0935f}, IntervalCase{3, 2, 1.29f},
                                           IntervalCase{3, 6, 0.705641f})); // 1.5 x 0.86^5

TEST(WaveTables, AreSoundAndABadRowIsNamed) {
  EXPECT_EQ(Spawner::CheckTables(Spawner::kWaveRules, Spawner::kKindIntroductions), "");

  auto rules = Spawner::kWaveRules;
  rules[1].baseTimer = 1.2f; // would grow the interval day by day
  EXPECT_NE(Spawner::CheckTables(rules, Spawner::kKindIntroductions).find("map 2"), std::string::npos);

  auto kinds = Spawner::kKindIntroductions;
  kinds[1].firstDay = 2; // kind 3 together with kind 2
  EXPECT_NE(Spawner::CheckTables(Spawner::kWaveRules, kinds).find("kind 3"), std::string::npos);
  kinds = Spawner::kKindIntroductions;
  kinds[2].share = 0.3f; // 0.2 + 0.1 + 0.3 of a wave: the conversions could run out of plain entries
  EXPECT_NE(Spawner::CheckTables(Spawner::kWaveRules, kinds).find("kind 4"), std::string::npos);
}

TEST_F(EnemyFixture, DayOneOnMapOneSpawnsEveryOneAndAHalfSecondsAfterThree) {
  makeSpawner();
  std::vector<long long> spawnFrames;
  size_t seen = 0;
  for (int f = 1; f <= 60 * 20; ++f) {
    world.step(kFrame);
    if (enemyCount() > seen) {
      seen = enemyCount();
      spawnFrames.push_back(f);
    }
  }
  ASSERT_EQ(spawnFrames.size(), 10u);
  EXPECT_FALSE(spawner->isActive());
  // The timer counts down frame by frame and spawns once it is below 0, in a frame that does not
  // count down: each spawn comes up to two frames after its interval.
  for (size_t k = 0; k < spawnFrames.size(); ++k) {
    const double expected = (3.0 + 1.5 * static_cast<double>(k)) * 60.0 + 2.0 * static_cast<double>(k) + 2;
    EXPECT_NEAR(static_cast<double>(spawnFrames[k]), expected, 2.0) << "spawn " << k;
  }
}

TEST_F(EnemyFixture, SpawnIntervalDecaysPerMap) {
  EXPECT_FLOAT_EQ(Spawner::SpawnInterval(0.92f, 1), 1.5f);
  EXPECT_NEAR(Spawner::SpawnInterval(0.92f, 2), 1.38f, 1e-4);
  EXPECT_NEAR(Spawner::SpawnInterval(0.92f, 6), 0.989f, 1e-3);
  EXPECT_NEAR(Spawner::SpawnInterval(0.86f, 3), 1.5 * 0.86 * 0.86, 1e-4);
}

TEST_F(EnemyFixture, NextDayRebuildsTheWaveAndReportsEachDayOnce) {
  makeSpawner();
  auto& services = world.systemOrAdd<dr::Services>();
  world.step(kFrame);
  spawner->NextDay();
  EXPECT_EQ(spawner->curDay, 2);
  EXPECT_EQ(spawner->waveSize(), 15);
  EXPECT_FLOAT_EQ(spawner->timer(), 3.0f);
  EXPECT_TRUE(spawner->isActive());
  int starts = 0;
  for (auto& line : services.log().lines())
    if (line.find("level_start") != std::string::npos || line.find("levelStart") != std::string::npos) ++starts;
  EXPECT_EQ(starts, 2) << "one level start for day 1 and one for day 2";
}

// The search ends even when no free point is near the player: it takes the nearest point.
TEST_F(EnemyFixture, SpawnPointSearchFallsBackToTheNearestPoint) {
  makeSpawner(12, 30); // every point at least 22 units from the player
  player->transform().setPosition(dr::Vec3(8, 0, 0));
  world.step(kFrame);
  dr::SceneObject* p = spawner->ChooseSpawnPoint();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, points[0]) << "the point at (30, 0, 0) is the nearest";

  // Every point taken and none near: the nearest is freed and used.
  for (auto* q : points) q->setActive(true);
  p = spawner->ChooseSpawnPoint();
  EXPECT_EQ(p, points[0]);
  EXPECT_FALSE(points[0]->activeSelf());
}

TEST_F(EnemyFixture, SpawnPointSearchPicksOnlyFreePointsNearThePlayer) {
  makeSpawner(12, 10);
  player->transform().setPosition(dr::Vec3(-20, 0, 0)); // only the points on the -x side are within 16
  world.step(kFrame);
  std::set<dr::SceneObject*> chosen;
  for (int i = 0; i < 200; ++i) {
    dr::SceneObject* p = spawner->ChooseSpawnPoint();
    ASSERT_NE(p, nullptr);
    EXPECT_LT(glm::length(p->transform().position() - player->transform().position()), Spawner::kSpawnRadius);
    chosen.insert(p);
  }
  EXPECT_GT(chosen.size(), 1u);
}

TEST_F(EnemyFixture, EnemiesTakeTheirPointUntilTheyHaveEmerged) {
  makeSpawner(12, 10);
  world.step(kFrame);
  spawner->AddEnemy();
  auto zombies = enemiesOfType(1);
  ASSERT_EQ(zombies.size(), 1u);
  Enemy& z = *zombies[0];
  ASSERT_TRUE(z.curPoint);
  EXPECT_TRUE(z.curPoint->activeSelf());
  EXPECT_EQ(z.transform().position(), z.curPoint->transform().position());
  z.ShowEnd();
  EXPECT_FALSE(z.curPoint->activeSelf());
}

// ----- The day-end rule -----

class DayEnd : public EnemyFixture {
protected:
  // Kills every regular enemy of the wave through the day-end rule; returns how many stops.
  void killWave() {
    const int n = spawner->waveSize();
    for (int i = 0; i < n; ++i) spawner->EnemyDied(1);
  }
};

TEST_F(DayEnd, OrdinaryDayIsWonWhenTheWaveIsDead) {
  makeSpawner().curDay = 4;
  world.step(kFrame);
  const int n = spawner->waveSize();
  for (int i = 0; i < n - 1; ++i) spawner->EnemyDied(2);
  EXPECT_TRUE(stops().empty());
  spawner->EnemyDied(3);
  ASSERT_EQ(stops().size(), 1u);
  EXPECT_TRUE(stops()[0]);
  EXPECT_EQ(gm->enemyLeft, 0);
}

TEST_F(DayEnd, SnakesAndEggsDoNotCount) {
  makeSpawner();
  world.step(kFrame);
  const int before = gm->enemyLeft;
  spawner->EnemyDied(61);
  spawner->EnemyDied(201);
  EXPECT_EQ(gm->enemyLeft, before);
}

struct BossCase {
  int stage;
  int bossType;
};
class BossDay : public DayEnd, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossDay, TheWaveBringsTheBossOnceAndOnlyItsDeathWinsTheDay) {
  const BossCase c = GetParam();
  gm->curStage = c.stage;
  makeSpawner().curDay = 5;
  world.step(kFrame);
  EXPECT_EQ(spawner->waveSize(), Spawner::WaveSize(c.stage == 1 ? 10 : c.stage == 2 ? 15 : 20, 5));
  killWave();
  EXPECT_TRUE(stops().empty());
  EXPECT_FALSE(gm->canBoss);
  auto bosses = enemiesOfType(c.bossType);
  ASSERT_EQ(bosses.size(), 1u);
  if (c.stage == 2) // the second boss stands where its template puts it
    EXPECT_EQ(bosses[0]->transform().position(), dr::Vec3(0, 0, 5));
  else
    EXPECT_TRUE(bosses[0]->curPoint);
  EXPECT_FLOAT_EQ(bosses[0]->maxHP, 100 * 1.1f + 110 * 0.4f) << "placed with the day's scaling";

  // Minions brought by the boss push the count below zero without effect.
  spawner->EnemyDied(3);
  spawner->EnemyDied(2);
  EXPECT_EQ(gm->enemyLeft, -2);
  EXPECT_TRUE(stops().empty());
  EXPECT_EQ(enemiesOfType(c.bossType).size(), 1u);

  spawner->EnemyDied(c.bossType);
  ASSERT_EQ(stops().size(), 1u);
  EXPECT_TRUE(stops()[0]);
}

INSTANTIATE_TEST_SUITE_P(Maps, BossDay, ::testing::Values(BossCase{1, 100}, BossCase{2, 200}, BossCase{3, 300}));

TEST_F(DayEnd, BonusEnemiesLeaveTheWaveAlone) {
  makeSpawner();
  world.step(kFrame);
  const auto wave = spawner->enemies;
  const int left = gm->enemyLeft, cur = spawner->curEnemy;
  spawner->AddBonusEnemy(201);
  spawner->AddBonusEnemy(3);
  EXPECT_EQ(enemiesOfType(201).size(), 1u);
  EXPECT_EQ(enemiesOfType(3).size(), 1u);
  EXPECT_EQ(spawner->enemies, wave);
  EXPECT_EQ(gm->enemyLeft, left);
  EXPECT_EQ(spawner->curEnemy, cur);
}

} // namespace
