// The health bar over the first map's real enemies: hidden at placement and shown by the first
// hit, the red fill at once and the white one easing down and snapping, empty below 0 health,
// the armoured look, following without turning, and gone at death.
#include "enemies/EnemyHP.hpp"
#include "enemies/ShotsFixture.hpp"
#include "platform/widgets/Widget.hpp"

#include <cmath>

namespace {

using test::Shots;

class HealthBar : public Shots {
protected:
  Enemy& walker() { return enemy("Walker", at() + dr::Vec3(12, 0, 12)); }
};

TEST_F(HealthBar, HiddenAndDetachedAtPlacementShownByTheFirstHit) {
  Enemy& e = walker();
  EnemyHP* bar = e.enemyHP.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->object().activeSelf());
  EXPECT_EQ(bar->object().parent(), nullptr) << "it does not turn with the enemy";
  EXPECT_FLOAT_EQ(bar->redTime(), EnemyHP::kFull);
  e.Hit(1, false);
  EXPECT_TRUE(bar->object().activeInHierarchy());
}

TEST_F(HealthBar, HalfHealthShowsFiftyThirtiethsAndTheWhiteFillEasesThenSnaps) {
  Enemy& e = walker();
  EnemyHP& bar = *e.enemyHP;
  e.curHP = e.maxHP = 100;
  e.Hit(50, false);
  EXPECT_FLOAT_EQ(bar.redTime(), 50.0f / 30.0f);
  frames(1);
  float last = bar.whiteTime();
  EXPECT_GT(last, 50.0f / 30.0f) << "the white fill trails";
  EXPECT_LT(last, EnemyHP::kFull);
  int n = 0;
  while (bar.whiteTime() != 50.0f / 30.0f && n < 120) {
    frames(1);
    EXPECT_LE(bar.whiteTime(), last) << "it only comes down";
    EXPECT_GE(bar.whiteTime(), 50.0f / 30.0f) << "never past the red fill";
    last = bar.whiteTime();
    ++n;
  }
  EXPECT_EQ(bar.whiteTime(), 50.0f / 30.0f) << "snapped exactly";
  EXPECT_GT(n, 10);
  // The widget draws what the tracks say.
  EXPECT_NEAR(bar.mainSK->part("red")->fill, 0.5f, 1e-4f);
  EXPECT_NEAR(bar.mainSK->part("white")->fill, 0.5f, 1e-4f);
}

TEST_F(HealthBar, NegativeHealthShowsEmpty) {
  Enemy& e = walker();
  EnemyHP& bar = *e.enemyHP;
  bar.UpdateHP(-30, 100, false);
  EXPECT_EQ(bar.redTime(), 0);
  EXPECT_EQ(bar.whiteFrame, 0);
}

TEST_F(HealthBar, ArmourShowsUntilItBreaksAndTheBarRefills) {
  dr::SceneObject* o = app.world.instantiate("Walker", at() + dr::Vec3(12, 0, 12));
  Enemy& e = *o->getComponent<Enemy>();
  e.isArmored = true; // the first map's kinds wear none: dress one as the armoured kinds are
  e.SetPoint(nullptr, 1);
  frames(1);
  e.ShowEnd();
  EnemyHP& bar = *e.enemyHP;
  EXPECT_FLOAT_EQ(bar.typeTime(), EnemyHP::kArmoured);
  e.Hit(e.maxHP * 0.5f, false);
  EXPECT_FLOAT_EQ(bar.typeTime(), EnemyHP::kArmoured);
  e.Hit(e.maxHP, false); // the armour breaks; the rest of the hit is lost
  EXPECT_EQ(bar.typeTime(), 0);
  EXPECT_FLOAT_EQ(bar.redTime(), EnemyHP::kFull);
}

TEST_F(HealthBar, FollowsTheEnemyWithoutTurningAndGoesAtDeath) {
  Enemy& e = walker();
  EnemyHP& bar = *e.enemyHP;
  e.Hit(1, false);
  const dr::Quat turned = bar.transform().rotation();
  e.transform().setPosition(e.transform().position() + dr::Vec3(2, 0, -1));
  e.transform().rotate(dr::kUp, 90, dr::Space::World);
  frames(1);
  // Within a frame's walk: the enemy may step after the bar has followed it.
  EXPECT_NEAR(glm::length(bar.transform().position() - (e.transform().position() + bar.pos)), 0, 0.05f);
  EXPECT_NEAR(std::abs(glm::dot(bar.transform().rotation(), turned)), 1, 1e-5f);
  EXPECT_FLOAT_EQ(bar.pos.y, 2.85f);
  const dr::Ref<EnemyHP> ref(&bar);
  e.Hit(e.maxHP, false);
  frames(1);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(HealthBar, ABossCarriesItHigherByItsSize) {
  Enemy& boss = enemy("Butcher", at() + dr::Vec3(12, 0, 12));
  EXPECT_FLOAT_EQ(boss.enemyHP->pos.y, 2.85f * boss.transform().localScale.y);
}

} // namespace
