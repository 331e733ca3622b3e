// The poison puddle on the first map's real template: its tick timing while the player stands
// in it, the countdown that pauses outside, skin 11, and its five seconds.
#include "enemies/Poison.hpp"
#include "enemies/ShotsFixture.hpp"
#include "profile/Main.hpp"
#include "scenes/LevelEnemyShots.hpp"

#include <cmath>
#include <vector>

namespace {

using test::Shots;

class PoisonPuddle : public Shots {
protected:
  // The frames, counted from the puddle's spawn, on which a hit landed, over `seconds`; `inside`
  // says for each frame whether the player stands in the puddle.
  template <class Inside> std::vector<int> hitFrames(float seconds, Inside inside) {
    const dr::Vec3 spot = at();
    app.world.instantiate(scenes::kPoisonPuddleTemplate, spot);
    std::vector<int> out;
    const int n = static_cast<int>(seconds * 60);
    for (int f = 1; f <= n; ++f) {
      moveTo(inside(f) ? spot + dr::Vec3(1, 0, 1) : spot + dr::Vec3(Poison::kRadius + 1, 0, 0));
      const int before = gm->hitsTaken;
      frames(1);
      if (gm->hitsTaken != before) out.push_back(f);
    }
    return out;
  }
};

TEST_F(PoisonPuddle, FirstTickHalfASecondAfterSteppingInThenOnePerSecond) {
  const std::vector<int> hits = hitFrames(3, [](int) { return true; });
  ASSERT_EQ(hits.size(), 3u);
  // The puddle's first frame is its spawn's next frame; each tick comes when the countdown drops below 0.
  EXPECT_NEAR(hits[0], 1 + 30, 1);
  EXPECT_NEAR(hits[1] - hits[0], 60, 1);
  EXPECT_NEAR(hits[2] - hits[1], 60, 1);
  // Each hit is a whole 10..14 before the player's reductions.
  const float each = lost() / 3;
  EXPECT_GE(each, Poison::kDamageMin - 1e-3f);
  EXPECT_LE(each, Poison::kDamageMax + 1e-3f);
}

TEST_F(PoisonPuddle, TheCountdownPausesWhileThePlayerIsOutside) {
  // 0.3 s in, 2 s out, then back in: the first tick comes 0.2 s after the return.
  const std::vector<int> hits = hitFrames(3, [](int f) { return f <= 18 || f > 18 + 120; });
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits[0], 18 + 120 + 12, 1);
}

TEST_F(PoisonPuddle, SkinElevenIgnoresIt) {
  P->curSkin = 11;
  const std::vector<int> hits = hitFrames(4, [](int) { return true; });
  EXPECT_TRUE(hits.empty());
}

TEST_F(PoisonPuddle, ItDriesUpAfterFiveSeconds) {
  app.world.instantiate(scenes::kPoisonPuddleTemplate, at() + dr::Vec3(10, 0, 0));
  frames(60 * 5 - 2);
  EXPECT_EQ(count(scenes::kPoisonPuddleTemplate), 1);
  frames(4);
  EXPECT_EQ(count(scenes::kPoisonPuddleTemplate), 0);
}

TEST_F(PoisonPuddle, APoisonerLeavesOneWhereItDies) {
  Enemy& e = enemy("Poisoner", at() + dr::Vec3(12, 0, 12));
  const dr::Vec3 where = e.transform().position();
  e.Hit(e.maxHP, false);
  frames(1);
  dr::SceneObject* puddle = find(scenes::kPoisonPuddleTemplate);
  ASSERT_NE(puddle, nullptr);
  EXPECT_NEAR(glm::length(puddle->transform().position() - where), 0, 1e-4f);
}

} // namespace
