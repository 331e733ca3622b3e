// Bullets, pellets and grenades: what one strike does, the piercing walk, the grenade's blast,
// the pellet's fire burst, the special's effects on bullets, the effects they leave and how long
// they and their effects live, and input that must not reach an enemy.
#include "ProjectileFixture.hpp"
#include "projectiles/Strikes.hpp"

#include <cmath>
#include <limits>

namespace {

using scenes::kLauncherRocketTemplate;
using scenes::kPistolBulletTemplate;
using scenes::kShotgunBulletTemplate;
using test::Projectiles;

// ---- One strike --------------------------------------------------------------------------------

struct SingleCase {
  const char* name;
  const char* templ;
  float secondLost; // what the enemy listed second loses
};
class SingleStrike : public Projectiles, public ::testing::WithParamInterface<SingleCase> {};

// Two enemies inside the bullet's reach: a plain bullet or a pellet strikes the first listed only;
// a grenade's blast takes both. Either way the bullet strikes once and is gone the next frame.
TEST_P(SingleStrike, ANonPiercingBulletStrikesOnceAndIsGoneTheNextFrame) {
  // Enemies are listed in the order they are made, so the order of these two calls decides which
  // one takes the strike.
  Enemy& first = enemy({0, 0, 0});
  // At 0.4 units it is inside the smallest reach in the table, 1, so a loss of 0 means the bullet
  // was already spent and not that the enemy stood too far away.
  Enemy& second = enemy({0.4f, 0, 0});
  PistolBullet& b = bullet(GetParam().templ, {0, 1, 0});
  // The reference tells whether the object still exists after the world drops it. After the second
  // frame b may no longer be touched, so only obj is asked then.
  const dr::Ref<dr::SceneObject> obj(&b.object());
  frames(1);
  EXPECT_FALSE(b.pierces());
  EXPECT_FLOAT_EQ(lost(first), 10);
  EXPECT_FLOAT_EQ(lost(second), GetParam().secondLost);
  EXPECT_FALSE(b.alive());
  EXPECT_TRUE(obj);
  frames(1);
  EXPECT_FALSE(obj) << "removed at its next frame tick";
  EXPECT_FLOAT_EQ(lost(first), 10);
}

INSTANTIATE_TEST_SUITE_P(Table, SingleStrike,
                         ::testing::Values(SingleCase{"Plain", kPistolBulletTemplate, 0},
                                           SingleCase{"Pellet", kShotgunBulletTemplate, 0},
                                           SingleCase{"Grenade", kLauncherRocketTemplate, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
  const char* name;
  const char* templ;
  // Distance from the bullet to a hitPoint below which it strikes. The test compares it with
  // strikeRange() and also places both enemies by it.
  float range;
};
class StrikeRange : public Projectiles, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(StrikeRange, ABulletStrikesStrictlyInsideItsRadius) {
  const float r = GetParam().range;
  // Listed first and exactly r from the bullet, as its hitPoint is at the bullet's height. If the
  // radius itself counted as inside, this enemy would use up the strike and the one at r - 0.01
  // would lose nothing, so both expectations would fail.
  Enemy& at = enemy({r, 0, 0});
  Enemy& inside = enemy({0, 0, -(r - 0.01f)});
  PistolBullet& b = bullet(GetParam().templ, {0, 1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(b.strikeRange(), r);
  EXPECT_FLOAT_EQ(lost(at), 0) << "exactly at the radius is out";
  EXPECT_FLOAT_EQ(lost(inside), 10);
}

// A grenade has no row here: its blast reaches 6 units, so it would hurt an enemy standing at the
// edge of its own strike range of 2.
INSTANTIATE_TEST_SUITE_P(Table, StrikeRange,
                         ::testing::Values(RangeCase{"Plain", kPistolBulletTemplate, 1},
                                           RangeCase{"Pellet", kShotgunBulletTemplate, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, ABulletOfAnotherTypeFliesTwoSecondsAndStrikesNothing) {
  Enemy& e = enemy({0, 0, 0});
  PistolBullet& b = bullet(kPistolBulletTemplate, {0, 1, 0});
  // Set before the first frame, so the whole flight runs with this type. Its strike range is 0 and
  // a distance must be below the range, so even the enemy whose hitPoint the bullet sits on is
  // spared.
  b.type = 3;
  const dr::Ref<dr::SceneObject> obj(&b.object());
  // 117 frames, then 6 more: the two checks stand on either side of the 120 frames that make two
  // seconds.
  seconds(1.95f);
  EXPECT_TRUE(obj);
  EXPECT_FLOAT_EQ(b.strikeRange(), 0);
  EXPECT_FLOAT_EQ(lost(e), 0);
  seconds(0.1f);
  EXPECT_FALSE(obj) << "no bullet outlives two seconds";
}

// ---- Piercing ----------------------------------------------------------------------------------

TEST_F(Projectiles, APiercingBulletStrikesEachEnemyOnItsPathOnce) {
  gm->pierceChance = 1;
  Enemy& a = enemy({3, 0, 0});
  Enemy& b = enemy({6, 0, 0});
  PistolBullet& shot = bullet(kPistolBulletTemplate, {0, 1, 0}, 6);
  // 114 frames at 0.1 units carry the bullet to x = 11.4, past both enemies, yet end before its
  // two seconds are over, so shot can still be read below.
  seconds(1.9f);
  EXPECT_TRUE(shot.pierces());
  EXPECT_TRUE(shot.alive());
  EXPECT_FLOAT_EQ(lost(a), 10);
  EXPECT_FLOAT_EQ(lost(b), 10);
  // The bullet spends about twenty frames inside each enemy's reach, yet each enemy leaves one
  // entry, which goes with the single loss of 10.
  EXPECT_EQ(shot.pEnemies.size(), 2u);
}

// The bullet, at 0.1 units a frame, enters the first enemy's reach at frame 1 and leaves it at
// frame 21; it enters the second's at frame 16. Listed after the first, the second waits until
// the bullet is out of the first; listed before, it is struck as soon as the bullet reaches it.
struct WalkCase {
  const char* name;
  bool secondListedFirst;
  // Frame, counted from 1, in which the second enemy first shows a loss.
  int struckAt;
};
class PiercingWalk : public Projectiles, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PiercingWalk, StopsAtAnEnemyTheBulletIsStillInside) {
  gm->pierceChance = 1;
  Enemy* first = nullptr;
  Enemy* second = nullptr;
  // Only the order of creation differs between the two cases; the places are the same. Making the
  // second enemy here puts it ahead of the first in the list.
  if (GetParam().secondListedFirst) second = &enemy({1.5f, 0, 0});
  first = &enemy({0, 0, 0});
  if (!second) second = &enemy({1.5f, 0, 0});
  // After frame n the bullet is at x = -1.05 + 0.1n: -0.95 at frame 1, 0.55 at frame 16 and 1.05
  // at frame 21. The odd 0.05 keeps it half a step away from each radius edge, so rounding cannot
  // move a strike to a neighbouring frame.
  bullet(kPistolBulletTemplate, {-1.05f, 1, 0}, 6);
  int struckAt = 0;
  // Forty frames take the bullet to x = 2.95, beyond the second enemy's reach, which ends at 2.5.
  // If no strike came by then, struckAt stays 0 and the comparison below fails.
  for (int frame = 1; frame <= 40 && !struckAt; ++frame) {
    frames(1);
    if (frame == 1) {
      EXPECT_FLOAT_EQ(lost(*first), 10);
    }
    if (lost(*second) > 0) struckAt = frame;
  }
  EXPECT_EQ(struckAt, GetParam().struckAt);
  EXPECT_FLOAT_EQ(lost(*first), 10);
  EXPECT_FLOAT_EQ(lost(*second), 10);
}

INSTANTIATE_TEST_SUITE_P(Table, PiercingWalk,
                         ::testing::Values(WalkCase{"SecondListedAfter", false, 21},
                                           WalkCase{"SecondListedBefore", true, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The grenade -------------------------------------------------------------------------------

struct BlastCase {
  const char* name;
  float bystander; // units from the bullet to the bystander's hitPoint
  float lost;
};
class GrenadeBlast : public Projectiles, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(GrenadeBlast, StrikesEveryHitPointWithinSixOnce) {
  Enemy& reached = enemy({0, 0, 0});
  Enemy& bystander = enemy({GetParam().bystander, 0, 0});
  PistolBullet& g = bullet(kLauncherRocketTemplate, {0, 1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(g.strikeRange(), 2);
  // This enemy sets the grenade off and also stands inside the blast, but it loses one roll of 10,
  // not two.
  EXPECT_FLOAT_EQ(lost(reached), 10);
  EXPECT_FLOAT_EQ(lost(bystander), GetParam().lost);
  EXPECT_TRUE(P->soundManager->explosion->isPlaying());
  EXPECT_EQ(made[scenes::kGrenadeBlastTemplate], 1);
  EXPECT_EQ(made[scenes::kBulletHitTemplate], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GrenadeBlast,
                         ::testing::Values(BlastCase{"Inside", 5.9f, 10}, BlastCase{"AtTheRadius", 6, 0},
                                           BlastCase{"Beyond", 6.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Strikes at x = -1.95 and x = 3.05: the bystander is within 6 of both, the far enemy only of the
// second; each strike calls its own rocket.
TEST_F(Projectiles, APiercingGrenadeBlastsAgainAtEachNewEnemy) {
  gm->pierceChance = 1;
  gm->canRocket = true;
  gm->rocketChance = 1;
  // A real rocket would land within the time run here and take 3 x 10 from each enemy within 7 of
  // it, which would hide the losses caused by the blasts.
  stubRockets(); // counted, but they strike nothing
  Enemy& near = enemy({0, 0, 0});
  Enemy& far = enemy({5, 0, 0});
  // At z = 3 it is never within the grenade's own range of 2, so it sets off no blast itself. It
  // is about 5.4 units from the first blast and 3.05 from the second, hence 20.
  Enemy& bystander = enemy({2.5f, 0, 3});
  bullet(kLauncherRocketTemplate, {-2.05f, 1, 0}, 6);
  seconds(1.5f);
  EXPECT_EQ(made[scenes::kGrenadeBlastTemplate], 2);
  EXPECT_EQ(made[scenes::kRocketTemplate], 2);
  EXPECT_FLOAT_EQ(lost(near), 20);
  EXPECT_FLOAT_EQ(lost(far), 10);
  EXPECT_FLOAT_EQ(lost(bystander), 20);
}

// ---- The fire burst ----------------------------------------------------------------------------

struct BurstCase {
  const char* name;
  int gun, skin;
  bool special;
  float share; // of first strikes that burst
};
class FireBurst : public Projectiles, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(FireBurst, BurstsAsTheGunTheSkinAndTheSpecialSay) {
  const BurstCase c = GetParam();
  P->curGun = c.gun;
  P->curSkin = c.skin;
  player->special = c.special;
  // All the pellets strike this one enemy in a single frame, for at least 6000 in total. With the
  // usual 1000 health it would die early and the remaining pellets would find nothing to strike.
  enemy({0, 0, 0}, 1e9f);
  constexpr int kPellets = 600;
  for (int i = 0; i < kPellets; ++i) bullet(kShotgunBulletTemplate, {0, 1, 0});
  frames(1);
  // The tolerance of 0.05 is 30 pellets of 600, so an expected share of 0.25 passes with 120 to
  // 180 bursts.
  EXPECT_NEAR(made[scenes::kFireBurstTemplate] / static_cast<float>(kPellets), c.share, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, FireBurst,
                         ::testing::Values(BurstCase{"ShotgunInSkin6", 2, 6, false, 0.25f},
                                           BurstCase{"ShotgunInAnotherSkin", 2, 1, false, 0},
                                           BurstCase{"Skin6WithAnotherGun", 1, 6, false, 0},
                                           BurstCase{"ShotgunSpecial", 2, 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The burst strikes every hitPoint within 4 of the pellet for the roll / 1.5, the struck enemy too.
TEST_F(Projectiles, TheBurstStrikesWithinFourForTwoThirdsOfTheRoll) {
  P->curGun = 2;
  player->special = true;
  Enemy& struck = enemy({0, 0, 0});
  // Outside the pellet's own range of 1.5, so whatever it loses comes from the burst alone.
  Enemy& inside = enemy({0, 0, 3.9f});
  Enemy& outside = enemy({0, 0, -4.1f});
  PistolBullet& pellet = bullet(kShotgunBulletTemplate, {0, 1, 0});
  frames(1);
  EXPECT_FALSE(pellet.burstPending());
  EXPECT_NEAR(lost(struck), 10 + 10 / 1.5f, 1e-4f);
  EXPECT_NEAR(lost(inside), 10 / 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(lost(outside), 0);
  ASSERT_EQ(live(scenes::kFireBurstTemplate), 1);
  for (auto& o : app.world.objects())
    if (o->name == scenes::kFireBurstTemplate) {
      // The effect may appear up to 0.5 away from the pellet on each axis. The damage is measured
      // from the pellet all the same: measured from the effect, the enemies at 3.9 and 4.1 could
      // change places.
      const dr::Vec3 d = o->transform().position() - dr::Vec3(0, 1, 0);
      EXPECT_LE(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 0.5f);
    }
}

// With the special a piercing pellet bursts at its first strike and never again.
TEST_F(Projectiles, APelletBurstsOnceAtMost) {
  P->curGun = 2;
  player->special = true;
  gm->pierceChance = 1;
  // The first strike comes near x = -1.35, more than 6 units from the second enemy, so that burst
  // of radius 4 cannot reach it. A loss of exactly 10 there and at the third enemy shows that
  // neither strike burst again.
  Enemy& a = enemy({0, 0, 0});
  Enemy& b = enemy({5, 0, 0});
  Enemy& c = enemy({10, 0, 0});
  bullet(kShotgunBulletTemplate, {-1.45f, 1, 0}, 6);
  seconds(2);
  EXPECT_EQ(made[scenes::kFireBurstTemplate], 1);
  EXPECT_NEAR(lost(a), 10 + 10 / 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(lost(b), 10);
  EXPECT_FLOAT_EQ(lost(c), 10);
}

// Without the special a piercing pellet that did not burst rolls again at each strike: through
// four enemies about 1 - 0.75^4 of them burst, none twice.
TEST_F(Projectiles, APiercingPelletRollsAgainUntilItBursts) {
  P->curGun = 2;
  P->curSkin = 6;
  gm->pierceChance = 1;
  // The enemies stand 3 apart, twice the pellet's range, so it leaves one before it has to strike
  // the next. Up to 150 strikes of 10 would exceed the usual 1000 health, hence the large figure.
  for (int i = 0; i < 4; ++i) enemy({3.0f * static_cast<float>(i), 0, 0}, 1e9f);
  constexpr int kPellets = 150;
  int burst = 0;
  // Pellets fly one at a time, so the rise in the running count belongs to this pellet. In 96
  // frames at speed 8 it goes from x = -1.45 to 11.35, past the last enemy's reach at 10.5, and
  // cannot add a strike to the next round.
  for (int i = 0; i < kPellets; ++i) {
    const int before = made[scenes::kFireBurstTemplate];
    bullet(kShotgunBulletTemplate, {-1.45f, 1, 0}, 8);
    seconds(1.6f);
    const int bursts = made[scenes::kFireBurstTemplate] - before;
    ASSERT_LE(bursts, 1) << "pellet " << i;
    burst += bursts;
  }
  // The expected share is about 0.684, some 103 of the 150 pellets, with 15 allowed either way.
  EXPECT_NEAR(burst / static_cast<float>(kPellets), 1 - std::pow(0.75f, 4), 0.1f);
}

// ---- The special on bullets --------------------------------------------------------------------

TEST_F(Projectiles, TheSmgSpecialMakesEveryBulletStrikeCritical) {
  P->curGun = 3;
  Enemy& e = enemy({0, 0, 0});
  bullet(kPistolBulletTemplate, {0, 1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(lost(e), 10);
  // Read after the plain strike, so that the rise of one below belongs to the special. The fixture
  // sets the critical chance to 0, which leaves the special as the only cause of the doubled 20.
  const float crits = P->curCritHits;
  player->special = true;
  bullet(kPistolBulletTemplate, {0, 1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(lost(e), 10 + 20);
  EXPECT_FLOAT_EQ(P->curCritHits, crits + 1);
}

TEST_F(Projectiles, TheLauncherSpecialCallsARocketAtEveryBulletStrike) {
  P->curGun = 6;
  gm->pierceChance = 1;
  enemy({0, 0, 0});
  enemy({4, 0, 0});
  bullet(kPistolBulletTemplate, {-1.05f, 1, 0}, 6);
  seconds(1.5f);
  EXPECT_EQ(made[scenes::kRocketTemplate], 0) << "no special, no rocket upgrade";
  player->special = true;
  // The first bullet is already at x = 7.95, beyond both enemies, so the rockets counted from here
  // on are called by this one: at frame 1 for the first enemy and later for the second.
  bullet(kPistolBulletTemplate, {-1.05f, 1, 0}, 6);
  frames(1);
  ASSERT_EQ(made[scenes::kRocketTemplate], 1);
  seconds(1.5f);
  EXPECT_EQ(made[scenes::kRocketTemplate], 2);
}

TEST_F(Projectiles, ARocketIsCalledAboveTheStruckHitPointAndFliesOntoIt) {
  gm->canRocket = true;
  gm->rocketChance = 1;
  enemy({3, 0, -2});
  bullet(kPistolBulletTemplate, {3, 1, -2});
  frames(1);
  ASSERT_EQ(made[scenes::kRocketTemplate], 1);
  dr::SceneObject* rocket = nullptr;
  for (auto& o : app.world.objects())
    if (o->name == scenes::kRocketTemplate) rocket = o.get();
  ASSERT_NE(rocket, nullptr);
  // The struck hitPoint is (3, 1, -2), so the rocket starts at (-7.1, 18.11, -2). It is called
  // during the bullet's frame and still stands there when that frame ends; its first move comes in
  // the next one.
  const dr::Vec3 start(3 - 10.1f, 1 + 17.11f, -2);
  EXPECT_NEAR(glm::length(rocket->transform().position() - start), 0, 1e-4f);
  frames(1);
  const dr::Vec3 flight = glm::normalize(dr::Vec3(10.1f, -17.11f, 0));
  // At 40 units a second one frame covers about 0.67 units along the line from the start to the
  // hitPoint.
  EXPECT_NEAR(glm::length(rocket->transform().position() - (start + flight * (40 * kFrame))), 0, 1e-3f);
}

// ---- Effects and their lives -------------------------------------------------------------------

struct EffectCase {
  const char* name;
  const char* templ;
  const char* effect;
  float life;  // seconds
  // The bullets here stand still and head along +x, so this is simply the effect's x.
  float ahead; // units ahead of the bullet along its flight
};
class HitEffect : public Projectiles, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(HitEffect, SitsWhereTheBulletStruckAndGoesOnTime) {
  const EffectCase c = GetParam();
  enemy({0, 0, 0});
  bullet(c.templ, {0, 1, 0});
  frames(1);
  ASSERT_EQ(shown(c.effect), 1);
  for (auto& o : app.world.objects())
    if (o->name == c.effect) {
      EXPECT_NEAR(glm::length(o->transform().position() - dr::Vec3(c.ahead, 1, 0)), 0, 1e-4f);
    }
  // The checks fall three frames before and three frames after the end of the life: for 0.2
  // seconds, 9 and 15 frames around 12. They use shown() because a pooled effect is hidden when it
  // ends and may stay in the world.
  seconds(c.life - 0.05f);
  EXPECT_EQ(shown(c.effect), 1);
  seconds(0.1f);
  EXPECT_EQ(shown(c.effect), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitEffect,
    ::testing::Values(EffectCase{"Bullet", kPistolBulletTemplate, scenes::kBulletHitTemplate, 0.2f, 0},
                      EffectCase{"Pellet", kShotgunBulletTemplate, scenes::kBulletHitTemplate, 0.2f, 0},
                      EffectCase{"Grenade", kLauncherRocketTemplate, scenes::kGrenadeBlastTemplate, 0.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, APelletsFireBurstGoesAfterHalfASecond) {
  P->curGun = 2;
  player->special = true;
  enemy({0, 0, 0});
  bullet(kShotgunBulletTemplate, {0, 1, 0});
  frames(1);
  seconds(0.45f);
  // live() also counts hidden objects, so the 0 below means the burst has left the world and is
  // not merely hidden.
  EXPECT_EQ(live(scenes::kFireBurstTemplate), 1);
  seconds(0.1f);
  EXPECT_EQ(live(scenes::kFireBurstTemplate), 0);
}

// ---- Input that must not reach an enemy --------------------------------------------------------

TEST_F(Projectiles, AnEnemyRemovedThisFrameIsNotStruck) {
  gm->canRocket = true;
  gm->rocketChance = 1;
  // Listed first and right at the bullet, so it would take the strike if its removal were not
  // noticed. With a rocket certain at each strike, the count of one below also shows that only one
  // enemy was struck.
  Enemy& gone = enemy({0, 0, 0});
  Enemy& next = enemy({0.5f, 0, 0});
  app.world.remove(gone.object());
  PistolBullet& b = bullet(kPistolBulletTemplate, {0, 1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(lost(next), 10) << "the strike passes to the next listed enemy";
  EXPECT_EQ(made[scenes::kRocketTemplate], 1);
  EXPECT_FALSE(b.alive());
}

TEST_F(Projectiles, ADamageThatIsNotANumberNeverReachesAnEnemy) {
  gm->damage = std::numeric_limits<float>::quiet_NaN();
  // A chance above 1 would make the strike critical without fail, so the unchanged counter shows
  // that the bad damage is dropped before a critical hit is counted.
  gm->critChange = 2;
  Enemy& e = enemy({0, 0, 0});
  const float crits = P->curCritHits;
  bullet(kLauncherRocketTemplate, {0, 1, 0});
  frames(1);
  // NaN equals nothing, itself included, so this fails if the health itself became NaN.
  EXPECT_FLOAT_EQ(e.curHP, e.maxHP);
  EXPECT_FLOAT_EQ(P->curCritHits, crits);
}

struct AwayCase {
  const char* name;
  dr::Vec3 at;
  float speed;
};
class LeavesPlay : public Projectiles, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LeavesPlay, ABulletOutOfPlayIsRemovedAndStrikesNothing) {
  Enemy& e = enemy({0, 0, 0});
  PistolBullet& b = bullet(kPistolBulletTemplate, GetParam().at, GetParam().speed);
  const dr::Ref<dr::SceneObject> obj(&b.object());
  frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FLOAT_EQ(lost(e), 0);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The first case moves 0.1 in its one frame, from 249.95 to 250.05. The second starts 0.5 from the
// hitPoint, within reach, so a strike tested from the starting place would show as a loss. The
// third has a position for which every ordered comparison with a bound is false.
INSTANTIATE_TEST_SUITE_P(Table, LeavesPlay,
                         ::testing::Values(AwayCase{"OffTheMap", {249.95f, 1, 0}, 6},
                                           AwayCase{"EndlessSpeed", {-0.5f, 1, 0}, kInf},
                                           AwayCase{"NotAPosition", {kNaN, 1, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
