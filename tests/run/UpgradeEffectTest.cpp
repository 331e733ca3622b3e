// What each run upgrade does to the run's stats, with every power at 0 and at a higher level (a
// different one for each power, so that a power read for the wrong upgrade shows): one table of
// the stats each id changes and how; every other stat of the table stays as it was. Then the
// cases around it: ids that do not exist, a second call, the fallback twice, the hit-point upgrade
// after the one-hit-point upgrade, and the effects on the objects that show them.
#include "RunFixture.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Text.hpp"
#include "player/Player.hpp"
#include "run/Upgrade.hpp"
#include "support/TestSupport.hpp"
#include "ui/PlayerHP.hpp"

#include <functional>
#include <map>

namespace {

using test::Run;

struct Stat {
  const char* name;
  std::function<float(const GM&)> read;
};
float b(bool v) { return v ? 1.0f : 0.0f; }

// clang-format off
const Stat kStats[] = {
  {"extraBullet1",   [](const GM& g) { return b(g.extraBullet1); }},
  {"extraBullet2",   [](const GM& g) { return b(g.extraBullet2); }},
  {"bulletSpeed",    [](const GM& g) { return g.bulletSpeed; }},
  {"critChange",     [](const GM& g) { return g.critChange; }},
  {"critDamage",     [](const GM& g) { return g.critDamage; }},
  {"moreDamage",     [](const GM& g) { return g.moreDamage; }},
  {"fireRate",       [](const GM& g) { return g.fireRate; }},
  {"maxHP",          [](const GM& g) { return g.maxHP; }},
  {"curHP",          [](const GM& g) { return g.curHP; }},
  {"knockback",      [](const GM& g) { return g.knockback; }},
  {"lessDamage",     [](const GM& g) { return g.lessDamage; }},
  {"moreCoins",      [](const GM& g) { return static_cast<float>(g.moreCoins); }},
  {"moveSpeed",      [](const GM& g) { return g.moveSpeed; }},
  {"pierceChance",   [](const GM& g) { return g.pierceChance; }},
  {"range",          [](const GM& g) { return g.range; }},
  {"charge",         [](const GM& g) { return g.charge; }},
  {"killHeal",       [](const GM& g) { return b(g.killHeal); }},
  {"revive",         [](const GM& g) { return static_cast<float>(g.revive); }},
  {"canLowHP",       [](const GM& g) { return b(g.canLowHP); }},
  {"canRocket",      [](const GM& g) { return b(g.canRocket); }},
  {"rocketChance",   [](const GM& g) { return g.rocketChance; }},
  {"block",          [](const GM& g) { return b(g.blockTaken()); }},
  {"distanceDamage", [](const GM& g) { return b(g.distanceDamage); }},
  {"canMine",        [](const GM& g) { return b(g.canMine); }},
  {"dayHeal",        [](const GM& g) { return b(g.dayHeal); }},
  {"fullCrit",       [](const GM& g) { return b(g.fullCrit); }},
  {"lowHP",          [](const GM& g) { return b(g.lowHP); }},
};

// What upgrade `id` makes of a stat that was `was`, with its own power at `L`.
struct Effect {
  int32_t id;
  const char* stat;
  std::function<float(float was, float L)> after;
};
const Effect kEffects[] = {
  {1,   "extraBullet1",   [](float, float) { return 1.0f; }},
  {2,   "bulletSpeed",    [](float w, float L) { return w + (2 * L + 50) / 100; }},
  {3,   "critChange",     [](float w, float L) { return w + (L + 25) / 100; }},
  {4,   "critDamage",     [](float w, float L) { return w + (L + 50) / 100; }},
  {5,   "moreDamage",     [](float w, float L) { return w + (L + 25) / 100; }},
  {6,   "fireRate",       [](float w, float L) { return w * (1 + (L + 50) / 100); }},
  {7,   "maxHP",          [](float w, float L) { return w * (1 + (L + 50) / 100); }},
  {7,   "curHP",          [](float w, float L) { return w * (1 + (L + 50) / 100); }},
  {8,   "knockback",      [](float w, float L) { return w + (L + 35) / 100; }},
  {9,   "lessDamage",     [](float w, float L) { return w + (L + 30) / 100; }},
  {10,  "moreCoins",      [](float w, float L) { return w + L + 1; }},
  {11,  "moveSpeed",      [](float w, float L) { return w * (1 + (L + 25) / 100); }},
  {12,  "pierceChance",   [](float w, float L) { return w + (L + 50) / 100; }},
  {13,  "range",          [](float w, float L) { return w * (1 + (L + 25) / 100); }},
  {14,  "charge",         [](float w, float L) { return w + (L + 30) / 10; }},
  {15,  "killHeal",       [](float, float) { return 1.0f; }},
  {16,  "revive",         [](float w, float L) { return w + L + 1; }},
  {17,  "canLowHP",       [](float, float) { return 1.0f; }},
  {18,  "canRocket",      [](float, float) { return 1.0f; }},
  {18,  "rocketChance",   [](float w, float L) { return w + (L + 5) / 100; }},
  {19,  "extraBullet2",   [](float, float) { return 1.0f; }},
  {20,  "block",          [](float, float) { return 1.0f; }},
  {21,  "distanceDamage", [](float, float) { return 1.0f; }},
  {22,  "canMine",        [](float, float) { return 1.0f; }},
  {23,  "dayHeal",        [](float, float) { return 1.0f; }},
  {24,  "fullCrit",       [](float, float) { return 1.0f; }},
  {25,  "maxHP",          [](float, float) { return 1.0f; }},
  {25,  "curHP",          [](float, float) { return 1.0f; }},
  {25,  "moveSpeed",      [](float w, float L) { return w * (1 + (L + 50) / 100); }},
  {25,  "fireRate",       [](float w, float L) { return w * (1 + (L + 50) / 100); }},
  {100, "moreDamage",     [](float w, float) { return w + 0.1f; }},
};
// clang-format on

class Effects : public Run {
protected:
  // A fresh run with the powers at 0, or (`high`) power i at 10 + i.
  void freshRun(bool high) {
    for (size_t i = 0; i < P->powers.size(); ++i) P->powers[i] = high ? static_cast<int32_t>(10 + i) : 0;
    app.world.scenes().load("Level1");
    app.frames(2);
    gm = GM::instance.get();
  }
  std::map<std::string, float> stats() const {
    std::map<std::string, float> out;
    for (const Stat& s : kStats) out[s.name] = s.read(*gm);
    return out;
  }
};

TEST_F(Effects, EachUpgradeChangesItsStatsByItsPowerAndNothingElse) {
  std::set<int32_t> ids;
  for (const Effect& e : kEffects) ids.insert(e.id);
  ASSERT_EQ(ids.size(), 26u) << "every id and the fallback have a row";
  for (bool high : {false, true}) {
    for (int32_t id : ids) {
      freshRun(high);
      // Upgrade n is strengthened by power n - 1.
      const float level = id <= 25 ? static_cast<float>(P->powers.at(static_cast<size_t>(id - 1))) : 0;
      const std::map<std::string, float> was = stats();
      ASSERT_TRUE(gm->TakeUpgrade(id)) << "id " << id;
      std::map<std::string, float> expected = was;
      for (const Effect& e : kEffects)
        if (e.id == id) expected.at(e.stat) = e.after(was.at(e.stat), level);
      const std::map<std::string, float> now = stats();
      for (const auto& [name, value] : expected)
        EXPECT_NEAR(now.at(name), value, 1e-4f) << "id " << id << " with its power at " << level << ": " << name;
      if (id != Upgrade::kFallback) {
        EXPECT_EQ(gm->curUpgrades.back(), id) << "recorded";
      }
    }
  }
}

TEST_F(Effects, TheCasesAtTheEdges) {
  // Id 5 with its power at 10: 0.35 more damage.
  P->powers[4] = 10;
  float was = gm->moreDamage;
  gm->TakeUpgrade(5);
  EXPECT_NEAR(gm->moreDamage - was, 0.35f, 1e-5f);

  // Id 14 with its power at 0: the charge goes from 10 to 13.
  EXPECT_FLOAT_EQ(gm->charge, 10);
  gm->TakeUpgrade(14);
  EXPECT_FLOAT_EQ(gm->charge, 13);

  // The fallback twice: 0.2 more damage, and never recorded.
  const std::vector<int32_t> taken = gm->curUpgrades;
  was = gm->moreDamage;
  EXPECT_TRUE(gm->TakeUpgrade(100));
  EXPECT_TRUE(gm->TakeUpgrade(100));
  EXPECT_NEAR(gm->moreDamage - was, 0.2f, 1e-5f);
  EXPECT_EQ(gm->curUpgrades, taken);

  // More hit points after the one-hit-point upgrade: they stay at 1.
  gm->TakeUpgrade(25);
  gm->TakeUpgrade(7);
  EXPECT_EQ(gm->maxHP, 1);
  EXPECT_EQ(gm->curHP, 1);
  EXPECT_EQ(gm->curUpgrades.back(), 7) << "taken all the same";
}

TEST_F(Effects, ASecondCallHasNoSecondEffect) {
  gm->TakeUpgrade(6);
  gm->TakeUpgrade(16);
  const std::map<std::string, float> once = stats();
  const std::vector<int32_t> taken = gm->curUpgrades;
  EXPECT_FALSE(gm->TakeUpgrade(6));
  EXPECT_FALSE(gm->TakeUpgrade(16));
  EXPECT_EQ(stats(), once);
  EXPECT_EQ(gm->curUpgrades, taken) << "never a duplicate";
}

TEST_F(Effects, IdsThatDoNotExistAreRefusedWithOneLineEach) {
  const std::map<std::string, float> was = stats();
  const std::vector<int32_t> taken = gm->curUpgrades;
  for (int32_t id : {0, -1, 26, 99, 101, -100}) {
    test::LogCatcher log;
    EXPECT_FALSE(gm->TakeUpgrade(id)) << id;
    EXPECT_EQ(log.count("no run upgrade " + std::to_string(id)), 1) << id;
  }
  EXPECT_EQ(stats(), was);
  EXPECT_EQ(gm->curUpgrades, taken);
}

// A barred id (bullet speed with the Sniper) is as good as taken.
TEST_F(Effects, ABarredIdHasNoEffect) {
  P->curGun = 4;
  freshRun(false);
  const float speed = gm->bulletSpeed;
  EXPECT_FALSE(gm->TakeUpgrade(2));
  EXPECT_EQ(gm->bulletSpeed, speed);
}

TEST_F(Effects, TheObjectsShowTheirUpgradeAtOnce) {
  Player& player = *gm->player.get();
  dr::Animator& gun = *player.pistolsAnimator.get();
  dr::Animator& body = *player.animator.get();
  PlayerHP& bar = *gm->playerHP.get();

  gm->TakeUpgrade(6);
  EXPECT_FLOAT_EQ(gun.getFloat("fireRate"), gm->fireRate);
  gm->TakeUpgrade(11);
  EXPECT_FLOAT_EQ(body.getFloat("moveSpeed"), gm->moveSpeed);

  gm->curHP = 50;
  gm->TakeUpgrade(7);
  EXPECT_FLOAT_EQ(gm->maxHP, 150);
  EXPECT_FLOAT_EQ(gm->curHP, 75);
  EXPECT_EQ(bar.hpText->text, "75 / 150");
  EXPECT_NEAR(bar.barGoal(), 0.5f * PlayerHP::kFullTrackTime, 1e-5f);

  // The shield rises on the second frame after, with its icon.
  gm->TakeUpgrade(20);
  EXPECT_FALSE(gm->canBlock);
  app.frames(2);
  EXPECT_TRUE(gm->canBlock);
  EXPECT_TRUE(bar.shieldShown());

  gm->curHP = 20; // low
  gm->lowHP = true;
  gm->TakeUpgrade(25);
  EXPECT_EQ(bar.hpText->text, "1 / 1");
  EXPECT_NEAR(bar.barGoal(), PlayerHP::kFullTrackTime, 1e-5f);
  EXPECT_FALSE(gm->lowHP);
  EXPECT_FLOAT_EQ(gun.getFloat("fireRate"), gm->fireRate);
  EXPECT_FLOAT_EQ(body.getFloat("moveSpeed"), gm->moveSpeed);
}

} // namespace
