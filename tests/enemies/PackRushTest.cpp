// A badly hurt enemy sets the pack around it running: those of the run's list within the rush
// radius that can speed up and do not run yet. A frame's rushes share one snapshot of the list, so
// they are checked in a frame's tick as well as outside one, and against what changes between two
// rushes of one frame: a knock-back slide, a newcomer, a death.
#include "EnemyFixture.hpp"

#include "support/ScriptStep.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using Script = test::ScriptStep;

class PackRush : public EnemyFixture {
protected:
  static constexpr float kR = Enemy::kPackRushRadius;
  const dr::Vec3 kCentre{30, 0, 0}; // far from the player: nobody is in reach or turns to it

  // A walker standing at `offset` from the centre, emerged and listed unless `listed` is false.
  Enemy& walker(dr::Vec3 offset, bool canSpeedup = true, bool listed = true) {
    Enemy& e = spawn(1, 1, nullptr, kCentre + offset);
    e.agent->setEnabled(false); // the test places them
    e.canSpeedup = canSpeedup;
    if (listed) {
      world.step(kFrame);
      e.ShowEnd();
    }
    return e;
  }
  // Hurts `e` below half its health: it rushes.
  static void hurt(Enemy& e) { e.Hit(0.6f * e.maxHP, false); }
};

// Where the rush starts: between frames, or in a frame's tick like a projectile's strike.
class PackRushFromAnywhere : public PackRush, public ::testing::WithParamInterface<bool> {};

TEST_P(PackRushFromAnywhere, SetsRunningOnlyThoseCloseListedAliveAndAbleToSpeedUp) {
  const bool inFrame = GetParam();
  Script& script = world.createObject("Script").addComponent<Script>();
  Enemy& hurtOne = walker({0, 0, 0}, false);
  Enemy& close = walker({kR - 0.05f, 0, 0});
  Enemy& diagonal = walker({3, 0, 3.9f}); // 4.92 away
  Enemy& above = walker({0, 4, 3.5f});    // 5.32 away: the height counts
  Enemy& far = walker({0, 0, -kR - 0.05f});
  Enemy& cannot = walker({1, 0, 0}, false);
  Enemy& unlisted = walker({0, 0, 1}, true, false);
  Enemy& dead = walker({-1, 0, 0});
  dead.Kill();
  Enemy& mild = walker({0, 0, 2}); // hurt a little only: rushes nobody
  mild.canSpeedup = false;         // nor runs itself
  const auto rush = [&] {
    mild.Hit(0.3f * mild.maxHP, false);
    hurt(hurtOne);
  };
  if (inFrame) {
    script.action = rush;
    world.step(kFrame);
  } else {
    rush();
  }
  struct Want {
    const char* name;
    const Enemy& e;
    bool runs;
  };
  for (const Want& w : {Want{"close", close, true}, Want{"diagonal", diagonal, true}, Want{"above", above, false},
                        Want{"far", far, false}, Want{"cannot", cannot, false}, Want{"unlisted", unlisted, false},
                        Want{"dead", dead, false}, Want{"hurt one", hurtOne, false}, Want{"mild", mild, false}})
    EXPECT_EQ(w.e.run, w.runs) << w.name;
  EXPECT_EQ(close.agent->speed, close.maxSpeed) << "a runner takes its running speed";
}

INSTANTIATE_TEST_SUITE_P(Rush, PackRushFromAnywhere, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "InAFrame" : "BetweenFrames"); });

TEST_F(PackRush, LaterRushesOfAFrameSeeWhatChangedSinceItsFirst) {
  Script& first = world.createObject("First").addComponent<Script>(); // ticks before the enemies
  Enemy& early = walker({-40, 0, 0}, false);                          // rushes first, where nobody stands
  Enemy& late = walker({0, 0, 0}, false);                             // rushes after the enemies' ticks
  // Sliding back into the radius in its own tick, after the first rush: facing away from the centre.
  Enemy& sliding = walker({kR + 0.1f, 0, 0});
  sliding.transform().setForward(dr::Vec3(1, 0, 0));
  // Sliding out of it.
  Enemy& leaving = walker({-kR + 0.1f, 0, 0});
  leaving.transform().setForward(dr::Vec3(1, 0, 0));
  Enemy& dying = walker({0, 0, 2});
  Enemy& newcomer = walker({0, 0, -2}, true, false);
  Enemy& notYet = walker({2, 0, 0}, true, false);                       // joins after the last rush
  Script& second = world.createObject("Second").addComponent<Script>(); // ticks after them
  first.action = [&] {
    hurt(early);
    sliding.knockPower = leaving.knockPower = Enemy::kKnockPower;
    dying.Kill();
    newcomer.ShowEnd();
  };
  second.action = [&] {
    ASSERT_LT(glm::length(sliding.transform().position() - late.transform().position()), kR);
    ASSERT_GT(glm::length(leaving.transform().position() - late.transform().position()), kR);
    hurt(late);
    notYet.ShowEnd();
  };
  world.step(kFrame);
  EXPECT_TRUE(sliding.run);
  EXPECT_FALSE(leaving.run);
  EXPECT_FALSE(dying.run) << "a dead enemy has left the list";
  EXPECT_TRUE(newcomer.run) << "listed since the first rush";
  EXPECT_FALSE(notYet.run);
}

} // namespace
