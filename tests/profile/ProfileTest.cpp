// The profile's first-run values, its single life across scene loads and the level curve.
#include "ProfileFixture.hpp"
#include "platform/services/LocalAdMediation.hpp"
#include "platform/services/LocalSocialPlatform.hpp"
#include "profile/ShowChallenge.hpp"
#include "scenes/ProfilePreset.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

int profileCount(dr::World& w) {
  int n = 0;
  for (auto& o : w.objects())
    if (o->getComponent<Main>() && !o->pendingRemoval()) ++n;
  return n;
}

TEST(Profile, NewProfileHasTheFirstRunValues) {
  test::TempDir dir;
  test::App app(true, dir.path);
  Main& m = app.boot();
  const scenes::ProfilePreset preset;
  EXPECT_FLOAT_EQ(m.maxXP, 100);
  EXPECT_EQ(m.curQuality, 2);
  EXPECT_TRUE(m.firstTime);
  EXPECT_EQ(m.curLV, 0);
  EXPECT_EQ(m.curGun, 1);
  EXPECT_EQ(m.curSkin, 1);
  const bool skins[] = {m.skin1Unlocked, m.skin2Unlocked,  m.skin3Unlocked, m.skin4Unlocked,
                        m.skin5Unlocked, m.skin6Unlocked,  m.skin7Unlocked, m.skin8Unlocked,
                        m.skin9Unlocked, m.skin10Unlocked, m.skin11Unlocked};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(skins[i], i == 0) << "skin " << i + 1;
  EXPECT_EQ(m.powers, std::vector<int32_t>(25, 0));
  ASSERT_EQ(m.weapons.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(m.weapons[i], preset.weapons[i]) << "gun " << i + 1;
  EXPECT_TRUE(m.weapons[0].unlocked);
  EXPECT_FLOAT_EQ(m.maxZombies, 50);
  EXPECT_FLOAT_EQ(m.maxWeaponUpg, 5);
  EXPECT_EQ(app.world.time().targetFrameRate, 60);
}

TEST(Profile, PresetGunsAreSound) {
  // Every gun must be usable and worth upgrading: positive values, first level 1, only gun 1 open.
  const scenes::ProfilePreset preset;
  for (size_t i = 0; i < preset.weapons.size(); ++i) {
    const Weapon& w = preset.weapons[i];
    EXPECT_EQ(w.unlocked, i == 0) << "gun " << i + 1;
    EXPECT_GE(w.upgrade, 1);
    EXPECT_GT(w.damage, 0);
    EXPECT_GT(w.fireRate, 0);
    EXPECT_GT(w.range, 0);
    EXPECT_GT(w.price, 0);
  }
  for (float t : preset.firstTargets) EXPECT_GT(t, 0);
}

TEST(Profile, ThePresetsSoundFlagsReachTheProfileAsTheyAre) {
  for (const bool music : {true, false}) {
    dr::World world(1);
    world.addSystem<dr::AppStorage>();
    world.addSystem<dr::Services>();
    scenes::ProfilePreset preset;
    preset.isMusic = music;
    preset.isSound = !music;
    Main& m = scenes::buildProfileObject(world, preset);
    EXPECT_EQ(m.isMusic, music);
    EXPECT_EQ(m.isSound, !music);
  }
}

TEST(Profile, ALaterCopyRemovesItselfAndTheFirstSurvives) {
  test::App app;
  Main& first = app.boot();
  first.coins = 321;
  app.frames(2);
  app.world.scenes().load("Level1"); // brings its own profile object
  app.frames(2);
  EXPECT_EQ(profileCount(app.world), 1);
  ASSERT_TRUE(Main::instance);
  EXPECT_EQ(Main::instance.get(), &first);
  EXPECT_EQ(Main::instance->coins, 321);
  // The copy started nothing: one social start-up, one ad start-up.
  auto& social = dynamic_cast<dr::LocalSocialPlatform&>(app.services().social());
  auto& ads = dynamic_cast<dr::LocalAdMediation&>(app.services().ads());
  EXPECT_EQ(social.initCalls, 1);
  EXPECT_EQ(ads.initializeCalls, 1);
  // The pop-up travelled with the profile.
  ASSERT_TRUE(first.showChallenge);
}

TEST(Profile, InstanceClearsWhenTheObjectGoes) {
  test::App app;
  Main& m = app.boot();
  app.world.remove(m.object());
  app.frames(1);
  EXPECT_FALSE(Main::instance);
}

// Level-ups: the gun unlock rule and the 1.15 curve.
struct LevelCase {
  int fromLevel;
  std::vector<int> unlockedBefore; // guns (ids) already open besides gun 1
  int expectUnlocked;              // gun id opened by this level-up, 0 for none
};

class LevelUp : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelUp, UnlocksAtMostTheLowestReachedLockedGun) {
  const LevelCase& c = GetParam();
  test::App app;
  Main& m = app.boot();
  m.curLV = c.fromLevel;
  m.skillPoints = 2;
  m.curXP = 37;
  for (int g : c.unlockedBefore) m.weapons[static_cast<size_t>(g - 1)].unlocked = true;
  auto before = m.weapons;
  m.LevelUp();
  EXPECT_EQ(m.curLV, c.fromLevel + 1);
  EXPECT_EQ(m.skillPoints, 3);
  EXPECT_FLOAT_EQ(m.curXP, 0);
  EXPECT_NEAR(m.maxXP, 100 * std::pow(1.15, c.fromLevel + 1), 1e-5 * m.maxXP);
  for (int g = 1; g <= 6; ++g) {
    bool expected = before[static_cast<size_t>(g - 1)].unlocked || g == c.expectUnlocked;
    EXPECT_EQ(m.weapons[static_cast<size_t>(g - 1)].unlocked, expected) << "gun " << g;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelUp,
                         ::testing::Values(LevelCase{0, {}, 0},            // level 1: nothing yet
                                           LevelCase{2, {}, 0},            // level 3: still nothing
                                           LevelCase{3, {}, 2},            // level 4: Shotgun
                                           LevelCase{7, {}, 2},            // level 8, Shotgun locked: Shotgun, not SMG
                                           LevelCase{7, {2}, 3},           // level 8: SMG
                                           LevelCase{11, {2, 3}, 4},       // level 12: Sniper
                                           LevelCase{14, {2, 3, 4}, 5},    // level 15: Flamethrower
                                           LevelCase{18, {2, 3, 4, 5}, 0}, // level 19: nothing
                                           LevelCase{19, {2, 3, 4, 5}, 6}, // level 20: Launcher
                                           LevelCase{19, {2, 4}, 3},       // gaps fill from the lowest
                                           LevelCase{25, {2, 3, 4, 5, 6}, 0}) // all open
);

// Each gun opens at its level and not one level before, the guns below it being open.
TEST(Profile, EachGunUnlocksExactlyAtItsLevel) {
  struct Row {
    int gun, level;
  };
  const Row rows[] = {{2, 4}, {3, 8}, {4, 12}, {5, 15}, {6, 20}};
  for (const Row& r : rows)
    for (const int reached : {r.level - 1, r.level}) {
      test::App app;
      Main& m = app.boot();
      for (int g = 2; g < r.gun; ++g) m.weapons[static_cast<size_t>(g - 1)].unlocked = true;
      m.curLV = reached - 1;
      m.LevelUp();
      EXPECT_EQ(m.weapons[static_cast<size_t>(r.gun - 1)].unlocked, reached == r.level)
          << "gun " << r.gun << " at level " << reached;
    }
}

TEST(Profile, LevelCurveValues) {
  test::App app;
  Main& m = app.boot();
  m.LevelUp();
  EXPECT_FLOAT_EQ(m.maxXP, 115);
  m.LevelUp();
  EXPECT_NEAR(m.maxXP, 132.25f, 1e-3);
}

} // namespace
