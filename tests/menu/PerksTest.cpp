// The perks tab: the descriptions and caps, the buy button's refusals, the respec refund, and
// the bought levels reaching the next run's stats.
#include "MenuFixture.hpp"

#include "menu/Perk.hpp"
#include "menu/PerkBtn.hpp"
#include "menu/PerkTable.hpp"
#include "menu/Upgrades.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "run/GM.hpp"

#include <string>

namespace {

// One perk type and stored level with the exact panel text expected for them. The rows' order
// matters, because tests further down pick rows by position: 0 and 1 are perk 1 at levels 4 and 5,
// and 9 is perk 8 at level 0. A new row belongs at the end, or those indices must move with it.
struct DescriptionCase {
  int type, level;
  const char* text;
};

// clang-format off
const DescriptionCase kDescriptions[] = {
  {1, 4,  "20% > <color=#65FF00>25%</color> Damage \n(<color=#65FF00>4/5</color>)"},
  {1, 5,  "<color=#65FF00>25%</color> Damage \n(<color=#65FF00>5/5</color>)"},
  {2, 9,  "18% > <color=#65FF00>20%</color> Critical Chance \n(<color=#65FF00>9/10</color>)"},
  {2, 10, "<color=#65FF00>20%</color> Critical Chance \n(<color=#65FF00>10/10</color>)"},
  {3, 0,  "0% > <color=#65FF00>5%</color> Critical Damage \n(<color=#65FF00>0/5</color>)"},
  {4, 5,  "<color=#65FF00>20%</color> Fire Rate \n(<color=#65FF00>5/5</color>)"},
  {5, 12, "120 > <color=#65FF00>130</color> Health"},
  {6, 2,  "20% > <color=#65FF00>30%</color> Magnet Radius \n(<color=#65FF00>2/5</color>)"},
  {7, 8,  "<color=#65FF00>32%</color> Move Speed \n(<color=#65FF00>8/8</color>)"},
  {8, 0,  "Recover <color=#65FF00>1</color> Health every 0 > <color=#65FF00>5</color> Seconds \n(<color=#65FF00>0/5</color>)"},
  {8, 1,  "Recover <color=#65FF00>1</color> Health every 5 > <color=#65FF00>4.5</color> Seconds \n(<color=#65FF00>1/5</color>)"},
  {8, 5,  "Recover <color=#65FF00>1</color> Health every <color=#65FF00>3</color> Seconds \n(<color=#65FF00>5/5</color>)"},
  {1, 7,  "<color=#65FF00>35%</color> Damage \n(<color=#65FF00>7/5</color>)"}, // a stored level past the cap
};
// clang-format on

TEST(PerkTable, DescriptionsAtTheirLevels) {
  for (const DescriptionCase& c : kDescriptions)
    EXPECT_EQ(perks::description(c.type, c.level), c.text) << "perk " << c.type << " level " << c.level;
}

TEST(PerkTable, CapsAndTheHealthPerkWithout) {
  // Entry type - 1 holds the cap of that perk, and 0 stands for no cap, which here is only perk 5,
  // the health perk. The loop probes both sides of each real cap: for perk 2, level 9 may still
  // rise and level 10 may not.
  const int caps[] = {5, 10, 5, 5, 0, 5, 8, 5};
  for (int type = 1; type <= perks::kCount; ++type) {
    EXPECT_EQ(perks::cap(type), caps[type - 1]) << type;
    if (caps[type - 1] > 0) {
      EXPECT_TRUE(perks::belowCap(type, caps[type - 1] - 1)) << type;
      EXPECT_FALSE(perks::belowCap(type, caps[type - 1])) << type;
    }
  }
  EXPECT_TRUE(perks::belowCap(perks::kHealth, 1000));
  // Types 0 and 9 lie outside 1 to 8 and must not pass for an uncapped perk, so they are refused
  // even at level 0.
  EXPECT_FALSE(perks::belowCap(0, 0));
  EXPECT_FALSE(perks::belowCap(9, 0));
}

// Tests set the profile's levels and points before openTab, then read the result from the screen
// object that the base fixture stores in u.
class PerksTab : public test::UpgradesTab {
protected:
  void openTab() {
    openUpgradesTab("PerksIcon");
    step(0.5f);
  }
  std::string info() const { return u->perkInfo->text; }
  // The buy button's look is a position on its animation track, so its time is compared with
  // PerkBtn's frame constants.
  float stateFrame() const { return u->perkBtn->state->trackTime; }
  // Starts a run and returns its manager after the set-up.
  GM& nextRun() {
    // open also runs 0.1 seconds, six frames, so the manager's start values are in place when the
    // caller reads them.
    open("Level1");
    GM* gm = GM::instance.get();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
};

TEST_F(PerksTab, BuyingRaisesTheLevelForOnePointUpToTheCap) {
  // Three points against one missing level: points remain after the purchase, so only the cap can
  // stop the further clicks.
  P->skillPoints = 3;
  P->perkDamage = 4;
  openTab();
  EXPECT_EQ(u->curSkillPoints->text, "Skill Points: <color=#65FF00>3</color>");
  EXPECT_EQ(stateFrame(), PerkBtn::kOff); // nothing selected yet
  ASSERT_TRUE(press("Perk1"));
  EXPECT_EQ(u->curPerk, 1);
  EXPECT_EQ(info(), kDescriptions[0].text);
  EXPECT_EQ(stateFrame(), PerkBtn::kOn);
  // Several presses in the same frame: the cap still holds.
  for (int i = 0; i < 4; ++i) u->perkBtn->Click();
  // The first of the four clicks takes level 4 to 5 and points 3 to 2; the other three change
  // neither.
  EXPECT_EQ(P->perkDamage, 5);
  EXPECT_EQ(P->skillPoints, 2);
  EXPECT_EQ(info(), kDescriptions[1].text);
  EXPECT_EQ(u->curSkillPoints->text, "Skill Points: <color=#65FF00>2</color>");
  EXPECT_EQ(stateFrame(), PerkBtn::kOff);
  EXPECT_FALSE(u->perkBtn->target->interactable);
  EXPECT_EQ(u->perkBtn->reason->text, "Maximum level");
}

TEST_F(PerksTab, WithoutPointsTheButtonIsOffAndSpendsNothing) {
  P->skillPoints = 1;
  openTab();
  // The health perk has no cap, so once the single point is spent the only possible refusal is the
  // lack of points.
  ASSERT_TRUE(press("Perk5"));
  ASSERT_TRUE(press("PerkBuyButton"));
  EXPECT_EQ(P->perkHP, 1);
  EXPECT_EQ(P->skillPoints, 0);
  EXPECT_EQ(stateFrame(), PerkBtn::kOff);
  EXPECT_EQ(u->perkBtn->reason->text, "No skill points");
  // Click is called directly, past the pointer, which shows that the method itself refuses and
  // does not rely on the button being disabled.
  for (int i = 0; i < 3; ++i) u->perkBtn->Click();
  EXPECT_EQ(P->perkHP, 1);
  EXPECT_EQ(P->skillPoints, 0);
}

TEST_F(PerksTab, ALoadedLevelPastItsCapBuysNothing) {
  P->skillPoints = 3;
  P->perkCritChance = 12;
  openTab();
  ASSERT_TRUE(press("Perk2"));
  EXPECT_EQ(stateFrame(), PerkBtn::kOff);
  // press returns whether the button was found, not whether it bought anything, so it is true here
  // although the button shows its off frame.
  ASSERT_TRUE(press("PerkBuyButton"));
  u->perkBtn->Click();
  EXPECT_EQ(P->perkCritChance, 12);
  EXPECT_EQ(P->skillPoints, 3);
}

TEST_F(PerksTab, NoPerkSelectedBuysNothing) {
  P->skillPoints = 4;
  openTab();
  u->perkBtn->Click();
  EXPECT_EQ(P->skillPoints, 4);
  // With four points in hand the reason still names the missing selection, not the points.
  EXPECT_EQ(u->perkBtn->reason->text, "Choose a perk");
}

TEST_F(PerksTab, RespecReturnsEveryPointAndRewritesTheSelection) {
  // These levels add up to 46 (5 + 10 + 5 + 5 + 3 + 5 + 8 + 5); with the 2 unspent points the
  // respec must leave 48.
  P->perkDamage = 5, P->perkCritChance = 10, P->perkCritDamage = 5, P->perkFireRate = 5;
  P->perkHP = 3, P->perkMagnet = 5, P->perkMoveSpeed = 8, P->perkRegen = 5;
  P->skillPoints = 2;
  openTab();
  // Perk 8 stays selected through the respec, so its text must fall back to the level 0 row and
  // the button, now with points and room below the cap, must turn on.
  ASSERT_TRUE(press("Perk8"));
  ASSERT_TRUE(press("RespecButton"));
  EXPECT_EQ(P->skillPoints, 48);
  for (int type = 1; type <= perks::kCount; ++type) EXPECT_EQ(perks::level(*P, type), 0) << type;
  EXPECT_EQ(info(), kDescriptions[9].text);
  EXPECT_EQ(stateFrame(), PerkBtn::kOn);
  // A second respec has nothing left to return.
  ASSERT_TRUE(press("RespecButton"));
  EXPECT_EQ(P->skillPoints, 48);
}

TEST_F(PerksTab, BoughtLevelsReachTheNextRun) {
  open("Level1");
  GM& before = *GM::instance;
  // The first run's values are copied as plain floats before the next scene loads, so the
  // comparison at the end does not need that run's manager. They serve as the baseline with no
  // perks bought.
  const float hp = before.maxHP, damage = before.moreDamage, crit = before.critChange, magnet = before.coinRange;
  P->skillPoints = 4;
  openTab();
  // The buy button acts on the selected perk, so each purchase needs its own selection first. Four
  // purchases use up the four points.
  for (const char* perk : {"Perk1", "Perk2", "Perk5", "Perk6"}) {
    ASSERT_TRUE(press(perk));
    ASSERT_TRUE(press("PerkBuyButton"));
  }
  EXPECT_EQ(P->skillPoints, 0);
  GM& run = nextRun();
  // One level adds 10 health, 0.05 damage and 0.02 critical chance, while the magnet level
  // multiplies the radius by 1.1.
  EXPECT_FLOAT_EQ(run.maxHP, hp + 10);
  EXPECT_FLOAT_EQ(run.moreDamage, damage + 0.05f);
  EXPECT_FLOAT_EQ(run.critChange, crit + 0.02f);
  EXPECT_FLOAT_EQ(run.coinRange, magnet * 1.1f);
}

} // namespace
