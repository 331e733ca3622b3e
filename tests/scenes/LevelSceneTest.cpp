// The three maps played headless with a stationary placeholder player: their layout, their
// enemy templates, enemies emerging and chasing, and the days running up to the boss.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/services/Services.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "run/Upgrade.hpp"
#include "scenes/LevelTuning.hpp"
#include "scenes/Scenes.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/TextAnim.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Level : public ::testing::Test {
protected:
  dr::World world{11};

  void SetUp() override { scenes::registerAll(world); }
  // Won days so far: each sends one level-complete event.
  int wonDays() {
    int n = 0;
    for (const std::string& l : world.systemOrAdd<dr::Services>().log().lines())
      n += l.find("\"level_complete\"") != std::string::npos;
    return n;
  }

  GM& load(const char* scene) {
    EXPECT_TRUE(world.loadSceneNow(scene));
    EXPECT_TRUE(GM::instance);
    return *GM::instance;
  }
  void step(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  std::vector<Enemy*> enemies() const {
    std::vector<Enemy*> out;
    for (auto& o : world.objects())
      if (!o->pendingRemoval())
        if (auto* e = o->getComponent<Enemy>(); e && e->isAlive) out.push_back(e);
    return out;
  }
};

// Wherever the player can stand, several free points are within the spawn radius.
TEST_F(Level, EveryMapOffersSpawnPointsNearEveryStandingPlace) {
  for (int stage = 1; stage <= 3; ++stage) {
    const scenes::MapLayout layout = scenes::layoutFor(stage);
    const auto& points = layout.spawnPoints;
    EXPECT_GE(points.size(), 12u) << "map " << stage;
    int worst = 1000;
    dr::Vec3 worstAt(0);
    const dr::Vec2 ground = layout.map.groundSize;
    for (float x = -ground.x / 2 + 0.5f; x < ground.x / 2; x += 1)
      for (float z = -ground.y / 2 + 0.5f; z < ground.y / 2; z += 1) {
        bool inside = false; // nobody stands inside an obstacle
        for (const scenes::Obstacle& o : layout.obstacles)
          if (std::abs(x - o.center.x) < o.size.x / 2 && std::abs(z - o.center.y) < o.size.z / 2) inside = true;
        if (inside) continue;
        int near = 0;
        for (const dr::Vec3& p : points)
          if (glm::length(p - dr::Vec3(x, 0, z)) < Spawner::kSpawnRadius) ++near;
        if (near < worst) {
          worst = near;
          worstAt = dr::Vec3(x, 0, z);
        }
      }
    EXPECT_GE(worst, 3) << "map " << stage << " at " << worstAt.x << ", " << worstAt.z;
  }
}

class EachMap : public Level, public ::testing::WithParamInterface<int> {
protected:
  GM& loadMap() { return load(("Level" + std::to_string(GetParam())).c_str()); }
};

// Right after a map is built its spawn points are the table's, in its order, and all free; the
// first spawn takes exactly one of them near the player, the one the enemy climbs out of.
TEST_P(EachMap, SpawnPointsStartFreeAndTheFirstSpawnTakesOne) {
  Spawner& s = *loadMap().spawner;
  const scenes::MapLayout layout = scenes::layoutFor(GetParam());
  ASSERT_EQ(s.spawnPoints.size(), layout.spawnPoints.size());
  auto taken = [&] {
    std::vector<dr::SceneObject*> out;
    for (auto& p : s.spawnPoints)
      if (p && p->activeSelf()) out.push_back(p.get());
    return out;
  };
  for (size_t i = 0; i < s.spawnPoints.size(); ++i) {
    dr::SceneObject* p = s.spawnPoints[i].get();
    ASSERT_NE(p, nullptr) << "point " << i;
    EXPECT_EQ(p->transform().position(), layout.spawnPoints[i]) << "point " << i;
  }
  EXPECT_TRUE(taken().empty()) << "every point starts free";

  for (int f = 0; f < 60 * 4 && s.spawnedCount() == 0; ++f) world.step(kFrame);
  ASSERT_EQ(s.spawnedCount(), 1);
  const auto points = taken();
  ASSERT_EQ(points.size(), 1u);
  const auto climbing = enemies();
  ASSERT_EQ(climbing.size(), 1u);
  EXPECT_EQ(climbing[0]->curPoint.get(), points[0]);
  const dr::Vec3 player = world.findWithTag("Player")->transform().position(); // steering may have moved it
  EXPECT_LT(glm::length(points[0]->transform().position() - player), Spawner::kSpawnRadius);
}

// The kinds each map's spawner calls up, and every template built with its table row's numbers.
TEST_P(EachMap, TemplatesCarryTheirMapsKindsAndTheirRows) {
  const int stage = GetParam();
  const std::array<std::array<int, 4>, 3> regularKinds{{{1, 2, 3, 4}, {1, 2, 5, 4}, {2, 3, 6, 5}}};
  Spawner& s = *loadMap().spawner;
  const std::string boss = stage == 1 ? s.boss1 : stage == 2 ? s.boss2 : s.boss3;
  const std::vector<std::pair<std::string, int>> named{{s.zombie1, regularKinds[stage - 1][0]},
                                                       {s.zombie2, regularKinds[stage - 1][1]},
                                                       {s.zombie3, regularKinds[stage - 1][2]},
                                                       {s.zombie4, regularKinds[stage - 1][3]},
                                                       {boss, stage * 100},
                                                       {s.snake, 61},
                                                       {s.egg, 201}};
  for (const auto& [name, kind] : named) {
    const scenes::EnemyTuning* row = scenes::findEnemy(name);
    ASSERT_NE(row, nullptr) << name;
    dr::SceneObject* o = world.instantiate(name, dr::Vec3(0, -50, 0));
    ASSERT_NE(o, nullptr) << name;
    const Enemy& e = *o->getComponent<Enemy>();
    EXPECT_EQ(e.type, kind) << name;
    EXPECT_EQ(e.baseHP, row->baseHP) << name;
    EXPECT_EQ(e.damage, row->damage) << name;
    EXPECT_EQ(e.maxSpeed, row->runSpeed) << name;
    EXPECT_EQ(e.agent->speed, row->runs ? row->runSpeed : row->walkSpeed) << name;
    EXPECT_EQ(e.isArmored, row->armored) << name;
    EXPECT_EQ(e.canSpeedup, row->canSpeedup) << name;
    EXPECT_EQ(e.run, row->runs) << name;
    EXPECT_EQ(e.shootReload, row->shootReload) << name;
    EXPECT_EQ(e.boss1ShootCD, row->boss1ShootCD) << name;
    world.remove(*o);
  }
  world.step(kFrame);
}

// The fresh profile's pistols reach the map's boss: it stands in front of the player, taller
// than a person, and the shots that fly at the player's height strike it.
TEST_P(EachMap, ThePistolsStrikeTheBoss) {
  GM& gm = loadMap();
  Spawner& s = *gm.spawner;
  s.object().setActive(false); // the boss alone on the field
  world.step(kFrame);
  ASSERT_TRUE(gm.player);
  const std::string boss = GetParam() == 1 ? s.boss1 : GetParam() == 2 ? s.boss2 : s.boss3;
  const dr::Vec3 at = gm.player->transform().position() + dr::Vec3(0, 0, 4);
  dr::SceneObject* o = world.instantiate(boss, at);
  ASSERT_NE(o, nullptr);
  Enemy& e = *o->getComponent<Enemy>();
  e.SetPoint(nullptr, 1);
  e.ShowEnd(); // climbed out: registered and strikable
  e.isArmored = false;
  const float full = e.curHP;
  step(3);
  EXPECT_GT(gm.shots, 0) << "the gun fires at the boss";
  EXPECT_LT(e.curHP, full) << boss << ": no shot struck it";
}

INSTANTIATE_TEST_SUITE_P(Maps, EachMap, ::testing::Values(1, 2, 3));

// The level tables are sound, and a broken row is named (the check runs as an assert when a level
// is first built, which a release build skips).
struct BrokenRow {
  const char* name;
  void (*breakIt)(std::vector<scenes::EnemyTuning>&, std::vector<scenes::MapTuning>&, std::vector<scenes::Obstacle>&,
                  std::vector<scenes::SpawnPoint>&);
  const char* named; // part of the message
};
class LevelTables : public ::testing::TestWithParam<BrokenRow> {};

TEST_P(LevelTables, NameTheBrokenRow) {
  EXPECT_EQ(scenes::checkLevelTables(), "");
  std::vector<scenes::EnemyTuning> enemies(scenes::kEnemyTable.begin(), scenes::kEnemyTable.end());
  std::vector<scenes::MapTuning> maps(scenes::kMapTable.begin(), scenes::kMapTable.end());
  std::vector<scenes::Obstacle> obstacles(scenes::kObstacleTable.begin(), scenes::kObstacleTable.end());
  std::vector<scenes::SpawnPoint> points(scenes::kSpawnPointTable.begin(), scenes::kSpawnPointTable.end());
  GetParam().breakIt(enemies, maps, obstacles, points);
  scenes::LevelTables tables;
  tables.enemies = enemies;
  tables.maps = maps;
  tables.obstacles = obstacles;
  tables.spawnPoints = points;
  const std::string err = scenes::checkLevelTables(tables);
  EXPECT_NE(err.find(GetParam().named), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LevelTables,
    ::testing::Values(
        BrokenRow{"RunningSlowerThanWalking", [](auto& e, auto&, auto&, auto&) { e[1].runSpeed = 1; },
                  "enemy row \"Runner\""},
        BrokenRow{"TwoEntriesOfOneKind", [](auto&, auto& m, auto&, auto&) { m[1].regulars[2] = "Walker"; },
                  "map row 1 (map 2)"},
        BrokenRow{"AnotherMapsBoss", [](auto&, auto& m, auto&, auto&) { m[2].boss = "Butcher"; }, "map row 2 (map 3)"},
        BrokenRow{"UnknownMesh", [](auto&, auto&, auto& o, auto&) { o[7].mesh = "sphere"; }, "obstacle row 7"},
        BrokenRow{"PointInsideAnObstacle",
                  [](auto&, auto&, auto& o, auto& p) {
                    p[3] = {o[0].stage, o[0].center.x, o[0].center.y};
                  },
                  "spawn point row 3"},
        BrokenRow{"PointOnThePlayer",
                  [](auto&, auto& m, auto&, auto& p) {
                    p[40] = {2, m[1].playerStart.x, m[1].playerStart.z + 1};
                  },
                  "spawn point row 40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level, EachMapHasItsOwnLayoutAndKinds) {
  std::set<int> obstacleCounts;
  for (int stage = 1; stage <= 3; ++stage) {
    GM& gm = load(("Level" + std::to_string(stage)).c_str());
    EXPECT_EQ(gm.curStage, stage);
    ASSERT_TRUE(gm.spawner);
    Spawner& s = *gm.spawner;
    EXPECT_GE(s.spawnPoints.size(), 12u);
    ASSERT_TRUE(world.system<dr::NavWorld>());
    EXPECT_TRUE(world.system<dr::NavWorld>()->hasMesh()) << "map " << stage;
    auto* ground = world.find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer, 12);

    // Every template carries the kind the spawner expects of it.
    auto kindOf = [&](const std::string& name) {
      dr::SceneObject* o = world.instantiate(name, dr::Vec3(0, -50, 0));
      EXPECT_NE(o, nullptr) << name;
      if (!o) return -1;
      int type = o->getComponent<Enemy>()->type;
      world.remove(*o);
      return type;
    };
    std::set<int> regular;
    for (const std::string& z : {s.zombie1, s.zombie2, s.zombie3, s.zombie4}) regular.insert(kindOf(z));
    EXPECT_EQ(regular.size(), 4u) << "four different kinds on map " << stage;
    EXPECT_EQ(kindOf(s.snake), 61);
    EXPECT_EQ(kindOf(s.egg), 201);
    const std::string boss = stage == 1 ? s.boss1 : stage == 2 ? s.boss2 : s.boss3;
    EXPECT_EQ(kindOf(boss), stage * 100);
    obstacleCounts.insert(static_cast<int>(scenes::layoutFor(stage).obstacles.size()));
    world.step(kFrame);
  }
  EXPECT_EQ(obstacleCounts.size(), 3u);
}

// Toy-like bodies of about a hundred triangles keep a horde cheap to draw.
TEST_F(Level, EnemyBodiesStayNearAHundredTriangles) {
  load("Level3");
  for (const char* name : {"Runner", "Poisoner", "Splitter", "Pumpkin", "Colossus", "Snake", "Egg"}) {
    dr::SceneObject* o = world.instantiate(name, dr::Vec3(0, -50, 0));
    ASSERT_NE(o, nullptr) << name;
    std::vector<dr::MeshRenderer*> parts;
    o->getComponentsInChildren(parts, true);
    int triangles = 0;
    for (auto* r : parts) triangles += dr::ProceduralMesh::build(r->mesh).triangleCount();
    EXPECT_GE(triangles, 40) << name;
    EXPECT_LE(triangles, 210) << name;
    world.remove(*o);
  }
}

TEST_F(Level, EnemiesClimbOutRegisterAndCloseOnThePlayer) {
  GM& gm = load("Level1");
  step(3.5f); // the first spawn comes 3 s in
  auto first = enemies();
  ASSERT_FALSE(first.empty());
  Enemy& e = *first[0];
  EXPECT_FALSE(e.canStart) << "still climbing out";
  ASSERT_TRUE(e.curPoint);
  EXPECT_TRUE(e.curPoint->activeSelf());
  int frames = 0;
  while (!e.canStart && frames++ < 120) world.step(kFrame); // the emerge clip ends with ShowEnd
  EXPECT_TRUE(e.canStart);
  EXPECT_FALSE(e.curPoint->activeSelf()) << "the point is free again";
  EXPECT_NE(std::find(gm.enemies.begin(), gm.enemies.end(), dr::Ref<Enemy>(&e)), gm.enemies.end());

  const dr::Vec3 player = world.findWithTag("Player")->transform().position();
  const float before = glm::length(e.transform().position() - player);
  step(3);
  const float after = glm::length(e.transform().position() - player);
  EXPECT_LT(after, before - 2) << "the horde walks to the player";
}

// An enemy that reached the player halts; when the player slips away at once (before the swing
// has played out), the enemy walks after it again rather than standing rooted.
TEST_F(Level, AnEnemyWhoseSwingWasCutShortWalksAgain) {
  GM& gm = load("Level1");
  Player& player = *gm.player;
  player.Pause(); // the test moves it by hand
  for (int f = 0; f < 60 * 8 && gm.enemies.empty(); ++f) world.step(kFrame);
  ASSERT_FALSE(gm.enemies.empty());
  Enemy& e = *gm.enemies[0];
  for (int f = 0; f < 30; ++f) world.step(kFrame);
  // In reach for a moment: the agent halts and the swing begins to cross-fade in.
  player.transform().setPosition(e.transform().position() + e.transform().forward() * (0.5f * e.attackDistance));
  world.step(kFrame);
  world.step(kFrame);
  ASSERT_TRUE(e.agent->isStopped);
  player.transform().setPosition(e.transform().position() - e.transform().forward() * 10.0f);
  const float before = glm::length(e.transform().position() - player.transform().position());
  step(4);
  EXPECT_FALSE(e.agent->isStopped) << "walking again lets the agent go";
  EXPECT_LT(glm::length(e.transform().position() - player.transform().position()), before - 3);
}

// Days advance by killing every enemy through the death (and so the day-end rule): each won day
// runs its slow-motion stop, pays its reward and leads to the next day; the fifth day brings the
// boss, and only its death wins it.
TEST_F(Level, DaysAdvanceAndTheFifthBringsTheBoss) {
  GM& gm = load("Level1");
  Spawner& s = *gm.spawner;
  world.step(kFrame); // the spawner's first frame builds day 1's wave
  auto winDay = [&](int day) {
    EXPECT_TRUE(gm.timeStopped()) << "day " << day;
    for (int f = 0; f < 600 && gm.timeStopped(); ++f) world.step(kFrame);
    EXPECT_FALSE(gm.timeStopped());
    EXPECT_FLOAT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(gm.showText->targetString, "VICTORY");
    EXPECT_EQ(Main::instance->level1Days, day) << "the best day is kept";
  };
  for (int day = 1; day <= 5; ++day) {
    ASSERT_EQ(s.curDay, day);
    const int wave = s.waveSize();
    int killed = 0;
    const int wonBefore = wonDays();
    for (int f = 0; f < 60 * 90 && killed < wave; ++f) {
      world.step(kFrame);
      for (Enemy* e : enemies())
        if (e->canStart && e->type != 100) {
          e->Kill();
          ++killed;
        }
    }
    ASSERT_EQ(killed, wave) << "day " << day;
    EXPECT_EQ(gm.enemyLeft, 0) << "day " << day;
    if (day < 5) {
      EXPECT_EQ(wonDays(), wonBefore + 1) << "day " << day << " is won";
      winDay(day);
    } else {
      EXPECT_EQ(wonDays(), wonBefore) << "the boss day is not won by its wave";
      EXPECT_FALSE(gm.timeStopped());
      std::vector<Enemy*> bosses;
      step(3);
      for (Enemy* e : enemies())
        if (e->type == 100) bosses.push_back(e);
      ASSERT_EQ(bosses.size(), 1u);
      EXPECT_TRUE(bosses[0]->canStart) << "the boss climbs out like the rest";
      bosses[0]->Kill();
      EXPECT_EQ(wonDays(), wonBefore + 1);
      winDay(day);
      break;
    }
    // The reward follows 2.5 s of game time after the win: the chest falls at the player, opens
    // and shows the upgrade cards; a card's click leads on to the next day.
    const float daysBefore = Main::instance->curDays;
    step(2.6f);
    EXPECT_FLOAT_EQ(Main::instance->curDays, daysBefore + 1) << "the reward counts the day";
    Upgrade& card = *gm.upgrades.at(0);
    for (int f = 0; f < 60 * 5 && !card.isActive(); ++f) world.step(kFrame);
    ASSERT_TRUE(card.isActive()) << "the chest opens the upgrade choice";
    EXPECT_EQ(s.curDay, day) << "the spawner waits for the choice";
    card.Click();
    for (int f = 0; f < 60 * 5 && s.curDay == day; ++f) world.step(kFrame);
    ASSERT_EQ(s.curDay, day + 1) << "the choice leads on to the next day";
    EXPECT_EQ(gm.showText->targetString, "DAY " + std::to_string(day + 1));
    step(2); // the banner ends and the bar comes back
    EXPECT_TRUE(gm.canBoss);
  }
}

TEST_F(Level, RestartingAMapStartsAFreshRun) {
  GM& first = load("Level2");
  step(8);
  EXPECT_GT(first.spawner->spawnedCount(), 0);
  GM& second = load("Level2");
  EXPECT_EQ(second.spawner->spawnedCount(), 0);
  EXPECT_EQ(second.spawner->curDay, 1);
  step(1);
}

} // namespace
