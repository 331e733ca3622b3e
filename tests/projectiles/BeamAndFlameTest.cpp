// The sniper's beam and the flame volumes: the beam strikes nothing while it grows and each enemy
// in its volume once from full width on, reaches the gun's range, is twice as wide in skin 7 and
// removes itself; a flame strikes what enters it each time it is enabled, and only enemies.
#include "ProjectileFixture.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "projectiles/FlameTrigger.hpp"
#include "projectiles/SniperBullet.hpp"

namespace {

using test::Projectiles;

// Gun 4's range is set at index 3: guns count from 1 and the weapons array from 0. BeamReach
// relies on this 16 for the length it expects.
class Beam : public Projectiles {
protected:
  void SetUp() override {
    Projectiles::SetUp();
    P->curGun = 4;
    P->weapons[3].range = 16;
  }
  // A beam from (0, 1, 0) along +z.
  SniperBullet& fire() { return *shoot(scenes::kSniperBulletTemplate, {0, 1, 0}, 0).getComponent<SniperBullet>(); }
  // The width at this moment, which grows and later fades, unlike fullWidth(), the size at which
  // the beam begins to strike.
  float width(const SniperBullet& s) const { return s.laser->widthMultiplier; }
};

TEST_F(Beam, StrikesNothingWhileGrowingAndOnceAtFullWidth) {
  Enemy& e = enemy({0, 0, 8});
  SniperBullet& beam = fire();
  // The beam removes itself while the test runs, so the loops ask this reference, which turns
  // empty with the object, before they touch the plain reference to the component.
  const dr::Ref<dr::SceneObject> obj(&beam.object());
  int growing = 0;
  while (obj && beam.growing() && growing < 60) {
    frames(1);
    ++growing;
    // Asked again after the frame, because the frame that brings the beam to full width may
    // already strike. That last frame is counted in growing but its damage is not checked.
    if (beam.growing()) {
      EXPECT_FLOAT_EQ(lost(e), 0) << "frame " << growing;
    }
  }
  EXPECT_EQ(growing, 6) << "the width eases toward 1.2 and reaches 1 in six frames";
  EXPECT_GE(width(beam), 1);
  int life = 0;
  while (obj && life < 120) {
    frames(1);
    ++life;
  }
  EXPECT_FALSE(obj) << "the beam fades out and removes itself";
  EXPECT_LT(life, 60);
  EXPECT_FLOAT_EQ(lost(e), 10) << "struck once";
}

struct ReachCase {
  const char* name;
  // Multiplies the weapon's range: 1.5 x 16 = 24, so an enemy at 22 is in reach, while with a
  // factor of 1 the beam ends at 16.
  float rangeFactor; // GM::range
  dr::Vec3 feet;     // of the enemy
  bool struck;
};
class BeamReach : public Beam, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(BeamReach, ReachesTheGunsRangeStraightAhead) {
  const ReachCase c = GetParam();
  gm->range = c.rangeFactor;
  Enemy& e = enemy(c.feet);
  SniperBullet& beam = fire();
  frames(1);
  // The shot starts at z = 0, so the far end's z is the beam's length.
  EXPECT_NEAR(beam.laser->getPosition(1).z, 16 * c.rangeFactor, 1e-4f);
  // Half a second is well past the growing phase, so a loss of 0 means the beam missed and not
  // that it has yet to strike.
  seconds(0.5f);
  EXPECT_FLOAT_EQ(lost(e), c.struck ? 10 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BeamReach,
                         ::testing::Values(ReachCase{"Inside", 1, {0, 0, 14}, true},
                                           ReachCase{"BeyondTheRange", 1, {0, 0, 17}, false},
                                           ReachCase{"WiderRangeFactor", 1.5f, {0, 0, 22}, true},
                                           ReachCase{"BesideTheBeam", 1, {1.5f, 0, 8}, false},
                                           ReachCase{"Behind", 1, {0, 0, -2}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Beam, AnEnemyThatEntersLaterIsStruckOnce) {
  Enemy& e = enemy({3, 0, 8});
  fire();
  // Growing takes six frames, so after eight an entering enemy is no longer spared by the width.
  frames(8); // full width
  EXPECT_FLOAT_EQ(lost(e), 0);
  e.transform().setPosition({0, 0, 8});
  frames(3);
  EXPECT_FLOAT_EQ(lost(e), 10);
  // Leaving and coming back would count as a new entry; the loss stays at 10 because the beam
  // strikes an enemy once in its life, not once per entry.
  e.transform().setPosition({3, 0, 8});
  frames(3);
  e.transform().setPosition({0, 0, 8});
  frames(3);
  EXPECT_FLOAT_EQ(lost(e), 10) << "once each";
}

struct WidthCase {
  const char* name;
  int gun, skin;
  float full;
};
class BeamWidth : public Beam, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(BeamWidth, Skin7DoublesTheSniperBeam) {
  P->curGun = GetParam().gun;
  P->curSkin = GetParam().skin;
  SniperBullet& beam = fire();
  // The beam narrows again as it fades, so the peak is kept over the frames instead of reading the
  // width at the end.
  float widest = 0;
  for (int i = 0; i < 12; ++i) {
    frames(1);
    widest = std::max(widest, width(beam));
  }
  EXPECT_FLOAT_EQ(beam.fullWidth(), GetParam().full);
  EXPECT_FLOAT_EQ(beam.transform().localScale.x, GetParam().full);
  // The doubling is sideways; the length stays unscaled, so skin 7 gains no range.
  EXPECT_FLOAT_EQ(beam.transform().localScale.z, 1);
  EXPECT_GE(widest, GetParam().full);
  // The width eases toward 1.2 times the full width without getting there: for skin 7 the peak
  // lies from 2 to just under 2.4.
  EXPECT_LT(widest, GetParam().full * 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Table, BeamWidth,
                         ::testing::Values(WidthCase{"Skin7Sniper", 4, 7, 2}, WidthCase{"OtherSkin", 4, 1, 1},
                                           WidthCase{"Skin7OtherGun", 1, 7, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Flames ------------------------------------------------------------------------------------

class Flame : public Projectiles {
protected:
  dr::BoxCollider* volume = nullptr;

  void SetUp() override {
    Projectiles::SetUp();
    stubRockets();
    dr::SceneObject& o = app.world.createObject("FlameCol");
    o.transform().setPosition({0, 1, 0});
    volume = &o.addComponent<dr::BoxCollider>();
    volume->size = {2, 2, 4};
    // With the object at height 1, the box covers x -1 to 1, y 0 to 2 and z 0 to 4. An enemy at z
    // = 2 is inside and one at z = 6 is outside.
    volume->center = {0, 0, 2};
    volume->setEnabled(false);
    o.addComponent<FlameTrigger>().rocket = scenes::kRocketTemplate;
  }
  void burn() {
    volume->setEnabled(true);
    frames(3);
  }
  void stop() {
    // A frame passes with the volume off, so that the next burn() is a fresh entry and strikes
    // again.
    volume->setEnabled(false);
    frames(1);
  }
};

TEST_F(Flame, StrikesWhatIsInsideEachTimeItIsEnabled) {
  Enemy& in = enemy({0, 0, 2});
  Enemy& out = enemy({0, 0, 6});
  frames(3);
  EXPECT_FLOAT_EQ(lost(in), 0) << "off";
  burn();
  EXPECT_FLOAT_EQ(lost(in), 10);
  frames(10);
  EXPECT_FLOAT_EQ(lost(in), 10) << "staying inside is one strike";
  stop();
  burn();
  EXPECT_FLOAT_EQ(lost(in), 20);
  EXPECT_FLOAT_EQ(lost(out), 0);
}

TEST_F(Flame, StrikesOnlyEnemiesAndCallsRocketsOnlyThroughTheUpgrade) {
  dr::SceneObject& body = app.world.createObject("Body");
  // This body stands where the enemy does, so the tag is what sets them apart. A strike on it
  // would show as a second rocket at the end.
  body.tag = "Player";
  body.transform().setPosition({0, 0, 2});
  body.addComponent<dr::CapsuleCollider>().center = {0, 1, 0};
  Enemy& e = enemy({0, 0, 2});
  P->curGun = 6;
  player->special = true; // the Launcher's special is for bullets only
  burn();
  EXPECT_FLOAT_EQ(lost(e), 10);
  EXPECT_EQ(made[scenes::kRocketTemplate], 0);
  stop();
  gm->canRocket = true;
  gm->rocketChance = 1;
  burn();
  EXPECT_EQ(made[scenes::kRocketTemplate], 1) << "one enemy, one rocket";
}

TEST_F(Flame, ADeadEnemyInsideIsLeftAlone) {
  gm->canRocket = true;
  gm->rocketChance = 1;
  // The first strike of 10 is more than the 5 this enemy has, so it dies inside the flames, and
  // that killing strike still calls its rocket.
  Enemy& e = enemy({0, 0, 2}, 5);
  burn();
  EXPECT_FALSE(e.isAlive);
  EXPECT_EQ(made[scenes::kRocketTemplate], 1);
  stop();
  burn();
  EXPECT_EQ(made[scenes::kRocketTemplate], 1) << "the corpse calls no rocket";
}

} // namespace
