// The challenge step, its pop-up and the targets.
#include "ProfileFixture.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Challenges.hpp"
#include "profile/ShowChallenge.hpp"
#include "scenes/ProfilePreset.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Challenges, TargetsAfterEachLevel) {
  struct Row {
    float base;
    float levels[5];
  };
  const Row rows[] = {{5, {6, 7, 9, 12, 15}},           {10, {12, 15, 19, 24, 30}},
                      {50, {62, 78, 97, 122, 152}},     {75, {93, 117, 146, 183, 228}},
                      {100, {125, 156, 195, 244, 305}}, {500, {625, 781, 976, 1220, 1525}}};
  for (const Row& r : rows)
    for (int level = 1; level <= 5; ++level)
      EXPECT_EQ(Challenges::NextTarget(r.base, level), r.levels[level - 1]) << "base " << r.base << " level " << level;
}

// Each challenge starts at its base (the preset's first target); completing a stage sets the
// target to trunc(base x 1.25^level).
TEST(Challenges, EachStartsAtItsBaseAndGrowsAQuarterPerLevel) {
  struct Row {
    int id;
    float base, afterLevel1, afterLevel2;
  };
  const Row rows[] = {{1, 50, 62, 78},    {2, 500, 625, 781},  {3, 75, 93, 117},    {4, 50, 62, 78},
                      {5, 500, 625, 781}, {6, 10, 12, 15},     {7, 100, 125, 156},  {8, 100, 125, 156},
                      {9, 100, 125, 156}, {10, 100, 125, 156}, {11, 100, 125, 156}, {12, 100, 125, 156},
                      {13, 5, 6, 7},      {14, 100, 125, 156}, {15, 5, 6, 7}};
  test::App app;
  Main& m = app.boot();
  const scenes::ProfilePreset preset;
  for (const Row& r : rows) {
    const ChallengeInfo& c = *Challenges::Find(r.id);
    EXPECT_EQ(c.base, r.base) << r.id;
    EXPECT_EQ(preset.firstTargets[static_cast<size_t>(r.id - 1)], r.base) << r.id;
    EXPECT_EQ(m.*(c.target), r.base) << r.id;
    m.ChallengeStep(r.id, r.base);
    EXPECT_EQ(m.*(c.target), r.afterLevel1) << r.id;
    m.ChallengeStep(r.id, r.afterLevel1);
    EXPECT_EQ(m.*(c.target), r.afterLevel2) << r.id;
    EXPECT_EQ(m.*(c.level), 2) << r.id;
  }
}

TEST(Challenges, TableIsCompleteAndDistinct) {
  for (int id = 1; id <= 15; ++id) {
    const ChallengeInfo* c = Challenges::Find(id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, id);
    for (int other = 1; other < id; ++other) {
      EXPECT_NE(Challenges::Find(other)->counter, c->counter) << id;
      EXPECT_NE(Challenges::Find(other)->level, c->level) << id;
    }
  }
  EXPECT_EQ(Challenges::Find(0), nullptr);
  EXPECT_EQ(Challenges::Find(16), nullptr);
}

// A profile with the pop-up through its first frame (when it hides itself).
struct PopupApp {
  PopupApp() : main(app.boot()) { app.frames(1); }
  ShowChallenge& popup() { return *main.showChallenge; }
  dr::Widget& widget() { return *popup().mainSK; }
  test::App app;
  Main& main;
};

TEST(ChallengeStep, CompletingATargetShowsTheStageJustDoneThenRaisesIt) {
  PopupApp p;
  ASSERT_FALSE(p.popup().object().activeInHierarchy()); // waits hidden
  p.main.curZombies = 49;
  p.main.ChallengeStep(1);
  EXPECT_TRUE(p.popup().object().activeInHierarchy());
  EXPECT_EQ(p.popup().type, 1);
  EXPECT_EQ(p.popup().lv->text, "0");
  EXPECT_EQ(p.popup().info->text, "Kill <color=#8BFF00>50</color> Zombies\n( <color=#8BFF00>+1%</color> Damage )");
  auto show = p.widget().state().getCurrent(0);
  auto bar = p.widget().state().getCurrent(1);
  ASSERT_TRUE(show && bar);
  EXPECT_EQ(show->animationName(), "show");
  EXPECT_FALSE(show->loop);
  EXPECT_EQ(bar->animationName(), "bar");
  EXPECT_FLOAT_EQ(bar->timeScale, 0);
  EXPECT_NEAR(bar->trackTime, 100.0f / 30.0f, 1e-5);
  EXPECT_EQ(p.main.s1Current, 1);
  EXPECT_FLOAT_EQ(p.main.curZombies, 0);
  EXPECT_FLOAT_EQ(p.main.maxZombies, 62);
}

TEST(ChallengeStep, BelowTheTargetOnlyCounts) {
  PopupApp p;
  p.main.ChallengeStep(5, 120);
  p.main.ChallengeStep(5, 30);
  EXPECT_FLOAT_EQ(p.main.curCoins, 150);
  EXPECT_EQ(p.main.s5Current, 0);
  EXPECT_FALSE(p.popup().object().activeInHierarchy());
}

TEST(ChallengeStep, OneStepGivesOneLevelAndDropsTheExcess) {
  PopupApp p;
  p.main.curCoins = 400;
  p.main.ChallengeStep(5, 1300); // far past 500 and the next target too
  EXPECT_EQ(p.main.s5Current, 1);
  EXPECT_FLOAT_EQ(p.main.curCoins, 0);
  EXPECT_FLOAT_EQ(p.main.maxCoins, 625);
}

TEST(ChallengeStep, WeaponUpgradesNeedFifteenForTheSixthLevel) {
  PopupApp p;
  int bought = 0;
  while (p.main.s13Current < 5) {
    p.main.ChallengeStep(13);
    ++bought;
  }
  EXPECT_EQ(bought, 5 + 6 + 7 + 9 + 12);
  int more = 0;
  while (p.main.s13Current < 6) {
    p.main.ChallengeStep(13);
    ++more;
  }
  EXPECT_EQ(more, 15);
}

TEST(ChallengeStep, EveryIdMovesItsOwnFields) {
  PopupApp p;
  for (const ChallengeInfo& c : Challenges::All()) {
    const float target = p.main.*(c.target);
    p.main.ChallengeStep(c.id, target);
    EXPECT_EQ(p.main.*(c.level), 1) << c.id;
    EXPECT_FLOAT_EQ(p.main.*(c.counter), 0) << c.id;
    EXPECT_FLOAT_EQ(p.main.*(c.target), Challenges::NextTarget(c.base, 1)) << c.id;
    EXPECT_EQ(p.popup().type, c.id);
  }
  p.main.ChallengeStep(0);
  p.main.ChallengeStep(99, 1e6f);
  EXPECT_EQ(p.popup().type, 15); // unknown ids do nothing
}

TEST(ChallengeStep, TheLaterCompletionReplacesTheTextsAndThePopupHidesWhenShowEnds) {
  PopupApp p;
  p.main.ChallengeStep(15, 5);
  p.app.frames(30);
  p.main.s6Current = 3;
  p.main.maxDays = 19;
  p.main.ChallengeStep(6, 19);
  EXPECT_EQ(p.popup().lv->text, "3");
  EXPECT_EQ(p.popup().info->text, "Survive <color=#8BFF00>19</color> Days\n( <color=#8BFF00>+2%</color> XP Bonus )");
  const float length = p.widget().state().getCurrent(0)->duration();
  ASSERT_GT(length, 0.5f);
  p.app.frames(static_cast<int>(length * 60) - 10);
  EXPECT_TRUE(p.popup().object().activeInHierarchy()); // the restarted "show" still runs
  p.app.frames(20);
  EXPECT_FALSE(p.popup().object().activeInHierarchy());
}

TEST(ChallengeStep, ThePopupForAnUnknownTypeShowsAFullBarAndKeepsItsTexts) {
  PopupApp p;
  p.popup().lv->text = "keep";
  p.popup().type = 42;
  p.popup().object().setActive(true);
  p.popup().Init();
  EXPECT_EQ(p.popup().lv->text, "keep");
  EXPECT_NEAR(p.widget().state().getCurrent(1)->trackTime, 100.0f / 30.0f, 1e-5);
}

TEST(Challenges, Texts) {
  PopupApp p;
  p.main.maxRecover = 125;
  p.main.maxSnipers = 100;
  EXPECT_EQ(Challenges::Text(p.main, 14),
            "Recover <color=#8BFF00>125</color> Health\n( <color=#8BFF00>+1</color> Health )");
  EXPECT_EQ(Challenges::Text(p.main, 10),
            "Get <color=#8BFF00>100</color> kills with Sniper\n( <color=#8BFF00>+1%</color> Critical Damage )");
  EXPECT_EQ(Challenges::Text(p.main, 3),
            "Call <color=#8BFF00>75</color> Rockets\n( <color=#8BFF00>+0.25%</color> Critical Chance )");
  EXPECT_EQ(Challenges::FormatTarget(1220), "1220");
  EXPECT_EQ(Challenges::FormatTarget(12345678), "12345678");
  EXPECT_EQ(Challenges::Text(p.main, 16), "");
}

} // namespace
