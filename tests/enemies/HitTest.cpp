// Enemy::Hit on the first map's real templates and profile: knock-back, the critical-hit
// challenge, armour's end, a boss's minion waves, and what each kind's death pays (experience,
// drops, challenges, the kill heal) and leaves alone (the day's count for snakes and eggs).
#include "enemies/Enemy.hpp"
#include "player/Player.hpp"
#include "run/RunFixture.hpp"

#include <string>

namespace {

using test::Run;

class Hit : public Run {
protected:
  void SetUp() override {
    Run::SetUp();
    gm->player->Pause();                    // the character holds its fire: every hit is the test's
    gm->spawner->object().setActive(false); // and the day's wave stays away
  }
  // A placed, emerged and registered enemy of the template, far from the player.
  Enemy& enemy(const std::string& templ, dr::Vec3 at = {12, 0, 12}) {
    dr::SceneObject* o = app.world.instantiate(templ, at);
    EXPECT_NE(o, nullptr) << templ;
    Enemy& e = *o->getComponent<Enemy>();
    e.SetPoint(nullptr, 1);
    app.world.step(kFrame);
    e.ShowEnd();
    return e;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : app.world.objects()) n += o->name == name && !o->pendingRemoval();
    return n;
  }
};

TEST_F(Hit, KnockBackIsRolledOnEveryHitAndAMissStopsTheSlide) {
  Enemy& e = enemy("Walker");
  gm->knockback = 1;
  e.Hit(1, false);
  EXPECT_EQ(e.knockPower, Enemy::kKnockPower);
  gm->knockback = 0;
  e.Hit(1, false);
  EXPECT_EQ(e.knockPower, 0);
}

TEST_F(Hit, ACriticalHitOnASurvivorStillCounts) {
  Enemy& e = enemy("Walker");
  const float before = P->curCritHits;
  e.Hit(1, true);
  EXPECT_TRUE(e.isAlive);
  EXPECT_FLOAT_EQ(P->curCritHits, before + 1);
}

TEST_F(Hit, ArmourIsAFirstLifeAndItsEndLosesTheRestOfTheHit) {
  Enemy& e = enemy("Walker");
  e.isArmored = true; // the first map's kinds wear none: dress one as the armoured kinds are
  e.shieldPrefab = "ShieldDebris";
  e.canSpeedup = false;
  e.curHP = 10;
  e.Hit(50, false);
  EXPECT_TRUE(e.isAlive);
  EXPECT_FALSE(e.isArmored);
  EXPECT_EQ(e.curHP, e.maxHP);
  EXPECT_TRUE(e.run) << "an enemy without its armour runs";
  EXPECT_EQ(count("ShieldDebris"), 1);
}

TEST_F(Hit, ABossReleasesItsThreeWavesOnceEachAsItsHealthFalls) {
  Enemy& boss = enemy("Butcher");
  const int before = gm->spawner->spawnedCount();
  boss.curHP = 0.8f * boss.maxHP;
  boss.Hit(0.6f * boss.maxHP, false); // down to 20 %: all three waves in one hit
  EXPECT_EQ(gm->spawner->spawnedCount() - before, 2 + 3 + 4);
  boss.Hit(0.01f * boss.maxHP, false);
  EXPECT_EQ(gm->spawner->spawnedCount() - before, 9) << "each wave comes once";
}

struct DeathCase {
  const char* name;
  const char* templ;
  int stage;
  int s6Current;
  float experience; // expected
  bool countsForTheDay;
  bool drops;
};

class Death : public Hit, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(Death, PaysExperienceDropsAndCountsByKind) {
  const DeathCase& c = GetParam();
  gm->curStage = c.stage;
  P->s6Current = c.s6Current;
  Enemy& e = enemy(c.templ);
  gm->enemyLeft = 5;
  const float zombies = P->curZombies, pistols = P->curPistols;
  const int pickups = count("Coin") + count("Gem");
  e.Hit(e.maxHP + 1, false);
  EXPECT_FALSE(e.isAlive);
  EXPECT_NEAR(gm->tempXP, c.experience, 1e-4f);
  EXPECT_FLOAT_EQ(P->curZombies, zombies + 1) << "every kill counts";
  EXPECT_FLOAT_EQ(P->curPistols, pistols + 1) << "a kill with the pistols";
  EXPECT_EQ(gm->enemyLeft, c.countsForTheDay ? 4 : 5);
  EXPECT_EQ(count("Coin") + count("Gem") - pickups, c.drops ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Death,
                         ::testing::Values(
                             // clang-format off
        //        name                 template    map s6  xp     day    drop
        DeathCase{"Walker",            "Walker",   1,  0,  1,     true,  true},
        DeathCase{"SpitterOnMap3",     "Spitter",  3,  0,  4,     true,  true},
        DeathCase{"WalkerWithDaysLevel", "Walker", 1,  10, 1.2f,  true,  true},
        DeathCase{"SnakeGivesNothing", "Snake",    1,  0,  0,     false, false},
        DeathCase{"EggGivesNothing",   "Egg",      1,  0,  0,     false, false}),
                         // clang-format on
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hit, TheGemRateIsAPercentage) {
  gm->gemRate = 0;
  const int gems = count("Gem");
  for (int i = 0; i < 5; ++i) {
    Enemy& e = enemy("Walker", {12.0f + i, 0, 12});
    e.Hit(e.maxHP + 1, false);
  }
  EXPECT_EQ(count("Gem"), gems) << "with a rate of 0 every ordinary kill drops a coin";
  gm->gemRate = 100;
  Enemy& e = enemy("Walker", {6, 0, 12});
  e.Hit(e.maxHP + 1, false);
  EXPECT_EQ(count("Gem"), gems + 1);
}

TEST_F(Hit, TheKillHealRestoresOnlyWhatIsMissingAndCountsIt) {
  gm->killHeal = true;
  P->powers.assign(25, 0);
  P->powers[14] = 4;
  P->maxRecover = 1000;
  gm->curHP = gm->maxHP - 2;
  const float recovered = P->curRecover;
  Enemy& e = enemy("Walker");
  e.Hit(e.maxHP + 1, false);
  EXPECT_EQ(gm->curHP, gm->maxHP);
  EXPECT_FLOAT_EQ(P->curRecover, recovered + 2);
}

TEST_F(Hit, AHitBeforeEmergingOrAfterDeathChangesNothing) {
  dr::SceneObject* o = app.world.instantiate("Walker", {12, 0, 12});
  Enemy& e = *o->getComponent<Enemy>();
  e.SetPoint(nullptr, 1);
  const float crits = P->curCritHits;
  gm->knockback = 1;
  e.Hit(5, true);
  EXPECT_EQ(e.curHP, e.maxHP) << "still climbing out";
  EXPECT_EQ(e.knockPower, 0);
  EXPECT_FLOAT_EQ(P->curCritHits, crits);
  app.world.step(kFrame);
  e.ShowEnd();
  e.Hit(e.maxHP + 1, false);
  const int kills = gm->kills;
  e.Hit(5, true);
  EXPECT_EQ(gm->kills, kills);
  EXPECT_FLOAT_EQ(P->curCritHits, crits) << "the dead take no more hits";
}

} // namespace
