// The six gun controllers as the level builds them, each driving a recorder of the operations its
// firing clips call: shots per second at "fireRate" 1 and 2 (the shop's seconds between shots),
// "fire" flicked off and on never beating the cycle, the Pistols' second pistol only with "dual"
// or "special", and the flame's StartFlame / HideFlameCol pairs with one StopFlame at the end.
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "scenes/LevelPlayer.hpp"
#include "scenes/PlayerTable.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts every operation a gun's clips can call.
class Recorder : public dr::Component {
public:
  std::map<std::string, int> calls;
  std::vector<std::string> order;

protected:
  void awake() override {
    for (const char* op : {"RightPistolFire", "LeftPistolFire", "ShotgunFire", "SmgFire", "SniperFire", "LauncherFire",
                           "StartFlame", "HideFlameCol", "StopFlame"})
      registerOp(op, [this, name = std::string(op)] {
        ++calls[name];
        order.push_back(name);
      });
  }
};

class GunController : public ::testing::Test {
protected:
  dr::World world{5};
  dr::Animator* gun = nullptr;
  Recorder* rec = nullptr;

  void build(int id) {
    dr::SceneObject& o = world.createObject("Gun");
    rec = &o.addComponent<Recorder>();
    gun = &o.addComponent<dr::Animator>(scenes::gunController(id));
  }
  void seconds(float s) {
    const int n = static_cast<int>(s / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  int count(const char* op) const { return rec->calls.count(op) ? rec->calls.at(op) : 0; }
};

struct RateCase {
  int gun;
  const char* shot; // the operation that makes one shot
};

class FireRates : public GunController, public ::testing::WithParamInterface<RateCase> {};

// The first shot comes as the gun starts firing, then one per cycle; "fireRate" speeds it up.
TEST_P(FireRates, OneShotPerShopIntervalAtRateOneAndTwiceAsManyAtTwo) {
  const RateCase& c = GetParam();
  const float interval = scenes::ProfilePreset{}.weapons[static_cast<size_t>(c.gun - 1)].fireRate;
  build(c.gun);
  gun->setBool("fire", true);
  const float span = 6;
  seconds(span);
  const int atOne = count(c.shot);
  EXPECT_NEAR(atOne, 1 + span / interval, 1.01) << "at fireRate 1";
  gun->setFloat("fireRate", 2);
  seconds(span);
  EXPECT_NEAR(count(c.shot) - atOne, 2 * span / interval, 1.01) << "at fireRate 2";
}

INSTANTIATE_TEST_SUITE_P(Guns, FireRates,
                         ::testing::Values(RateCase{1, "RightPistolFire"}, RateCase{2, "ShotgunFire"},
                                           RateCase{3, "SmgFire"}, RateCase{4, "SniperFire"}, RateCase{5, "StartFlame"},
                                           RateCase{6, "LauncherFire"}),
                         [](const auto& info) { return "Gun" + std::to_string(info.param.gun); });

// A target that flickers in and out of reach every frame must not fire faster than the gun can.
TEST_P(FireRates, FlickeringFireNeverBeatsTheCycle) {
  const RateCase& c = GetParam();
  const float interval = scenes::ProfilePreset{}.weapons[static_cast<size_t>(c.gun - 1)].fireRate;
  build(c.gun);
  const float span = 6;
  const int n = static_cast<int>(span / kFrame);
  for (int i = 0; i < n; ++i) {
    gun->setBool("fire", i % 2 == 0);
    world.step(kFrame);
  }
  EXPECT_LE(count(c.shot), 1 + span / interval + 0.01f);
  EXPECT_GE(count(c.shot), 1) << "it still fires";
}

// ---- Pistols -------------------------------------------------------------------------------------

struct PistolCase {
  const char* name;
  bool dual, special;
  bool leftFires;
};

class Pistols : public GunController, public ::testing::WithParamInterface<PistolCase> {};

TEST_P(Pistols, TheLeftPistolFiresOnlyWithDualOrSpecial) {
  const PistolCase& c = GetParam();
  build(1);
  gun->setBool("dual", c.dual);
  gun->setBool("special", c.special);
  gun->setBool("fire", true);
  seconds(3);
  const int right = count("RightPistolFire"), left = count("LeftPistolFire");
  EXPECT_NEAR(right, 1 + 3 / scenes::gunTuning(1).cycle(), 1.01);
  if (c.leftFires)
    EXPECT_NEAR(left, right, 1) << "the pistols take turns";
  else
    EXPECT_EQ(left, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Pistols,
                         ::testing::Values(PistolCase{"Single", false, false, false},
                                           PistolCase{"Dual", true, false, true},
                                           PistolCase{"Special", false, true, true},
                                           PistolCase{"Both", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The special starting and ending mid-fire switches the second pistol on and off without ever
// firing the right one twice within a cycle.
TEST_F(GunController, TheSpecialSwitchesTheSecondPistolMidFire) {
  build(1);
  gun->setBool("fire", true);
  seconds(1.2f);
  EXPECT_EQ(count("LeftPistolFire"), 0);
  gun->setBool("special", true);
  seconds(2);
  const int during = count("LeftPistolFire");
  EXPECT_GE(during, 3);
  gun->setBool("special", false);
  seconds(2);
  EXPECT_LE(count("LeftPistolFire") - during, 1) << "at most the cycle under way";
  EXPECT_NEAR(count("RightPistolFire"), 1 + 5.2f / scenes::gunTuning(1).cycle(), 1.01);
}

// ---- Flame ---------------------------------------------------------------------------------------

TEST_F(GunController, TheFlamePulsesWhileFiringAndGoesOutOnceWhenFiringEnds) {
  build(5);
  gun->setBool("fire", true);
  seconds(1);
  gun->setBool("fire", false);
  seconds(0.5f);
  ASSERT_FALSE(rec->order.empty());
  EXPECT_EQ(rec->order.front(), "StartFlame");
  EXPECT_EQ(rec->order.back(), "StopFlame");
  EXPECT_EQ(count("StopFlame"), 1);
  for (size_t i = 0; i + 1 < rec->order.size(); ++i) // StartFlame and HideFlameCol in turn
    EXPECT_EQ(rec->order[i], i % 2 == 0 ? "StartFlame" : "HideFlameCol") << "call " << i;
  EXPECT_NEAR(count("StartFlame"), 1 + 1 / scenes::gunTuning(5).cycle(), 1.01);
}

} // namespace
