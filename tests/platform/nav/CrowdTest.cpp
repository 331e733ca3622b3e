// Agents together: keeping apart, a horde sharing one search toward a common goal, and the
// crowd's capacity.
#include "NavFixture.hpp"

#include <algorithm>
#include <vector>

namespace dr::test {
namespace {

TEST(Crowd, AgentsWalkingHeadOnKeepApart) {
  NavArena a;
  NavAgent& east = a.spawn(Vec3(-8, 0, -6), "east");
  NavAgent& west = a.spawn(Vec3(8, 0, -6), "west");
  east.setDestination(Vec3(8, 0, -6));
  west.setDestination(Vec3(-8, 0, -6));
  float closest = 100;
  const bool swapped = a.runUntil(
      [&] {
        return flatDistance(east.transform().position(), Vec3(8, 0, -6)) < 0.5f &&
               flatDistance(west.transform().position(), Vec3(-8, 0, -6)) < 0.5f;
      },
      20, [&] { closest = std::min(closest, flatDistance(east.transform().position(), west.transform().position())); });
  EXPECT_TRUE(swapped);
  EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 pass each other rather than through each other";
}

// A horde chasing one target: every agent re-paths to the target's current place now and then,
// as enemies do. The shared field serves them, so none waits in the crowd's path queue, and all
// of them get round the wall, however few of them steer with the finer avoidance.
class CrowdHorde : public ::testing::TestWithParam<int> {};

TEST_P(CrowdHorde, ChasingOneTargetSharesItsSearch) {
  NavArena a;
  a.nav.nearAvoidanceMax = GetParam();
  std::vector<NavAgent*> horde;
  for (int i = 0; i < 40; ++i) {
    NavAgent& agent = a.spawn(Vec3(-9 + (i % 10) * 2.0f, 0, -9 + (i / 10) * 1.5f));
    agent.speed = 4;
    horde.push_back(&agent);
  }
  Vec3 target(0, 0, 7);
  int worstWaiting = 0;
  bool crossed = false;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    target.x = 4.0f * std::sin(frame * kFrame * 0.5f); // the target strolls along the north side
    for (size_t i = 0; i < horde.size(); ++i)
      if ((frame + static_cast<int>(i) * 7) % (30 + static_cast<int>(i) % 20) == 0) horde[i]->setDestination(target);
    a.world.step(kFrame);
    worstWaiting = std::max(worstWaiting, a.nav.agentsWaiting());
    for (NavAgent* agent : horde) crossed = crossed || insideWall(agent->transform().position());
  }
  EXPECT_GE(a.nav.sharedFieldsMade(), 1);
  EXPECT_LE(worstWaiting, 2) << "only the first few requests of a new goal go through the queue";
  EXPECT_FALSE(crossed);
  int near = 0;
  for (NavAgent* agent : horde) near += flatDistance(agent->transform().position(), target) < 6.0f;
  EXPECT_GE(near, 36) << "the horde has gathered at the target";
}
// The default (more than the horde), a few, none.
INSTANTIATE_TEST_SUITE_P(FineAvoidanceFor, CrowdHorde, ::testing::Values(64, 5, 0));

// Same start, same requests: the same walk, to the last bit. Replays and the bot rely on it.
TEST(Crowd, AReplayWalksTheSameWay) {
  auto play = [] {
    NavArena a;
    std::vector<NavAgent*> horde;
    for (int i = 0; i < 30; ++i) horde.push_back(&a.spawn(Vec3(-9 + (i % 10) * 2.0f, 0, -9 + (i / 10) * 1.5f)));
    std::vector<float> trace;
    for (int frame = 0; frame < 240; ++frame) {
      const Vec3 target(3.0f * std::sin(frame * 0.02f), 0, 7);
      for (size_t i = 0; i < horde.size(); ++i)
        if ((frame + static_cast<int>(i)) % 35 == 0) horde[i]->setDestination(target);
      a.world.step(kFrame);
    }
    for (NavAgent* agent : horde) {
      const Vec3 p = agent->transform().position();
      trace.insert(trace.end(), {p.x, p.y, p.z});
    }
    return trace;
  };
  EXPECT_EQ(play(), play());
}

// Dropped on one spot, a pile of agents pushes itself apart until next to none overlaps: each
// must see the few that are really nearest, however many stand about.
TEST(Crowd, APileOnOneSpotSpreadsOut) {
  NavArena a;
  std::vector<NavAgent*> pile;
  for (int i = 0; i < 80; ++i) pile.push_back(&a.spawn(Vec3(-5 + 0.01f * (i % 9), 0, -5 + 0.01f * (i / 9))));
  a.run(3.0f);
  int overlapping = 0;
  for (NavAgent* p : pile) {
    float nearest = 100;
    for (NavAgent* q : pile)
      if (p != q) nearest = std::min(nearest, flatDistance(p->transform().position(), q->transform().position()));
    overlapping += nearest < 0.5f; // closer than one radius: deep in each other
  }
  EXPECT_LE(overlapping, 8);
}

// Two standing agents clear of each other until they grow: in the very update they grow, the
// larger size parts them, though neither searches for its neighbours again in every update.
TEST(Crowd, AgentsThatGrowArePartedInTheSameUpdate) {
  NavArena a;
  NavAgent& left = a.spawn(Vec3(-4.6f, 0, -5));
  NavAgent& right = a.spawn(Vec3(-3.4f, 0, -5));
  a.run(1.0f);
  ASSERT_NEAR(flatDistance(left.transform().position(), right.transform().position()), 1.2f, 0.05f);
  left.radius = right.radius = 1.0f;
  a.world.step(kFrame);
  EXPECT_GT(flatDistance(left.transform().position(), right.transform().position()), 1.93f);
}

// Agents with destinations of their own (no shared field serves them) each get a search of
// their own, within a few frames, and walk round the wall to where they asked to go.
TEST(Crowd, SeparateDestinationsAreAllServed) {
  NavArena a;
  a.nav.sharedPaths = false;
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 40; ++i) agents.push_back(&a.spawn(Vec3(-9 + (i % 10) * 2.0f, 0, -9 + (i / 10) * 1.5f)));
  a.world.step(kFrame); // all in the crowd
  for (size_t i = 0; i < agents.size(); ++i)
    agents[i]->setDestination(Vec3(-8.1f + (i % 10) * 1.8f, 0, 2.5f + (i / 10) * 2.0f)); // north of the wall
  a.run(0.1f);
  EXPECT_EQ(a.nav.agentsWaiting(), 0);
  for (NavAgent* agent : agents) EXPECT_TRUE(agent->hasPath());
  const bool arrived = a.runUntil(
      [&] {
        for (NavAgent* agent : agents)
          if (flatDistance(agent->transform().position(), agent->destination()) > 0.6f) return false;
        return true;
      },
      30);
  EXPECT_TRUE(arrived);
}

// A horde on a raised floor presses against its far edge, chasing a goal beyond it: each agent
// walks at that floor's height all the way, and the pushes of the crowd never put one off it.
TEST(Crowd, AHordeOnARaisedFloorKeepsItsHeightAndItsEdge) {
  NavArena a(false);
  NavBuildInput in = arenaInput();
  in.grounds.push_back({Vec3(0, 1.5f, 30), Vec2(10, 10), 0}); // x and z in [-5, 5] and [25, 35]
  ASSERT_TRUE(a.nav.build(in));
  std::vector<NavAgent*> horde;
  for (int i = 0; i < 30; ++i) horde.push_back(&a.spawn(Vec3(-4 + (i % 6) * 1.2f, 1.5f, 26 + (i / 6) * 1.2f)));
  a.world.step(kFrame);
  const float floor = horde[0]->transform().position().y;
  ASSERT_NEAR(floor, 1.5f, 0.3f);
  for (NavAgent* agent : horde) agent->setDestination(Vec3(20, 1.5f, 30)); // east, off the floor
  float lowest = floor, highest = floor, farthest = 0;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    a.world.step(kFrame);
    for (NavAgent* agent : horde) {
      const Vec3 p = agent->transform().position();
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
      farthest = std::max({farthest, p.x, std::abs(p.z - 30)});
    }
  }
  EXPECT_NEAR(lowest, floor, 1e-3f);
  EXPECT_NEAR(highest, floor, 1e-3f);
  EXPECT_LE(farthest, 5 - 0.5f + 0.3f) << "no agent is pushed past the floor's edge";
  int atEdge = 0;
  for (NavAgent* agent : horde) atEdge += agent->transform().position().x > 2.0f;
  EXPECT_GE(atEdge, 10) << "the horde has pressed up to the edge";
}

TEST(Crowd, AFullCrowdAdmitsNewcomersWhenSomeoneLeaves) {
  NavArena a(false);
  NavBuildInput in = arenaInput();
  in.settings.maxAgents = 3;
  ASSERT_TRUE(a.nav.build(in));
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 4; ++i) agents.push_back(&a.spawn(Vec3(-8.0f + i * 2, 0, -6)));
  a.world.step(kFrame);
  EXPECT_EQ(a.nav.agentsInCrowd(), 3);
  EXPECT_FALSE(agents[3]->isOnNavMesh());

  a.world.remove(agents[0]->object());
  a.world.step(kFrame); // the removal happens at the end of this frame
  a.world.step(kFrame); // and the newcomer joins at the next navigation step
  EXPECT_EQ(a.nav.agentsInCrowd(), 3);
  EXPECT_TRUE(agents[3]->isOnNavMesh());
}

TEST(Crowd, TheDefaultCrowdHoldsFifteenHundredAgents) {
  NavArena a;
  for (int i = 0; i < 1500; ++i) a.spawn(Vec3(-9.5f + (i % 40) * 0.48f, 0, -9.5f + (i / 40) * 0.5f));
  a.world.step(kFrame);
  EXPECT_EQ(a.nav.agentsInCrowd(), 1500);
}

} // namespace
} // namespace dr::test
