// The reward chest: where it lands, the order of its events (no opening before it has landed,
// the player paused at once, the choice 0.7 s later, the chest gone 0.5 s after that and the
// next day started through the choice), the opening distance, and a chest removed meanwhile.
#include "projectiles/Chest.hpp"
#include "PickupFixture.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "profile/SoundManager.hpp"
#include "support/TestSupport.hpp"

namespace {

class ChestTest : public PickupFixture {
protected:
  // The chest as the run manager spawns it: at the run manager's place, away from the player.
  Chest& spawnChest() {
    gm->rewardChest = scenes::kChestTemplate;
    gm->transform().setPosition({20, 0, 7});
    gm->GetReward();
    dr::SceneObject* o = world.find("RewardChest");
    EXPECT_NE(o, nullptr);
    return *o->getComponent<Chest>();
  }
  dr::ParticleSystem& particles(Chest& c, const char* name) {
    return *c.object().findChild("rig")->findChild(name)->getComponent<dr::ParticleSystem>();
  }
};

TEST_F(ChestTest, ItFallsAtThePlayerLandsThenOpensPausesAndLeadsToTheNextDay) {
  player->transform().setPosition({3, 0, -2});
  Chest& chest = spawnChest();
  dr::Ref<Chest> ref(&chest);
  dr::ParticleSystem& smoke = *chest.object().findChild("Smoke")->getComponent<dr::ParticleSystem>();
  dr::ParticleSystem& glow = particles(chest, "Glow");
  const SoundManager& sounds = *P->soundManager;

  // Frame by frame, the moments each step happens (seconds after the spawn).
  float t = 0, smokeAt = -1, landAt = -1, pausedAt = -1, choiceAt = -1, goneAt = -1;
  bool placed = false;
  while (t < 4 && goneAt < 0) {
    frames(1);
    t += kFrame;
    if (!placed) {
      EXPECT_EQ(chest.transform().position(), player->transform().position()) << "it lands at the player";
      placed = true;
    }
    if (!ref) {
      goneAt = t;
      break;
    }
    if (smokeAt < 0 && smoke.isPlaying()) {
      smokeAt = t;
      EXPECT_TRUE(sounds.metal->isPlaying());
    }
    if (landAt < 0 && chest.readyToOpen()) landAt = t;
    if (pausedAt < 0 && player->isPaused()) {
      pausedAt = t;
      EXPECT_GT(landAt, 0) << "no opening before the landing";
      EXPECT_FALSE(chest.readyToOpen()) << "it opens once";
      EXPECT_TRUE(glow.isPlaying());
      EXPECT_TRUE(sounds.open->isPlaying());
      EXPECT_EQ(chest.object().getComponent<dr::Animator>()->currentStateName(), "Open") << "the lid swings up";
    }
    if (pausedAt > 0 && choiceAt < 0 && !player->isPaused()) choiceAt = t;
  }
  ASSERT_GT(smokeAt, 0);
  ASSERT_GT(landAt, 0);
  ASSERT_GT(pausedAt, 0);
  ASSERT_GT(choiceAt, 0) << "the choice (with no cards in this fixture, the next day at once) unpauses the player";
  ASSERT_GT(goneAt, 0);
  EXPECT_LT(smokeAt, landAt) << "the dust flies as it hits the ground, before it has settled";
  EXPECT_NEAR(pausedAt - landAt, kFrame, 1e-4f) << "the player standing there opens it at once";
  EXPECT_NEAR(choiceAt - pausedAt, Chest::kChoiceDelay, 1.5f * kFrame);
  EXPECT_NEAR(goneAt - choiceAt, Chest::kRemoveDelay, 1.5f * kFrame);
}

TEST_F(ChestTest, ALandedChestWaitsForThePlayerToComeStrictlyWithinReach) {
  Chest& chest = spawnChest();
  frames(1); // placed at the player
  const dr::Vec3 at = chest.transform().position();
  player->transform().setPosition(at + dr::Vec3(Chest::kOpenDistance, 0, 0));
  step(3);
  ASSERT_TRUE(chest.readyToOpen());
  EXPECT_FALSE(player->isPaused()) << "exactly 2.5 away is not within 2.5";
  player->transform().setPosition(at + dr::Vec3(0, 0, Chest::kOpenDistance - 0.05f));
  frames(1);
  EXPECT_TRUE(player->isPaused());
  EXPECT_FALSE(chest.readyToOpen());
}

// A level built without upgrade cards could never leave the choice: it says so and goes on.
TEST_F(ChestTest, WithoutCardsShowUpgradeStartsTheNextDay) {
  player->Pause();
  test::LogCatcher log;
  gm->ShowUpgrade();
  EXPECT_FALSE(player->isPaused());
  EXPECT_EQ(log.count("no upgrade cards"), 1);
}

TEST_F(ChestTest, AChestRemovedThisFrameNeitherLandsNorOpensTheChoice) {
  Chest& chest = spawnChest();
  frames(1);
  world.remove(chest.object());
  chest.Land();
  chest.Upgrades();
  EXPECT_FALSE(chest.readyToOpen());
  EXPECT_FALSE(player->isPaused());
  player->Pause();
  chest.Upgrades();
  EXPECT_TRUE(player->isPaused()) << "no choice opened from a removed chest";
}

} // namespace
