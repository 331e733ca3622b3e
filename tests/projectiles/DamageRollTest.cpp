// The damage roll against hand-computed values: each factor alone and all of them together, the
// critical chance with the full-charge upgrade and the SMG's special, and when the rocket call
// draws a random number.
#include "projectiles/DamageRoll.hpp"
#include "ProjectileFixture.hpp"
#include "platform/core/Random.hpp"
#include "profile/SoundManager.hpp"
#include "projectiles/Strikes.hpp"

namespace {

// One row of the table. The defaults are neutral (factor 1, chance 0, upgrades off), so a row
// names just what it changes, in the order declared here, as designated initializers require. The
// expected damage and crit have no default and must be given.
struct RollCase {
  const char* name;
  float damage = 10, moreDamage = 1, critChange = 0, critDamage = 2;
  bool canLowHP = false, lowHP = false, extra1 = false, extra2 = false, distanceDamage = false, fullCrit = false,
       fullSpecial = false, smgSpecial = false;
  // Counts only together with distanceDamage: at 30 units without the upgrade the damage stays 15.
  float distance = 0;
  // May stay empty; a missing level reads as 0, so one extra bullet then divides by 1.3.
  std::vector<int32_t> powers = {};
  float expected;
  bool crit;
};

// Builds the 25 power levels with all but the given ones at 0: {{16, 10}} puts level 10 at index
// 16. The index is not checked, so it must lie from 0 to 24.
std::vector<int32_t> powersWith(std::initializer_list<std::pair<int, int32_t>> set) {
  std::vector<int32_t> p(25, 0);
  for (auto [i, v] : set) p[static_cast<size_t>(i)] = v;
  return p;
}

// The plain TEST_F cases below share this fixture for its run and player. They have no row, so
// they must not call GetParam().
class Roll : public test::Projectiles, public ::testing::WithParamInterface<RollCase> {};

TEST_P(Roll, MatchesTheHandComputedDamage) {
  const RollCase c = GetParam();
  // Every input of the roll is written, defaults too, so that nothing the fixture set up slips
  // into the expected value.
  gm->damage = c.damage;
  gm->moreDamage = c.moreDamage;
  gm->critChange = c.critChange;
  gm->critDamage = c.critDamage;
  gm->canLowHP = c.canLowHP;
  gm->lowHP = c.lowHP;
  gm->extraBullet1 = c.extra1;
  gm->extraBullet2 = c.extra2;
  gm->distanceDamage = c.distanceDamage;
  gm->fullCrit = c.fullCrit;
  gm->fullSpecial = c.fullSpecial;
  dr::Random rng(11);
  // Many draws: a chance of 0 or above 1 makes the outcome the same whatever the draw.
  for (int i = 0; i < 50; ++i) {
    const DamageRoll r = DamageRoll::Roll(*gm, c.powers, c.distance, c.smgSpecial, rng);
    // The tolerance is relative, a thousandth of the expected damage, so a row must expect more
    // than 0.
    ASSERT_NEAR(r.damage, c.expected, 1e-3f * c.expected);
    ASSERT_EQ(r.crit, c.crit);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Roll, ::testing::Values(
    // 10 x 1.5
    RollCase{.name = "Base", .moreDamage = 1.5f, .expected = 15, .crit = false},
    // x ((10 + 50) / 100 + 1)
    RollCase{.name = "LowHealth", .moreDamage = 1.5f, .canLowHP = true, .lowHP = true, .powers = powersWith({{16, 10}}), .expected = 24, .crit = false},
    RollCase{.name = "LowHealthUpgradeButNotLow", .moreDamage = 1.5f, .canLowHP = true, .powers = powersWith({{16, 10}}), .expected = 15, .crit = false},
    RollCase{.name = "LowButNoUpgrade", .moreDamage = 1.5f, .lowHP = true, .powers = powersWith({{16, 10}}), .expected = 15, .crit = false},
    // / ((30 - 10) / 100 + 1)
    RollCase{.name = "ExtraBulletOne", .moreDamage = 1.5f, .extra1 = true, .powers = powersWith({{0, 10}}), .expected = 12.5f, .crit = false},
    // / ((30 - 0) / 100 + 1)
    RollCase{.name = "ExtraBulletTwo", .moreDamage = 1.5f, .extra2 = true, .powers = powersWith({{0, 10}}), .expected = 15 / 1.3f, .crit = false},
    RollCase{.name = "BothExtraBullets", .moreDamage = 1.5f, .extra1 = true, .extra2 = true, .powers = powersWith({{0, 10}, {18, 5}}), .expected = 15 / 1.2f / 1.25f, .crit = false},
    // x (min(7.5 / 15, 1) x (10 + 50) / 100 + 1)
    RollCase{.name = "HalfDistance", .moreDamage = 1.5f, .distanceDamage = true, .distance = 7.5f, .powers = powersWith({{20, 10}}), .expected = 19.5f, .crit = false},
    RollCase{.name = "BeyondFullDistance", .moreDamage = 1.5f, .distanceDamage = true, .distance = 30, .powers = powersWith({{20, 10}}), .expected = 24, .crit = false},
    RollCase{.name = "DistanceWithoutUpgrade", .moreDamage = 1.5f, .distance = 30, .powers = powersWith({{20, 10}}), .expected = 15, .crit = false},
    // x 2.5
    RollCase{.name = "CertainCrit", .moreDamage = 1.5f, .critChange = 1.01f, .critDamage = 2.5f, .expected = 37.5f, .crit = true},
    // 0 + (80 + 25) / 100 > 1
    RollCase{.name = "FullChargeCrit", .fullCrit = true, .fullSpecial = true, .powers = powersWith({{23, 80}}), .expected = 20, .crit = true},
    RollCase{.name = "FullCritUpgradeButNotFull", .fullCrit = true, .powers = powersWith({{23, 80}}), .expected = 10, .crit = false},
    RollCase{.name = "FullButNoUpgrade", .fullSpecial = true, .powers = powersWith({{23, 80}}), .expected = 10, .crit = false},
    RollCase{.name = "SmgSpecial", .critDamage = 3, .smgSpecial = true, .expected = 30, .crit = true},
    // 20 x 1.5 / 1.3 x 2 x 2
    RollCase{.name = "Everything", .moreDamage = 2, .critChange = 1.01f, .critDamage = 2, .canLowHP = true, .lowHP = true, .extra1 = true, .distanceDamage = true, .distance = 15, .powers = powersWith({{20, 50}}), .expected = 20 * 1.5f / 1.3f * 2 * 2, .crit = true},
    // Missing power levels read as 0: / 1.3
    RollCase{.name = "NoPowers", .extra1 = true, .expected = 10 / 1.3f, .crit = false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Roll, TheCriticalChanceIsTheRunsChance) {
  gm->critChange = 0.3f;
  dr::Random rng(5);
  int crits = 0;
  constexpr int kRolls = 4000;
  for (int i = 0; i < kRolls; ++i) crits += DamageRoll::Roll(*gm, {}, 0, false, rng).crit ? 1 : 0;
  // About 1200 of the 4000 rolls should be critical, and 1080 to 1320 pass. The spread of such a
  // count is near 29, so the margin is about four times that, and the fixed seed gives the same
  // count on each run.
  EXPECT_NEAR(crits / static_cast<float>(kRolls), 0.3f, 0.03f);
}

// When the rocket call draws: only when the run can call rockets and no special makes it certain.
struct RocketCase {
  const char* name;
  bool canRocket;
  float chance;
  // Makes the call certain even without the upgrade and at chance 0, and is settled before any
  // number is drawn.
  bool launcherSpecial;
  bool calls;
  // Whether a random number is used up, which is separate from the outcome: a chance of 1 always
  // calls yet still draws, and so moves the sequence on for later rolls.
  bool draws;
};
class RocketRoll : public test::Projectiles, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(RocketRoll, CallsAndDrawsAsTheRunSays) {
  const RocketCase c = GetParam();
  gm->canRocket = c.canRocket;
  gm->rocketChance = c.chance;
  // Two generators with the same seed give the same numbers for as long as both have drawn equally
  // often.
  dr::Random rng(3), twin(3);
  EXPECT_EQ(DamageRoll::CallsRocket(*gm, c.launcherSpecial, rng), c.calls);
  // Repeats on the twin the single draw the call should have made. If the call drew more or fewer
  // numbers, the next values below would differ.
  if (c.draws) twin.value();
  EXPECT_EQ(rng.nextU64(), twin.nextU64()) << "the draws made";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RocketRoll, ::testing::Values(
    RocketCase{"NoUpgrade",                 false, 1, false, false, false},
    RocketCase{"CertainChance",             true,  1, false, true,  true},
    RocketCase{"NoChance",                  true,  0, false, false, true},
    RocketCase{"LauncherSpecial",           false, 0, true,  true,  false},
    RocketCase{"LauncherSpecialAndUpgrade", true,  0, true,  true,  false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Roll, TheDistanceIsFromThePlayerToTheHitPoint) {
  gm->distanceDamage = true;
  P->powers.assign(25, 0); // the bonus reaches (0 + 50) / 100 at 15 units
  player->transform().setPosition({0, 0, 0});
  // Placed 1 unit low so that the hit point is level with the player. Measured to the feet, the
  // distance would be about 9.06 and the damage about 13.018, outside the tolerance around 13.
  Enemy& e = enemy({0, -1, 9}); // its hitPoint at (0, 0, 9): 9 units, 0.6 of the full distance
  const DamageRoll r = strikes::Roll(app.world, *gm, P, e, true);
  EXPECT_NEAR(r.damage, 10 * (0.6f * 0.5f + 1), 1e-3f);
}

TEST_F(Roll, ACriticalHitPlaysTheCritSoundAndOnlyBulletsGetTheSmgSpecial) {
  // Gun 3 with the special active is what makes a bullet's hit a certain critical; the two rolls
  // below differ just in the last argument, which says whether a bullet struck.
  P->curGun = 3;
  player->special = true;
  Enemy& e = enemy({5, 0, 0});
  dr::AudioSource* crit = P->soundManager->crit.get();
  ASSERT_NE(crit, nullptr);
  // This roll must come first: once the critical roll has started the sound, its silence could no
  // longer be checked.
  EXPECT_FALSE(strikes::Roll(app.world, *gm, P, e, false).crit) << "the beam and the flames are not bullets";
  EXPECT_FALSE(crit->isPlaying());
  const DamageRoll r = strikes::Roll(app.world, *gm, P, e, true);
  EXPECT_TRUE(r.crit);
  // The base damage of 10 times the critical factor of 2; a special without the factor would leave
  // 10.
  EXPECT_FLOAT_EQ(r.damage, 20);
  EXPECT_TRUE(crit->isPlaying());
}

} // namespace
