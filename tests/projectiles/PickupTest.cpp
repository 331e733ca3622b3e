// Coins and gems: what they are worth, when they start flying and when they are collected, what
// a collection gives and shows, and a pickup removed before its frame tick.
#include "PickupFixture.hpp"
#include "platform/core/Random.hpp"
#include "profile/SoundManager.hpp"
#include "projectiles/Coin.hpp"
#include "projectiles/Gem.hpp"

#include <set>

namespace {

// ---- Worth ---------------------------------------------------------------------------------

struct ValueCase {
  int stage;
  int moreCoins;
  std::set<int> values; // every value a coin can have, each of them reached
};

TEST(CoinValue, DrawsOneToThreeTimesTheMapFactorPlusTheBonus) {
  // clang-format off
  const ValueCase cases[] = {
      {1, 0, {1, 2, 3}},
      {1, 2, {3, 4, 5}},
      {2, 0, {2, 4, 6}},
      {2, 3, {5, 7, 9}},
      {3, 0, {3, 6, 9}},
      {3, 1, {4, 7, 10}},
  };
  // clang-format on
  dr::Random random(5);
  for (const ValueCase& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Coin::Value(random, c.stage, c.moreCoins));
    EXPECT_EQ(seen, c.values) << "map " << c.stage << ", moreCoins " << c.moreCoins;
  }
}

using Pickups = PickupFixture;

TEST_F(Pickups, ACollectedCoinPaysTheProfileTheRunAndTheCoinChallengeAlike) {
  gm->curStage = 2;
  gm->moreCoins = 3;
  P->coins = 100;
  P->curCoins = 10;
  P->maxCoins = 500;
  const int32_t runBefore = gm->curCoins;
  dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, chest() + dr::Vec3(0.5f, 0, 0));
  frames(2); // idle in its first frame, collected in its second
  ASSERT_TRUE(gone(coin));
  const int32_t n = P->coins - 100;
  EXPECT_TRUE(n == 5 || n == 7 || n == 9) << n;
  EXPECT_EQ(gm->curCoins - runBefore, n);
  EXPECT_FLOAT_EQ(P->curCoins, 10.0f + static_cast<float>(n)) << "challenge 5 counts the coin's full value";
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text->text, "+" + std::to_string(n));
  EXPECT_EQ(texts[0]->text->color, (dr::Color{1, 1, 1, 1})) << "a coin's text keeps its template's colours";
  EXPECT_NEAR(glm::length(texts[0]->transform().position() - chest()), 0.5f, 0.1f) << "the text appears at the coin";
  const SoundManager& sounds = *P->soundManager;
  EXPECT_TRUE(sounds.coin->isPlaying() || sounds.coin2->isPlaying());
}

TEST_F(Pickups, CoinsThatReachTheChallengeTargetCompleteItAndRestartTheCounter) {
  P->curCoins = 499;
  P->maxCoins = 500;
  const int32_t level = P->s5Current;
  dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, chest());
  frames(2);
  ASSERT_TRUE(gone(coin));
  EXPECT_EQ(P->s5Current, level + 1);
  EXPECT_FLOAT_EQ(P->curCoins, 0) << "the excess is dropped";
  EXPECT_GT(P->maxCoins, 500);
}

TEST_F(Pickups, AGemIsWorthTheMapNumberInMagentaAndAdvancesNoChallenge) {
  for (int stage = 1; stage <= 3; ++stage) {
    gm->curStage = stage;
    texts.clear();
    const int32_t gems = P->gems, runGems = gm->curGems, coins = P->coins;
    const float coinChallenge = P->curCoins;
    dr::Ref<Gem> gem = spawn<Gem>(scenes::kGemTemplate, chest() + dr::Vec3(0, 0, 0.3f));
    frames(2);
    ASSERT_TRUE(gone(gem)) << "map " << stage;
    EXPECT_EQ(P->gems - gems, stage);
    EXPECT_EQ(gm->curGems - runGems, stage);
    EXPECT_EQ(P->coins, coins);
    EXPECT_FLOAT_EQ(P->curCoins, coinChallenge);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text->text, "+" + std::to_string(stage));
    EXPECT_EQ(texts[0]->text->color, (dr::Color{255, 0, 255, 1}));
    EXPECT_EQ(texts[0]->targetText, (dr::Color{255, 0, 255, 0}));
    frames(1);
  }
}

// ---- Idle, flight and collection ---------------------------------------------------------------

TEST_F(Pickups, ACoinLandingInsideTheMagnetIsIdleInItsFirstFrameAndFliesFromTheNext) {
  const dr::Vec3 start = chest() + dr::Vec3(3, 0, 0); // well inside the radius of 5.5
  dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, start);
  frames(1);
  EXPECT_FLOAT_EQ(coin->magnetRange(), 5.5f);
  EXPECT_FLOAT_EQ(coin->transform().position().x, start.x) << "the first frame only bobs";
  EXPECT_NE(coin->transform().position().y, start.y);
  EXPECT_FALSE(coin->idle()) << "the player was in reach";
  frames(1);
  // One flight step covers 4 / 60 of the way.
  EXPECT_NEAR(coin->transform().position().x, start.x - 3 * 4.0f / 60.0f, 0.01f);
}

TEST_F(Pickups, TheMagnetRadiusIsTheOneTheRunHadWhenThePickupAppeared) {
  gm->coinRange = 3;
  dr::Ref<Gem> gem = spawn<Gem>(scenes::kGemTemplate, chest() + dr::Vec3(4, 0, 0));
  frames(1);
  gm->coinRange = 10; // a larger magnet taken later does not reach pickups already lying there
  frames(30);
  EXPECT_TRUE(gem->idle());
  EXPECT_FLOAT_EQ(gem->magnetRange(), 3);
  const float y0 = gem->transform().position().y;
  frames(60);
  EXPECT_NE(gem->transform().position().y, y0) << "it keeps bobbing";
  EXPECT_NEAR(gem->transform().position().x, chest().x + 4, 1e-4f);
}

TEST_F(Pickups, AnIdlePickupOutsideTheRadiusStaysForGood) {
  dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, chest() + dr::Vec3(6, 0, 0));
  step(30);
  EXPECT_TRUE(coin->idle());
  EXPECT_FALSE(gone(coin));
  // The bob stays within 0.15 of where it appeared.
  EXPECT_NEAR(coin->transform().position().y, chest().y, Coin::kBob + 1e-3f);
}

// The collection distance is measured before the frame's move: a coin that starts its second
// frame (the first in flight) inside 1.15 is collected in that frame; one that starts it just
// outside is not, although that frame's move brings it inside.
TEST_F(Pickups, CollectionUsesTheDistanceFromBeforeTheFramesMove) {
  struct Case {
    float distance;
    int framesToCollect;
  };
  for (const Case c : {Case{1.1f, 2}, Case{1.2f, 3}, Case{1.149f, 2}}) {
    dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, chest() + dr::Vec3(c.distance, 0, 0));
    int frame = 0;
    while (!gone(coin) && frame < 10) {
      frames(1);
      ++frame;
    }
    EXPECT_EQ(frame, c.framesToCollect) << "from " << c.distance;
    frames(1); // the collected coin leaves at the end of its frame
  }
}

TEST_F(Pickups, APickupRemovedEarlierInTheFrameIsNotCollected) {
  dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, chest() + dr::Vec3(0.3f, 0, 0));
  frames(1); // attracted, inside the collection distance
  const int32_t coins = P->coins;
  world.remove(coin->object()); // cleared before its next frame tick
  frames(1);
  EXPECT_EQ(P->coins, coins);
  EXPECT_TRUE(texts.empty());
}

TEST_F(Pickups, WithNoPlayerInTheLevelAPickupOnlyBobs) {
  world.remove(player->object());
  gm->player = nullptr;
  frames(1);
  dr::Ref<Coin> coin = spawn<Coin>(scenes::kCoinTemplate, dr::Vec3(0.2f, 1, 0));
  step(1);
  EXPECT_TRUE(coin->idle());
  EXPECT_FALSE(gone(coin));
}

} // namespace
