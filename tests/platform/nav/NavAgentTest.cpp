// One agent at a time: reaching a goal round an obstacle, stopping, disabling, destinations and
// placements off the mesh, unreachable goals, no mesh at all, outside pushes, time and removal.
#include "NavFixture.hpp"

#include <algorithm>
#include <vector>

namespace dr::test {
namespace {

// Both points lie on x = 0, on either side of the middle of the wall, so the straight line between
// them is blocked and an agent must go out past x = 6 or x = -6 to get across.
const Vec3 kSouth(0, 0, -6);
const Vec3 kNorth(0, 0, 6);

// The walk is watched frame by frame: the callback keeps the worst values seen on the way and the
// checks after it judge them, so a slip in a single frame still counts.
TEST(NavAgentMove, ReachesAGoalRoundTheWallWithoutCrossingIt) {
  NavArena a;
  NavAgent& agent = a.spawn(kSouth);
  ASSERT_TRUE(agent.setDestination(kNorth));
  a.world.step(kFrame);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  // Round a corner of the wall the way is at least 8.1 + 1 + 8.1, about 17 units, so 13 tells it
  // from a straight line with room to spare.
  EXPECT_GT(agent.remainingDistance(), 13.0f) << "the way round the wall is longer than the straight 12 units";

  bool crossed = false;
  float worstFacing = 1;
  const bool arrived =
      a.runUntil([&] { return flatDistance(agent.transform().position(), kNorth) < 0.3f; }, 20,
                 [&] {
                   const Vec3 p = agent.transform().position();
                   crossed = crossed || insideWall(p);
                   const Vec3 v(agent.velocity().x, 0, agent.velocity().z);
                   if (glm::length(v) > 1.0f) // once turned in, it faces where it goes
                     worstFacing = std::min(worstFacing, glm::dot(agent.transform().forward(), glm::normalize(v)));
                 });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossed);
  EXPECT_GT(worstFacing, 0.0f) << "the agent turns toward its velocity";
  // runUntil returns as soon as the agent is within 0.3, when it may still be moving, so it gets
  // half a second to settle.
  a.run(0.5f);
  EXPECT_LT(agent.remainingDistance(), 0.3f);
  EXPECT_LT(glm::length(agent.velocity()), 0.2f) << "it comes to rest at the goal";
}

// The legs run clear of the wall, so the heading should match the straight line from start to
// goal: north and south pass at |x| = 8, two units beyond the wall's ends, and the diagonals stop
// at |z| = 1, before its faces.
TEST(NavAgentMove, TurnsToFaceTheWayItWalks) {
  struct Leg {
    const char* way;
    Vec3 from, to;
  };
  // clang-format off
  const Leg legs[] = {
      {"east",       {-8, 0, -6}, {8, 0, -6}},
      {"west",       {8, 0, -6},  {-8, 0, -6}},
      {"north",      {-8, 0, -6}, {-8, 0, 6}},
      {"south",      {8, 0, 6},   {8, 0, -6}},
      {"north-east", {-8, 0, -7}, {-2, 0, -1}},
      {"south-west", {8, 0, 7},   {2, 0, 1}},
  };
  // clang-format on
  for (const Leg& leg : legs) {
    NavArena a;
    NavAgent& agent = a.spawn(leg.from);
    ASSERT_TRUE(agent.setDestination(leg.to)) << leg.way;
    a.run(1.0f);
    const Vec3 way = glm::normalize(Vec3(leg.to.x - leg.from.x, 0, leg.to.z - leg.from.z));
    EXPECT_GT(glm::dot(agent.transform().forward(), way), 0.99f) << leg.way;
    EXPECT_NEAR(agent.transform().forward().y, 0.0f, 1e-4f) << leg.way << ": it stays upright";
  }
}

// Facing east and sent west, an agent turns round no faster than its angular speed allows.
TEST(NavAgentMove, TurnsNoFasterThanItsAngularSpeed) {
  NavArena a;
  NavAgent& agent = a.spawn(Vec3(4, 0, -6));
  agent.angularSpeed = 90;
  const Vec3 east(1, 0, 0), west(-1, 0, 0);
  // A quarter turn about the y axis points forward along +x; the assertion after it makes sure,
  // since the angles below are measured from east.
  agent.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  ASSERT_GT(glm::dot(agent.transform().forward(), east), 0.999f);
  ASSERT_TRUE(agent.setDestination(Vec3(-8, 0, -6)));
  // t is the total time so far, as each pass adds half a second: 45 degrees are due at 0.5 s and
  // 90 at 1 s, with 1 degree allowed over and 10 under.
  for (float t : {0.5f, 1.0f}) {
    a.run(0.5f);
    // Rounding can lift the dot product of two unit vectors just above 1, where acos gives NaN,
    // hence the clamp.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(agent.transform().forward(), east), -1.0f, 1.0f)));
    EXPECT_LE(turned, 90 * t + 1.0f) << "after " << t << " s";
    EXPECT_GE(turned, 90 * t - 10.0f) << "after " << t << " s";
  }
  // This makes 2.5 s in all, past the 2 s a half turn takes at 90 degrees a second.
  a.run(1.5f);
  EXPECT_GT(glm::dot(agent.transform().forward(), west), 0.999f);
}

TEST(NavAgentMove, StoppedAgentsHaltAtOnceAndResumeTheirPath) {
  NavArena a;
  NavAgent& agent = a.spawn(Vec3(-8, 0, -6));
  agent.setDestination(Vec3(8, 0, -6));
  a.run(1.0f);
  ASSERT_GT(glm::length(agent.velocity()), 1.0f);

  agent.isStopped = true;
  // One step lets the flag take effect before the position is noted; from then on it must not
  // drift.
  a.world.step(kFrame);
  const Vec3 held = agent.transform().position();
  a.run(1.0f);
  EXPECT_LT(glm::length(agent.transform().position() - held), 1e-3f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
  EXPECT_TRUE(agent.hasPath()) << "stopping keeps the path";

  agent.isStopped = false;
  EXPECT_TRUE(a.runUntil([&] { return flatDistance(agent.transform().position(), Vec3(8, 0, -6)) < 0.3f; }, 10));
}

TEST(NavAgentMove, ScaledTimeDrivesAgentsAndZeroFreezesThem) {
  NavArena a;
  NavAgent& agent = a.spawn(Vec3(-8, 0, -6));
  agent.acceleration = 1000; // no run-up, so the distance is speed x time
  agent.speed = 2;
  agent.setDestination(Vec3(8, 0, -6));
  // The agent gets its path while time still runs, so that standing still below is due to the zero
  // scale and not to a missing path.
  a.world.step(kFrame);

  a.world.time().timeScale = 0;
  const Vec3 before = agent.transform().position();
  a.run(1.0f);
  EXPECT_LT(glm::length(agent.transform().position() - before), 1e-4f);

  a.world.time().timeScale = 0.5f;
  // 120 frames at half scale make 1 scaled second, which at speed 2 is 2 units along x.
  a.run(2.0f); // one scaled second
  EXPECT_NEAR(agent.transform().position().x - before.x, 2.0f, 0.25f);
}

TEST(NavAgentEnable, DisabledAgentsLeaveTheCrowdAndRejoinWhereTheyStand) {
  NavArena a;
  NavAgent& agent = a.spawn(Vec3(-8, 0, -6));
  agent.setDestination(Vec3(8, 0, -6));
  a.run(0.5f);
  ASSERT_EQ(a.nav.agentsInCrowd(), 1);

  agent.setEnabled(false);
  // No step comes between, so the agent must leave within setEnabled itself; rejoining, further
  // down, is given a step.
  EXPECT_EQ(a.nav.agentsInCrowd(), 0);
  EXPECT_FALSE(agent.isOnNavMesh());
  agent.transform().setPosition(Vec3(-8, 0, 6)); // moved by the game while out of the crowd
  a.run(0.5f);
  EXPECT_EQ(agent.transform().position(), Vec3(-8, 0, 6)) << "a disabled agent does not move its object";

  agent.setEnabled(true);
  a.world.step(kFrame);
  EXPECT_EQ(a.nav.agentsInCrowd(), 1);
  EXPECT_LT(flatDistance(agent.transform().position(), Vec3(-8, 0, 6)), 0.2f) << "rejoins where it stands";
  EXPECT_TRUE(a.runUntil([&] { return flatDistance(agent.transform().position(), Vec3(8, 0, -6)) < 0.3f; }, 20))
      << "and heads for the destination it had";

  agent.object().setActive(false); // deactivating the object counts as disabling
  EXPECT_EQ(a.nav.agentsInCrowd(), 0);
}

TEST(NavAgentOffMesh, DestinationsAndPlacementsSnapToTheNearestPoint) {
  NavArena a;
  NavAgent& placed = a.spawn(Vec3(-15, 3, -6)); // west of the floor and above it
  a.world.step(kFrame);
  const Vec3 p = placed.transform().position();
  EXPECT_NEAR(p.x, -kEdge, 0.3f);
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_NEAR(p.z, -6.0f, 0.3f);

  ASSERT_TRUE(placed.setDestination(Vec3(5, 0, -30))); // far south of the floor
  // The stored destination is already the snapped point, before any further step, so arrival below
  // is measured against destination() and not against z = -30.
  EXPECT_NEAR(placed.destination().z, -kEdge, 0.3f);
  EXPECT_NEAR(placed.destination().x, 5.0f, 0.3f);
  EXPECT_TRUE(a.runUntil([&] { return flatDistance(placed.transform().position(), placed.destination()) < 0.3f; }, 20));
}

TEST(NavAgentNoPath, AnUnreachableGoalLeavesTheAgentOnItsOwnGround) {
  NavArena a;
  NavAgent& agent = a.spawn(Vec3(5, 0, 5));
  ASSERT_TRUE(agent.setDestination(Vec3(40, 0, 0))); // the island
  bool left = false;
  // The condition never holds, so all 8 seconds run while the callback looks in each frame for a
  // step past x = 10, where the floor ends.
  a.runUntil([] { return false; }, 8, [&] { left = left || agent.transform().position().x > 10.0f; });
  EXPECT_FALSE(left);
  EXPECT_FALSE(agent.pathPending()) << "the search is over even though it found no full path";
  EXPECT_TRUE(agent.pathPartial());
  EXPECT_GT(agent.transform().position().x, 9.0f) << "it goes as near as it can: the floor's east edge";
}

TEST(NavAgentNoPath, WithoutAMeshAgentsWaitAndSetOffOnceItIsBuilt) {
  NavArena a(false);
  NavAgent& agent = a.spawn(Vec3(-8, 0, -6));
  // The call reports failure without a mesh, yet the request is remembered: nothing sets it again
  // after the build below.
  EXPECT_FALSE(agent.setDestination(Vec3(8, 0, -6)));
  a.run(1.0f);
  EXPECT_EQ(agent.transform().position(), Vec3(-8, 0, -6));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.isOnNavMesh());

  ASSERT_TRUE(a.nav.build(arenaInput()));
  EXPECT_TRUE(a.runUntil([&] { return flatDistance(agent.transform().position(), Vec3(8, 0, -6)) < 0.3f; }, 20))
      << "the destination set before the mesh existed is kept";
}

TEST(NavAgentPush, OutsideMovesSlideAlongTheMeshAndLongJumpsPlaceAfresh) {
  NavArena a;
  NavAgent& agent = a.spawn(Vec3(2, 0, -2));
  a.world.step(kFrame);
  // A knock-back into the wall: followed, but only as far as the walkable edge.
  agent.transform().setPosition(Vec3(2, 0, -0.2f));
  // z = -0.2 is inside the wall. Its south face is at -0.5 and the agent's radius is 0.5, so the
  // centre should end near z = -1; the check allows up to -0.9.
  a.world.step(kFrame);
  EXPECT_LT(agent.transform().position().z, -0.9f);
  EXPECT_FALSE(insideWall(agent.transform().position()));

  agent.transform().setPosition(Vec3(-7, 0, 7)); // a teleport
  a.world.step(kFrame);
  // The jump is about 12 units and crosses the wall; sliding along the mesh, as for the push,
  // would leave the agent short of this spot.
  EXPECT_LT(flatDistance(agent.transform().position(), Vec3(-7, 0, 7)), 0.1f);
  agent.setDestination(Vec3(7, 0, 7));
  EXPECT_TRUE(a.runUntil([&] { return flatDistance(agent.transform().position(), Vec3(7, 0, 7)) < 0.3f; }, 20));
}

TEST(NavAgentRemoval, RemovedObjectsLeaveTheCrowd) {
  NavArena a;
  NavAgent& stays = a.spawn(Vec3(-8, 0, -6), "stays");
  NavAgent& goes = a.spawn(Vec3(-8, 0, -4), "goes");
  stays.setDestination(Vec3(8, 0, -6));
  goes.setDestination(Vec3(8, 0, -4));
  a.run(0.5f);
  ASSERT_EQ(a.nav.agentsInCrowd(), 2);

  a.world.remove(goes.object());
  a.world.step(kFrame);
  EXPECT_EQ(a.nav.agentsInCrowd(), 1);
  EXPECT_TRUE(a.runUntil([&] { return flatDistance(stays.transform().position(), Vec3(8, 0, -6)) < 0.3f; }, 20));

  // Removed in the very frame it asked for a path.
  NavAgent& brief = a.spawn(Vec3(0, 0, 6), "brief");
  // No step runs between spawn, request and removal, so a single frame has to deal with all three
  // and leave just the agent that stays.
  brief.setDestination(Vec3(0, 0, -6));
  a.world.remove(brief.object());
  a.world.step(kFrame);
  EXPECT_EQ(a.nav.agentsInCrowd(), 1);
}

// Agents leave from anywhere in the list, several in one frame and in the frames after; every
// other agent stays in the crowd and walks on, and one that comes back joins again.
TEST(NavAgentRemoval, LeavingInAnyOrderKeepsTheOthersWalking) {
  NavArena a;
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    // The agents start at x = -8, -5, -2, 1, 4 and 7; those from -5 to 4 have the wall in their
    // way and need a detour.
    agents.push_back(&a.spawn(Vec3(-8.0f + 3.0f * i, 0, -6)));
    agents.back()->setDestination(Vec3(-8.0f + 3.0f * i, 0, 6));
  }
  a.run(0.2f);
  ASSERT_EQ(a.nav.agentsInCrowd(), 6);

  agents[1]->setEnabled(false);
  agents[4]->setEnabled(false);
  a.world.step(kFrame);
  agents[5]->setEnabled(false); // the last, after the list has closed up
  agents[2]->setEnabled(false);
  agents[1]->setEnabled(true);
  a.world.step(kFrame);
  // Of six, 1 and 4 leave, then 5 and 2, and 1 returns, which leaves 0, 1 and 3.
  EXPECT_EQ(a.nav.agentsInCrowd(), 3);
  const bool onMesh[] = {true, true, false, true, false, false};
  for (size_t i = 0; i < agents.size(); ++i) EXPECT_EQ(agents[i]->isOnNavMesh(), onMesh[i]) << "agent " << i;

  const bool arrived = a.runUntil(
      [&] {
        // Agent 1 gets no new destination after coming back, so it must have kept its old one to
        // arrive.
        for (size_t i : {0u, 1u, 3u})
          if (flatDistance(agents[i]->transform().position(), agents[i]->destination()) > 0.3f) return false;
        return true;
      },
      20);
  EXPECT_TRUE(arrived);
}

} // namespace
} // namespace dr::test
