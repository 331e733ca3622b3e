// The maps' dressing: its tables are sound and a broken row is named; it is decoration only (no
// obstacle, collider or shadow of its own, no draw on the world's random numbers, the same play
// with or without it); and it thins out at the low quality level.
#include "scenes/MapDressing.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/nav/NavObstacle.hpp"
#include "platform/physics/Collider.hpp"
#include "scenes/LevelTuning.hpp"
#include "scenes/Scenes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Tests the map decoration at two levels. The table tests copy the shipped rows into vectors,
// spoil or extend one, and read the text that checkDressingTables returns, where an empty string
// means sound. The Dressing tests take a map number from 1 to 3 and look at the object tree under
// "Dressing", or at how a world plays with it. SetUp only registers the scenes, so a test that
// uses the fixture's world calls load() before it searches or steps it.
constexpr float kFrame = 1.0f / 60.0f;

// One way to spoil the tables. The callback receives editable copies of all four and changes one
// row by its index, so the index and the expected text both depend on the order of the shipped
// rows.
struct BrokenDressing {
  const char* name;
  std::function<void(std::vector<scenes::GroundDressing>&, std::vector<scenes::PropRow>&,
                     std::vector<scenes::ScatterRow>&, std::vector<scenes::GroundStrip>&)>
      breakIt;
  const char* named; // part of the message
};
class DressingTables : public ::testing::TestWithParam<BrokenDressing> {};

// The shipped tables must pass first; otherwise a complaint about some other row could be mistaken
// for the one this case provokes.
TEST_P(DressingTables, NameTheBrokenRow) {
  EXPECT_EQ(scenes::checkDressingTables(), "");
  std::vector<scenes::GroundDressing> grounds(scenes::kGroundDressingTable.begin(), scenes::kGroundDressingTable.end());
  std::vector<scenes::PropRow> props(scenes::kPropTable.begin(), scenes::kPropTable.end());
  std::vector<scenes::ScatterRow> scatters(scenes::kScatterTable.begin(), scenes::kScatterTable.end());
  std::vector<scenes::GroundStrip> strips(scenes::kGroundStripTable.begin(), scenes::kGroundStripTable.end());
  GetParam().breakIt(grounds, props, scatters, strips);
  scenes::DressingTables tables;
  tables.grounds = grounds;
  tables.props = props;
  tables.scatters = scatters;
  tables.strips = strips;
  const std::string err = scenes::checkDressingTables(tables);
  // Only a piece of the message is matched, so its remaining wording may change without touching
  // the cases.
  EXPECT_NE(err.find(GetParam().named), std::string::npos) << err;
}

// Row numbers in the messages count from 0, as the vector indices do: g[1] is reported as "ground
// row 1", which belongs to map 2. The last lambda turns each case's name into its test name, so
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, DressingTables,
    ::testing::Values(
        BrokenDressing{"UnknownRim", [](auto& g, auto&, auto&, auto&) { g[1].rim = "moat"; }, "ground row 1 (map 2)"},
        BrokenDressing{"GroutWiderThanTiles", [](auto& g, auto&, auto&, auto&) { g[2].grout = 4; },
                       "ground row 2 (map 3)"},
        BrokenDressing{"UnknownPropKind", [](auto&, auto& p, auto&, auto&) { p[3].kind = "windmill"; },
                       "prop row 3 (map 1, \"windmill\")"},
        // A tree in the middle of the yard would look like an obstacle that is not one.
        BrokenDressing{"TallPropOnThePlayableGround",
                       [](auto&, auto& p, auto&, auto&) {
                         // Only the position changes. The expected text therefore relies on
                         // shipped prop row 3 being a tree on map 1.
                         p[3].at = {5, 5};
                       },
                       "prop row 3 (map 1, \"tree\"): a tall prop"},
        BrokenDressing{"TallKindWithoutClearance", [](auto&, auto&, auto& s, auto&) { s[0].clear = 0; },
                       "scatter row 0 (map 1, \"tree\")"},
        BrokenDressing{"EmptyScatterArea", [](auto&, auto&, auto& s, auto&) { s[4].x2 = s[4].x1; }, "scatter row 4"},
        BrokenDressing{"DetailOutOfRange", [](auto&, auto&, auto& s, auto&) { s[5].detail = 4; }, "scatter row 5"},
        BrokenDressing{"StripWithoutLength", [](auto&, auto&, auto&, auto& st) { st[2].to = st[2].from; },
                       "strip row 2 (map 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DressingTables, TallPropsMayStandOnAnObstacle) {
  // The cemetery's lanterns stand on its wall: inside the playable rectangle, on an obstacle.
  std::vector<scenes::PropRow> props(scenes::kPropTable.begin(), scenes::kPropTable.end());
  const scenes::Obstacle& wall = scenes::kObstacleTable[18];
  // Index 18 depends on the order of the obstacle table; this stops the test if that row no longer
  // belongs to map 2, where the lantern is put.
  ASSERT_EQ(wall.stage, 2);
  props.push_back({2, "lantern", wall.center, 0, 1});
  scenes::DressingTables tables;
  tables.props = props;
  EXPECT_EQ(scenes::checkDressingTables(tables), "");
}

class Dressing : public ::testing::TestWithParam<int> {
protected:
  // ARunPlaysTheSameWithoutIt gives its second world the same seed; change both together or the
  // two runs will differ for reasons other than the dressing.
  dr::World world{11};
  void SetUp() override { scenes::registerAll(world); }
  // A failed ASSERT_TRUE returns from this helper alone, not from the test that called it, so
  // tests that go on to use the dressing check its pointer themselves.
  void load() { ASSERT_TRUE(world.loadSceneNow("Level" + std::to_string(GetParam()))); }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // Visits the object itself first, then each child's whole subtree, so components at any depth
  // are seen.
  static void walk(const dr::SceneObject& o, const std::function<void(const dr::SceneObject&)>& f) {
    f(o);
    for (const dr::SceneObject* c : o.children()) walk(*c, f);
  }
};

TEST_P(Dressing, AddsNoObstacleColliderOrShadow) {
  load();
  const dr::SceneObject* root = world.find("Dressing");
  ASSERT_NE(root, nullptr);
  int renderers = 0;
  walk(*root, [&](const dr::SceneObject& o) {
    EXPECT_EQ(o.getComponent<dr::NavObstacle>(), nullptr) << o.name;
    EXPECT_EQ(o.getComponent<dr::Collider>(), nullptr) << o.name;
    if (const auto* r = o.getComponent<dr::MeshRenderer>()) {
      ++renderers;
      EXPECT_FALSE(r->castShadows) << o.name;
      EXPECT_TRUE(dr::ProceduralMesh::known(r->mesh)) << r->mesh;
    }
  });
  // Without this, a dressing with no renderers would pass the checks above untested.
  EXPECT_GT(renderers, 0);
  // The obstacles are the table's, and nothing else blocks walking.
  int obstacles = 0;
  // Counts over the whole world, so an obstacle added outside the "Dressing" subtree is noticed
  // too.
  for (auto& o : world.objects())
    if (o->getComponent<dr::NavObstacle>()) ++obstacles;
  EXPECT_EQ(obstacles, static_cast<int>(scenes::layoutFor(GetParam()).obstacles.size()));
}

TEST_P(Dressing, DrawsNoNumbersFromTheWorldsRandomSource) {
  dr::World w(5);
  auto& ground = w.createObject("Ground").addComponent<dr::MeshRenderer>("plane", dr::Color{});
  // A copy of the generator taken before the build. If the build draws even one number, the
  // world's generator moves on and its next value no longer matches the copy's.
  dr::Random before = w.random();
  scenes::buildMapDressing(w, GetParam(), ground);
  EXPECT_EQ(w.random().nextU64(), before.nextU64());
  EXPECT_FALSE(ground.enabled()); // the tiles cover the plain ground
}

TEST_P(Dressing, ARunPlaysTheSameWithoutIt) {
  dr::World bare{11};
  scenes::registerAll(bare);
  load();
  ASSERT_TRUE(bare.loadSceneNow("Level" + std::to_string(GetParam())));
  dr::SceneObject* dressing = bare.find("Dressing");
  ASSERT_NE(dressing, nullptr);
  // Removed after loading, so that both worlds go through the same scene setup, and before the
  // first step, so that no frame is played with it.
  bare.remove(*dressing);
  for (int i = 0; i < 600; ++i) {
    world.step(kFrame);
    bare.step(kFrame);
  }
  EXPECT_EQ(dr::stateHash(world), dr::stateHash(bare));
}

TEST_P(Dressing, ThinsOutAtLowQualityAndFollowsTheOptions) {
  load();
  step(1); // the level's first frames: the options apply the profile's quality
  const dr::SceneObject* root = world.find("Dressing");
  ASSERT_NE(root, nullptr);
  // Indexed by detail level, so entry 0 stays unused; a group that is not found leaves its entry
  // null for the check below.
  const dr::SceneObject* levels[4] = {};
  for (const dr::SceneObject* group : root->children())
    for (int level = 1; level <= 3; ++level)
      if (group->name == "Detail" + std::to_string(level)) levels[level] = group;
  // Builds each mesh again from its name and counts only the group's direct children, whether or
  // not the group is active.
  const auto triangles = [&](const dr::SceneObject& group) {
    long long n = 0;
    for (const dr::SceneObject* c : group.children())
      if (const auto* r = c->getComponent<dr::MeshRenderer>()) n += dr::ProceduralMesh::build(r->mesh).triangleCount();
    return n;
  };
  for (int level = 1; level <= 3; ++level) ASSERT_NE(levels[level], nullptr);
  // Low must be strictly lighter than medium, while medium and high may be equal.
  EXPECT_LT(triangles(*levels[1]), triangles(*levels[2]));
  EXPECT_LE(triangles(*levels[2]), triangles(*levels[3]));
  // The order 1, 3, 2 switches quality both upwards and downwards. The groups are alternatives,
  // not layers: at quality 3 only "Detail3" is active, and "Detail1" and "Detail2" are off.
  for (int quality : {1, 3, 2}) {
    dr::RenderSettings::of(world).applyQualityLevel(quality);
    step(1);
    for (int level = 1; level <= 3; ++level)
      EXPECT_EQ(levels[level]->activeSelf(), level == quality) << "quality " << quality << ", level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, Dressing, ::testing::Values(1, 2, 3));

} // namespace
