// Building the navigation mesh: from plain input, from a scene's components, and what happens
// when there is nothing to build from.
#include "NavFixture.hpp"

#include "platform/nav/NavGround.hpp"
#include "platform/nav/NavObstacle.hpp"

namespace dr::test {
namespace {

TEST(NavMesh, NearestPointKeepsClearOfEdgesAndObstacles) {
  NavArena a;
  ASSERT_TRUE(a.nav.hasMesh());
  struct Case {
    const char* what;
    Vec3 query;
    Vec3 expected; // within 0.3
  };
  // In the wall case the north face at z = 0.5 plus the radius of 0.5 gives z = 1.0, which is 0.7
  // from the query, while the south side would be 1.3 away.
  const Case cases[] = {
      {"on open ground the point itself", Vec3(5, 0, 5), Vec3(5, 0, 5)},
      {"beyond the east edge: pulled in by the agent radius", Vec3(14, 0, 5), Vec3(kEdge, 0, 5)},
      {"high above the floor: dropped onto it", Vec3(-5, 6, -5), Vec3(-5, 0, -5)},
      {"inside the wall, near its north face: pushed out past it", Vec3(2, 0, 0.3f), Vec3(2, 0, 1.0f)},
  };
  for (const Case& c : cases) {
    const auto p = a.nav.nearestPoint(c.query);
    // Stops the test on an empty result, which the next line would otherwise dereference.
    ASSERT_TRUE(p) << c.what;
    EXPECT_LT(glm::length(*p - c.expected), 0.3f) << c.what << ": got " << p->x << ", " << p->y << ", " << p->z;
  }
}

TEST(NavMesh, TurnedObstaclesCutTheirOwnFootprint) {
  NavArena a(false);
  NavBuildInput in;
  in.grounds.push_back({Vec3(0, 0, 0), Vec2(20, 20), 0});
  in.obstacles.push_back({Vec3(0, 1, 0), Vec3(8, 2, 1), 90}); // the long side now runs along z
  ASSERT_TRUE(a.nav.build(in));
  // Turned, the box covers |x| < 0.5 and |z| < 4. From (0, 3) its sides, 1.0 away with the radius
  // added, are nearer than its end, 1.5 away at z = 4.5, so the point moves along x.
  const auto alongZ = a.nav.nearestPoint(Vec3(0, 0, 3));
  const auto alongX = a.nav.nearestPoint(Vec3(3, 0, 0));
  ASSERT_TRUE(alongZ && alongX);
  EXPECT_GT(std::abs(alongZ->x), 0.9f) << "(0, 3) lies inside the turned box and must be pushed out sideways";
  EXPECT_LT(glm::length(*alongX - Vec3(3, 0, 0)), 0.05f) << "(3, 0) is open ground once the box is turned";
}

TEST(NavMesh, NothingToBuildFromLeavesNoMesh) {
  // The arena starts with a good mesh so that the failed build has something to clear.
  NavArena a;
  NavBuildInput empty;
  EXPECT_FALSE(a.nav.build(empty));
  EXPECT_FALSE(a.nav.hasMesh()) << "a failed build must not leave the old mesh pretending to be the new one";
  EXPECT_FALSE(a.nav.nearestPoint(Vec3(0, 0, 0)));

  NavBuildInput covered; // an obstacle over all of the ground
  covered.grounds.push_back({Vec3(0, 0, 0), Vec2(4, 4), 0});
  covered.obstacles.push_back({Vec3(0, 1, 0), Vec3(10, 2, 10), 0});
  EXPECT_FALSE(a.nav.build(covered));
  EXPECT_FALSE(a.nav.hasMesh());
}

// Nothing here calls build: loading the scene has to make the mesh from its components.
TEST(NavMesh, SceneComponentsBuildTheMeshWhenTheSceneLoads) {
  World world;
  world.scenes().add("Level", [](World& w) {
    auto& floor = w.createObject("floor");
    floor.addComponent<NavGround>().size = Vec2(20, 20);
    auto& wall = w.createObject("wall");
    wall.transform().setPosition(Vec3(0, 1, 0));
    wall.transform().localScale = Vec3(2, 1, 1);
    wall.addComponent<NavObstacle>().size = Vec3(6, 2, 1); // 12 wide once scaled
  });
  world.scenes().add("Menu", [](World& w) { w.createObject("title"); });

  ASSERT_TRUE(world.loadSceneNow("Level"));
  NavWorld* nav = world.system<NavWorld>();
  ASSERT_TRUE(nav && nav->hasMesh());
  const auto p = nav->nearestPoint(Vec3(5, 0, 0));
  ASSERT_TRUE(p);
  // Unscaled, the wall would end at x = 3 and (5, 0) would be open ground with z near 0, so this
  // also shows that localScale is applied.
  EXPECT_GT(std::abs(p->z), 0.9f) << "the scaled wall reaches x = 6, so (5, 0) is inside it";

  ASSERT_TRUE(world.loadSceneNow("Menu"));
  // The pointer from the first scene is used again, so the system has to outlive the scene change
  // and drop the old mesh.
  EXPECT_FALSE(nav->hasMesh()) << "a scene without ground has no mesh";
}

} // namespace
} // namespace dr::test
