// What the maps' fights leave and show: every enemy template names the real drop, debris and
// damage-number templates; a kill bursts, drops and pays out at the player; an armour break
// leaves a sinking shield; a hit shows its damage, a critical one larger and in its own colour.
#include "scenes/LevelPickups.hpp"
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "projectiles/Coin.hpp"
#include "projectiles/DestroyShield.hpp"
#include "projectiles/Gem.hpp"
#include "run/GM.hpp"
#include "scenes/LevelTuning.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/kit/Style.hpp"
#include "ui/DamageNumber.hpp"
#include "ui/ShowText.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using scenes::kit::Look;
using scenes::kit::style;

// Each test loads a scene, puts an enemy into play with fighter(), strikes it through Hit() and
// then counts what appeared with all<T>(). The world belongs to the fixture, so every test starts
// from a new one.
class LevelPickups : public ::testing::Test {
protected:
  dr::World world{13};

  void SetUp() override { scenes::registerAll(world); }
  // The switch is static and outlives the world, so it is reset here even when a test stops early;
  // otherwise later tests would see no damage numbers.
  void TearDown() override { DamageNumber::switchedOff = false; }
  GM& load(const char* scene) {
    EXPECT_TRUE(world.loadSceneNow(scene));
    EXPECT_TRUE(GM::instance);
    return *GM::instance;
  }
  void step(float seconds) {
    // The added half rounds to the nearest frame, because a quotient that lands just under a whole
    // number would lose a frame when truncated. For example, 3.2 s gives 192 frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  // A fighting enemy of template `name`, placed on day 1 where it stands and let loose.
  Enemy& fighter(const char* name, dr::Vec3 at) {
    dr::SceneObject* o = world.instantiate(name, at);
    EXPECT_NE(o, nullptr) << name;
    Enemy& e = *o->getComponent<Enemy>();
    e.SetPoint(nullptr, 1);
    world.step(kFrame);
    // Called by hand so that a test need not wait for the enemy to finish climbing out.
    e.ShowEnd();
    return e;
  }
  // Collects the live components in the world's object order. Objects awaiting removal are
  // skipped, so a removed one stops counting at once, even before the next frame. The pointers are
  // borrowed and last only as long as their objects.
  template <class T> std::vector<T*> all() const {
    std::vector<T*> out;
    for (auto& o : world.objects())
      if (!o->pendingRemoval())
        if (T* c = o->getComponent<T>()) out.push_back(c);
    return out;
  }
};

TEST_F(LevelPickups, EveryEnemyTemplateNamesTheDropsDebrisAndNumbersThatExist) {
  for (const char* scene : {"Level1", "Level2", "Level3"}) {
    GM& gm = load(scene);
    EXPECT_EQ(gm.rewardChest, scenes::kChestTemplate);
    for (const char* t : {scenes::kCoinTemplate, scenes::kGemTemplate, scenes::kChestTemplate,
                          scenes::kShieldDebrisTemplate, scenes::kDamageNumberTemplate, scenes::kPickupTextTemplate})
      EXPECT_TRUE(world.templates().has(t)) << scene << ": " << t;
    // The layout follows the stage the loaded run reports, so the kinds checked are those of that
    // map.
    const scenes::MapLayout layout = scenes::layoutFor(gm.curStage);
    std::vector<const scenes::EnemyTuning*> kinds(layout.regulars.begin(), layout.regulars.end());
    // The boss joins the regular kinds to go through the same checks. The list holds pointers into
    // layout, which must outlive it.
    kinds.push_back(&layout.boss);
    for (const scenes::EnemyTuning* k : kinds) {
      dr::SceneObject* o = world.instantiate(std::string(k->name), {0, 0, 30});
      ASSERT_NE(o, nullptr) << k->name;
      const Enemy& e = *o->getComponent<Enemy>();
      EXPECT_EQ(e.coinGO, scenes::kCoinTemplate) << k->name;
      EXPECT_EQ(e.gemGO, scenes::kGemTemplate) << k->name;
      EXPECT_EQ(e.damageText, scenes::kDamageNumberTemplate) << k->name;
      EXPECT_TRUE(e.deathVFX && e.bloodVFX) << k->name;
      // Kind 5 loses a pumpkin, not a shield.
      if (k->armored && k->type != 5) {
        EXPECT_EQ(e.shieldPrefab, scenes::kShieldDebrisTemplate) << k->name;
      }
      world.remove(*o);
    }
    world.step(kFrame);
  }
}

TEST_F(LevelPickups, AKillBurstsAndItsDropFliesToThePlayerAndPaysOut) {
  GM& gm = load("Level1");
  gm.gemRate = 0; // every ordinary kill drops a coin
  Main& P = *Main::instance;
  const int32_t coins = P.coins;
  dr::SceneObject* player = world.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  Enemy& e = fighter("Walker", player->transform().position() + dr::Vec3(3, 0, 2));
  // Fetched before the killing hit, because the checks below follow the burst after it has left
  // the enemy.
  dr::ParticleSystem* burst = e.deathVFX.get();
  // One point above full health, so a single ordinary hit kills.
  e.Hit(e.maxHP + 1, false);
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->isPlaying()) << "the death shows its burst";
  EXPECT_EQ(burst->transform().parent(), nullptr) << "the burst stays where the enemy died";
  ASSERT_EQ(all<Coin>().size(), 1u);
  // Playing is checked right after the hit, but the particles are counted only once a frame has
  // run.
  world.step(kFrame);
  EXPECT_GT(burst->particleCount(), 10);
  step(2);
  EXPECT_TRUE(all<Coin>().empty()) << "collected";
  EXPECT_GT(P.coins, coins);
  // The run's own tally must match the profile's gain, hence the balance noted before the kill.
  EXPECT_EQ(gm.curCoins, P.coins - coins);
}

TEST_F(LevelPickups, AnArmourBreakLeavesTheShieldBesideTheEnemyWhereItSinksAway) {
  load("Level3");
  Enemy& e = fighter("Colossus", {6, 0, 6}); // the armoured boss of the third map
  ASSERT_TRUE(e.isArmored);
  e.Hit(e.curHP + 5, false);
  EXPECT_FALSE(e.isArmored);
  const auto shields = all<DestroyShield>();
  ASSERT_EQ(shields.size(), 1u);
  const dr::Vec3 at = shields[0]->transform().position();
  // Height is zeroed here so that this measures ground distance alone; the next check covers
  // height.
  EXPECT_LT(glm::length(dr::Vec3(at.x, 0, at.z) - dr::Vec3(6, 0, 6)), 1.5f) << "beside the enemy";
  EXPECT_LT(at.y, 0.2f) << "lying on the ground";
  step(3.2f);
  EXPECT_TRUE(all<DestroyShield>().empty());
}

TEST_F(LevelPickups, AHitShowsItsDamageACriticalOneLargerAndInItsOwnColour) {
  load("Level1");
  Enemy& e = fighter("Runner", {8, 0, 8});
  e.Hit(12.4f, false);
  e.Hit(30.6f, true);
  // The plain hit came first, so it is expected at index 0 and the critical one at index 1.
  const auto numbers = all<DamageNumber>();
  ASSERT_EQ(numbers.size(), 2u);
  const dr::Text& plain = *numbers[0]->showText->text;
  const dr::Text& crit = *numbers[1]->showText->text;
  EXPECT_EQ(plain.text, "12");
  EXPECT_EQ(crit.text, "31");
  EXPECT_EQ(plain.color, style(Look::DamageNumber).ink);
  EXPECT_EQ(crit.color, style(Look::CritNumber).ink);
  EXPECT_GT(crit.fontSize, plain.fontSize);
  EXPECT_NE(crit.color, plain.color);
  const dr::Vec3 over = e.hitPoint->transform().position();
  EXPECT_GT(numbers[0]->transform().position().y, over.y) << "above the body";
  step(2);
  EXPECT_TRUE(all<DamageNumber>().empty()) << "the numbers fade and go";
}

TEST_F(LevelPickups, NoNumberWhenSwitchedOffOrForAnEnemyRemovedThisFrame) {
  load("Level1");
  Enemy& a = fighter("Walker", {8, 0, 8});
  DamageNumber::switchedOff = true;
  a.Hit(5, false);
  EXPECT_TRUE(all<DamageNumber>().empty());
  DamageNumber::switchedOff = false;
  Enemy& b = fighter("Walker", {-8, 0, 8});
  // The enemy is only marked for removal and can still be hit within this frame, which is the case
  // under test.
  world.remove(b.object());
  b.Hit(5, true);
  EXPECT_TRUE(all<DamageNumber>().empty());
  a.Hit(5, false);
  EXPECT_EQ(all<DamageNumber>().size(), 1u) << "switched on again";
}

TEST(DamageNumberText, WholeNumbersFromOneUpAndOneDecimalBelow) {
  struct Case {
    float damage;
    const char* shown;
  };
  // Ties differ on the two sides of 1: 0.25 shows as 0.2, while 12.5 goes up to 13. The value 1
  // itself already counts as whole and shows no decimal.
  for (const Case c : {Case{0.5f, "0.5"}, Case{0.25f, "0.2"}, Case{1, "1"}, Case{12.4f, "12"}, Case{12.5f, "13"},
                       Case{1234.6f, "1235"}})
    EXPECT_EQ(DamageNumber::Format(c.damage), c.shown) << c.damage;
}

} // namespace
