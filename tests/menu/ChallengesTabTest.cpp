// The challenges tab: the bonus totals summed from the challenge levels, and the rows' level,
// text and bar.
#include "MenuFixture.hpp"

#include "menu/BonusTotals.hpp"
#include "menu/Challenge.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Challenges.hpp"

#include <clocale>
#include <functional>
#include <string>

namespace {

// Checks the challenges tab from profile to screen: tests write challenge levels and counters into
// the profile `P`, then read the label texts and bar times that the upgrades screen derives from
// them. The totals are refreshed either by a direct call to `UpdateChallenges` or by opening the
// tab, while the rows are looked up by object name once the tab is open. Counters set before
// opening show up at once; a later change needs the tab reopened or the row updated.
struct TotalCase {
  const char* name;
  std::function<void(Main&)> levels;
  dr::Ref<dr::Text> Upgrades::*field;
  const char* text;
};

class ChallengesTab : public test::UpgradesTab {
protected:
  void openTab() { openUpgradesTab("ChallengesIcon"); }
  // Null when no such row exists, so callers assert on the result before reading it.
  Challenge* row(int type) {
    dr::SceneObject* o = app.world.find("Challenge" + std::to_string(type));
    return o ? o->getComponent<Challenge>() : nullptr;
  }
  // A missing bar gives -1, which no expected time equals, so it can't pass for an empty bar at 0.
  static float barTime(const Challenge& c) { return c.bar ? c.bar->trackTime : -1; }
};

// Levels carry different weights: crit chance adds 0.25 per level, so 3 and 2 give 1.25%; xp adds
// 2, so 4 gives 8%; magnet adds 2.5, so 3 gives 7.5%. Damage sums three challenges: 2 + 3 + 4 =
// 9%.
TEST_F(ChallengesTab, TheTotalsSumTheChallengeLevels) {
  // clang-format off
  const TotalCase cases[] = {
    {"nothing yet",          [](Main&) {},                                                        &Upgrades::damageStat,       "0%"},
    {"three damage sources", [](Main& m) { m.s1Current = 2; m.s15Current = 3; m.s12Current = 4; }, &Upgrades::damageStat,       "9%"},
    {"quarter crit chances", [](Main& m) { m.s3Current = 3; m.s9Current = 2; },                    &Upgrades::critRateStat,     "1.25%"},
    {"crit damage",          [](Main& m) { m.s2Current = 1; m.s10Current = 5; },                   &Upgrades::critDamageStat,   "6%"},
    {"move speed",           [](Main& m) { m.s4Current = 7; },                                     &Upgrades::moveSpeedStat,    "7%"},
    {"xp doubles",           [](Main& m) { m.s6Current = 4; },                                     &Upgrades::XPbonusStat,      "8%"},
    {"health has no suffix", [](Main& m) { m.s14Current = 12; },                                   &Upgrades::healthStat,       "12"},
    {"gem drops",            [](Main& m) { m.s13Current = 2; },                                    &Upgrades::gemsDropStat,     "2%"},
    {"fire rate",            [](Main& m) { m.s7Current = 3; },                                     &Upgrades::fireRateStat,     "3%"},
    {"damage reduction",     [](Main& m) { m.s8Current = 1; },                                     &Upgrades::dmgReductionStat, "1%"},
    {"range",                [](Main& m) { m.s11Current = 10; },                                   &Upgrades::RangeStat,        "10%"},
    {"magnet halves",        [](Main& m) { m.s5Current = 3; },                                     &Upgrades::magnetStat,       "7.5%"},
  };
  // clang-format on
  open("Upgrades");
  // `openUpgradesTab` isn't used here, so the test takes the screen's instance itself.
  u = Upgrades::instance.get();
  ASSERT_NE(u, nullptr);
  for (const TotalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one profile, so all levels go back to 0 first; otherwise the levels of earlier
    // cases would add to this one's totals.
    for (const ChallengeInfo& info : Challenges::All()) P->*(info.level) = 0;
    c.levels(*P);
    u->UpdateChallenges();
    EXPECT_EQ((u->*(c.field))->text, c.text);
  }
}

// A device that writes decimal commas still gets "7.5%".
TEST_F(ChallengesTab, TheTotalsUseADecimalPointInAnyLocale) {
  P->s5Current = 3;
  // Copied into a string because later `setlocale` calls may overwrite the buffer that the
  // returned pointer refers to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  const std::string text = BonusTotals::Text(BonusTotals::All()[10], *P);
  // The locale is process-wide, so it is restored before anything is checked and later tests don't
  // inherit the comma.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(text, "7.5%");
  // Skipping comes last, so the text is still checked in the current locale even when neither
  // comma locale could be set.
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
}

TEST_F(ChallengesTab, OpeningTheTabWritesEveryTotal) {
  P->s3Current = 3;
  P->s9Current = 2;
  openTab();
  EXPECT_EQ(u->critRateStat->text, "1.25%");
  for (const BonusTotal& t : BonusTotals::All()) EXPECT_FALSE((u->*(t.field))->text.empty()) << t.caption;
}

TEST_F(ChallengesTab, ARowShowsItsLevelTextAndTheCountersShareOfTheTarget) {
  P->curZombies = 31;
  P->maxZombies = 62;
  P->s1Current = 1;
  openTab();
  step(0.2f);
  Challenge* c = row(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->lv->text, "1");
  EXPECT_EQ(c->info->text, "Kill <color=#8BFF00>62</color> Zombies\n( <color=#8BFF00>+1%</color> Damage )");
  // 31 of 62 is 50 percent, and the bar's time is the percentage divided by 30, about 1.67 s.
  EXPECT_NEAR(barTime(*c), 50.0f / 30.0f, 1e-5f);
  for (int type = 1; type <= 15; ++type) ASSERT_NE(row(type), nullptr) << type;
}

TEST_F(ChallengesTab, TheBarFollowsTheCountersShare) {
  struct Case {
    float counter, target, time;
  };
  // 60 of 50 is capped at 100 percent, and a target of 0 gives an empty bar rather than a division
  // by zero.
  const Case cases[] = {{0, 50, 0}, {25, 50, 50.0f / 30}, {49, 50, 98.0f / 30}, {60, 50, 100.0f / 30}, {3, 0, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(Challenge::BarTime(c.counter, c.target), c.time, 1e-5f) << c.counter << " of " << c.target;
}

TEST_F(ChallengesTab, ARowOfAnUnknownChallengeShowsAnEmptyBarAndKeepsItsTexts) {
  openTab();
  step(0.2f);
  Challenge* c = row(2);
  ASSERT_NE(c, nullptr);
  // No challenge has type 99, so the update finds nothing to show: the level text stays as it was
  // and the bar drops to 0.
  c->type = 99;
  c->lv->text = "kept";
  c->UpdateState();
  EXPECT_EQ(c->lv->text, "kept");
  EXPECT_FLOAT_EQ(barTime(*c), 0);
}

// Gun upgrades can advance challenge 13 while the screen is open: its row refreshes each time
// the tab opens.
TEST_F(ChallengesTab, TheWeaponUpgradeRowRefreshesWhenTheTabReopens) {
  openTab();
  step(0.2f);
  Challenge* c = row(13);
  ASSERT_EQ(c, u->s13Challenge.get());
  const float before = barTime(*c);
  // One short of the target gives a nearly full bar; with a target of 5 that would be 4 / 5, or 80
  // / 30 = 2.67 s. The row only picks it up after switching to another tab and back.
  P->curWeaponUpg = P->maxWeaponUpg - 1;
  press("SkinsIcon");
  press("ChallengesIcon");
  EXPECT_GT(barTime(*c), before);
  EXPECT_NEAR(barTime(*c), (P->maxWeaponUpg - 1) / P->maxWeaponUpg * 100 / 30, 1e-4f);
}

} // namespace
