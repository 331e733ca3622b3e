// The hit-point bar in a real Level1 run: its text, its fill's goal, the low-health pulse and the
// block shield's icon, all driven by the run manager's hits and heals.
#include "ui/PlayerHP.hpp"
#include "platform/ui/Text.hpp"
#include "run/RunFixture.hpp"

namespace {

using test::Run;

// Drives the player's hit-point bar and checks what it shows. The table cases call the bar
// directly with a current and maximum value. The fixture tests go through the run manager, so a
// hit or a block has to reach the bar by the game's own path. The fill and the pulse move over
// time, so those tests step frames between acting and reading.
struct TextCase {
  const char* name;
  float maxHP, curHP;
  const char* text;
  float goal; // track time the fill heads for
};

class PlayerHPText : public Run, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PlayerHPText, ShowsWholeHitPointsAndAimsTheFillAtTheFraction) {
  const TextCase& c = GetParam();
  PlayerHP& bar = *gm->playerHP;
  bar.UpdateHP(c.curHP, c.maxHP);
  EXPECT_EQ(bar.hpText->text, c.text);
  EXPECT_NEAR(bar.barGoal(), c.goal, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerHPText,
                         ::testing::Values(TextCase{"Full", 100, 100, "100 / 100", 100.0f / 30},
                                           TextCase{"WholePartsOnly", 120, 73.6f, "73 / 120", 73.6f / 120 * 100 / 30},
                                           TextCase{"JustBelowFull", 100, 99.7f, "99 / 100", 99.7f / 30},
                                           TextCase{"NegativeShowsEmpty", 100, -5, "0 / 100", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Run, TheBarStartsFullAndSlidesToAHit) {
  PlayerHP& bar = *gm->playerHP;
  EXPECT_EQ(bar.hpText->text, "100 / 100");
  EXPECT_NEAR(bar.barTime(), PlayerHP::kFullTrackTime, 1e-5f);
  gm->HitPlayer(40);
  EXPECT_EQ(bar.hpText->text, "60 / 100");
  // The text changes with the hit, but the fill needs frames: after 0.05 s it must still be above
  // 60 % of the track.
  step(0.05f);
  EXPECT_GT(bar.barTime(), 0.6f * PlayerHP::kFullTrackTime) << "it slides, it does not jump";
  step(1);
  EXPECT_NEAR(bar.barTime(), 0.6f * PlayerHP::kFullTrackTime, 1e-3f);
}

TEST_F(Run, TheShieldIconRisesWithTheShieldAndGoesWithTheHitItTakes) {
  PlayerHP& bar = *gm->playerHP;
  EXPECT_FALSE(bar.shieldShown());
  gm->TakeBlock();
  step(0.1f);
  ASSERT_TRUE(gm->canBlock);
  EXPECT_TRUE(bar.shieldShown());
  gm->HitPlayer(30);
  EXPECT_FALSE(bar.shieldShown());
  EXPECT_EQ(bar.hpText->text, "100 / 100") << "the shield took the hit";
}

TEST_F(Run, TheTextPulsesOnlyWhileHealthIsLow) {
  PlayerHP& bar = *gm->playerHP;
  gm->HitPlayer(60);
  // Latched over 30 frames, since a single sample could miss a colour change.
  bool pulsed = false;
  for (int i = 0; i < 30; ++i) {
    step(kFrame);
    pulsed = pulsed || !(bar.hpText->color == dr::Color{1, 1, 1, 1});
  }
  EXPECT_FALSE(pulsed) << "40 of 100 is not low";
  // 40 less 15 leaves 25, which counts as low.
  gm->HitPlayer(15);
  ASSERT_TRUE(gm->lowHP);
  float strongest = 0;
  for (int i = 0; i < 30; ++i) {
    step(kFrame);
    // White has green 1, so the drop in green measures the pulse. The peak is kept because the
    // last frame may fall anywhere in it.
    strongest = std::max(strongest, 1 - bar.hpText->color.g);
  }
  EXPECT_GT(strongest, 0.5f) << "the text reaches well toward the pulse colour";
}

} // namespace
