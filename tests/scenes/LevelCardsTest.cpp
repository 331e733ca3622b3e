// The upgrade cards in a real "Level1": a won day's chest opens three cards under stable names;
// the run waits for the choice as long as it takes; the pointer lights a card up when it rests on
// it (on a phone, when the finger touches it) and a click there takes the upgrade, unpauses the
// player and starts day 2.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/ui/Pressables.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/widgets/Widget.hpp"
#include "player/Player.hpp"
#include "projectiles/Chest.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "run/Upgrade.hpp"
#include "scenes/Scenes.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LevelCards : public ::testing::TestWithParam<bool> {
protected:
  dr::World world{11};
  dr::InputFeed feed;
  GM* gm = nullptr;

  void SetUp() override {
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    gm = GM::instance.get();
    ASSERT_NE(gm, nullptr);
    feed.screen = dr::ScreenSpace::square(world.input().screenSize());
    const bool touch = GetParam();
    feed.mouseIsTouch = touch;
    world.systemOrAdd<dr::UiSystem>().touchMode = touch;
  }
  void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
  }
  bool allUp() const {
    for (const dr::Ref<Upgrade>& c : gm->upgrades)
      if (!c->isActive()) return false;
    return true;
  }
  // Wins day 1 the quick way: every enemy that has climbed out dies at once.
  void winDayOne() {
    for (int f = 0; f < 60 * 120 && !gm->timeStopped(); ++f) {
      world.step(kFrame);
      for (auto& o : world.objects())
        if (auto* e = o->getComponent<Enemy>(); e && e->isAlive && e->canStart && !o->pendingRemoval()) e->Kill();
    }
    ASSERT_TRUE(gm->timeStopped()) << "day 1 is won";
  }
  std::string hover(const Upgrade& c) const {
    const dr::TrackEntryPtr e = c.sk->state().getCurrent(1);
    return e ? e->animationName() : "";
  }
};

TEST_P(LevelCards, AWonDaysChestLeadsToThreeCardsAndAClickToDayTwo) {
  Spawner& spawner = *gm->spawner;
  Player& player = *gm->player.get();
  winDayOne();
  for (int f = 0; f < 60 * 10 && !allUp(); ++f) world.step(kFrame);
  ASSERT_TRUE(allUp()) << "the chest opens the choice";
  EXPECT_FALSE(world.find("RewardChest")) << "the chest is gone";
  ASSERT_EQ(gm->upgrades.size(), 3u);

  // No time limit: the player stays paused and the spawner waits.
  const int spawned = spawner.spawnedCount();
  step(10);
  EXPECT_TRUE(player.isPaused());
  EXPECT_EQ(spawner.curDay, 1);
  EXPECT_EQ(spawner.spawnedCount(), spawned);
  EXPECT_TRUE(allUp());

  // The cards are pressable under their names, each showing its upgrade's text.
  for (size_t i = 0; i < 3; ++i) {
    const std::string name = "UpgradeButton" + std::to_string(i + 1);
    const auto p = dr::Pressables::find(world, feed.screen, name);
    ASSERT_TRUE(p) << name;
    EXPECT_TRUE(p->enabled) << name;
    EXPECT_FALSE(p->text.empty()) << name << " reads its upgrade";
  }

  // The pointer on the middle card lights it up: resting there with a mouse, touching on a phone.
  Upgrade& chosen = *gm->upgrades[1].get();
  const int32_t id = chosen.type;
  const auto middle = dr::Pressables::find(world, feed.screen, "UpgradeButton2");
  feed.pointer(world.input(), middle->centre);
  if (GetParam()) feed.button(world.input(), dr::MouseButton::Left, true);
  step(0.2f);
  EXPECT_EQ(hover(chosen), "Over");
  EXPECT_EQ(hover(*gm->upgrades[0].get()), "");
  if (GetParam()) {
    feed.button(world.input(), dr::MouseButton::Left, false);
    world.step(kFrame);
  } else {
    ASSERT_TRUE(dr::Pressables::press(world, feed, "UpgradeButton2"));
    world.step(kFrame);
  }
  EXPECT_EQ(gm->cardsTaken, 1);
  EXPECT_EQ(gm->curUpgrades, std::vector<int32_t>{id});
  EXPECT_FALSE(gm->upgrades[0]->isActive());

  step(GM::kChoiceCloseDelay + 0.1f);
  EXPECT_FALSE(player.isPaused()) << "the choice unpauses the player";
  EXPECT_EQ(spawner.curDay, 2);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_FALSE(dr::Pressables::find(world, feed.screen, "UpgradeButton" + std::to_string(i + 1))) << "cards gone";
  step(5);
  EXPECT_GT(spawner.spawnedCount(), spawned) << "day 2's wave comes";
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, LevelCards, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

} // namespace
