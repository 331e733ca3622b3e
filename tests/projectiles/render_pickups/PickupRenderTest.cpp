// A fight in Level1 drawn by the real renderer: an enemy flashing under a hit, kills bursting
// with their damage numbers and drops, coins flying to the player, then the whole wave killed
// and the reward chest falling at the player, landing in its dust and opening in its glow. Each
// moment is left as a PNG in this build folder to look at; the checks read colours at the
// projected places of what should show.
#include "enemies/Enemy.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "player/Player.hpp"
#include "projectiles/Chest.hpp"
#include "projectiles/Coin.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "run/Upgrade.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

class PickupRender : public ::testing::Test {
protected:
  DesktopFrontEnd frontEnd;
  World world{3};
  fs::path dir = fs::temp_directory_path() / ("deadrise-pickups-" + std::to_string(::getpid()));

  void SetUp() override {
    ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
    fs::create_directories(dir);
    frontEnd.attach(world);
    world.addSystem<AppStorage>(false, dir / "data");
    world.addSystem<Services>();
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    // The character holds its fire: the test deals every hit itself, so what it sees is its own.
    world.step(kFrame);
    if (Player* p = GM::instance->player.get()) p->Pause();
  }
  void TearDown() override { fs::remove_all(dir); }

  void drawn(int frames) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  void stepped(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.step(kFrame);
  }
  // Draws one frame and keeps it as `name`.png.
  test::Shot shoot(const std::string& name) {
    const std::string png = std::string(PICKUP_PNG_DIR) + "/pickup_" + name + ".png";
    ScreenCapture::of(world).captureScreenshot(png);
    EXPECT_TRUE(frontEnd.frame(world, kFrame));
    test::Shot shot;
    EXPECT_TRUE(shot.load(png)) << png;
    return shot;
  }
  // The colour at a world point's place on the screen shot.
  static Color at(const test::Shot& shot, const Vec3& worldPoint, World& w) {
    const Vec3 s = Camera::main(w)->worldToScreenPoint(worldPoint);
    const int x = std::clamp(static_cast<int>(s.x), 0, shot.w - 1);
    const int y = std::clamp(shot.h - 1 - static_cast<int>(s.y), 0, shot.h - 1);
    const uint8_t* p = &shot.px[(static_cast<size_t>(y) * shot.w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  std::vector<Enemy*> fighting() const {
    std::vector<Enemy*> out;
    for (auto& o : world.objects())
      if (!o->pendingRemoval())
        if (auto* e = o->getComponent<Enemy>(); e && e->isAlive && e->canStart) out.push_back(e);
    return out;
  }
  Vec3 playerAt() const { return world.findWithTag("Player")->transform().position(); }
  static float brightness(Color c) { return c.r + c.g + c.b; }
};

TEST_F(PickupRender, AFightsHitsKillsDropsAndTheRewardChest) {
  GM& gm = *GM::instance;
  // Enemies climb out and close in on the player.
  std::vector<Enemy*> near;
  for (int f = 0; f < 60 * 20 && near.size() < 4; ++f) {
    world.step(kFrame);
    near.clear();
    for (Enemy* e : fighting())
      if (glm::length(e->transform().position() - playerAt()) < 7) near.push_back(e);
  }
  ASSERT_GE(near.size(), 4u);
  drawn(2);

  // The hit flash: the struck body lights up in the next frame.
  Enemy& struck = *near[0];
  const Vec3 body = struck.rends[0]->transform().position();
  const Color before = at(shoot("before_hit"), body, world);
  struck.Hit(1, false);
  const Color lit = at(shoot("hit_flash"), body, world);
  EXPECT_GT(brightness(lit), brightness(before) + 0.6f) << "the flash shows on the body";

  // Kills: bursts, damage numbers (every other one critical) and drops.
  // A gem lies out of the magnet's reach to be seen.
  ASSERT_TRUE(world.instantiate("Gem", playerAt() + Vec3(-7, 1.1f, -3)));
  for (size_t i = 0; i < near.size(); ++i) near[i]->Hit(near[i]->curHP + 20, i % 2 == 0);
  drawn(5);
  shoot("kills");
  drawn(6);
  shoot("coins_flying");
  drawn(14);
  shoot("coins_collected");

  // The rest of the day's wave, killed as it climbs out, until the won day stops time.
  for (int f = 0; f < 60 * 120 && !gm.timeStopped(); ++f) {
    world.step(kFrame);
    for (Enemy* e : fighting()) e->Hit(e->maxHP * 2, false);
  }
  ASSERT_TRUE(gm.timeStopped()) << "the day was won";
  for (int f = 0; f < 600 && gm.timeStopped(); ++f) world.step(kFrame);
  drawn(10);
  shoot("victory");

  // The chest falls at the player 2.5 s after the win.
  Chest* chest = nullptr;
  for (int f = 0; f < 60 * 4 && !chest; ++f) {
    world.step(kFrame);
    if (SceneObject* o = world.find("RewardChest")) chest = o->getComponent<Chest>();
  }
  ASSERT_NE(chest, nullptr);
  drawn(12);
  shoot("chest_falling");
  ParticleSystem& dust = *chest->smoke;
  for (int f = 0; f < 60 && !dust.isPlaying(); ++f) drawn(1);
  ASSERT_TRUE(dust.isPlaying());
  drawn(8);
  shoot("chest_dust");
  const Animator& lid = *chest->object().getComponent<Animator>();
  for (int f = 0; f < 60 && lid.currentStateName() != "Open"; ++f) drawn(1);
  ASSERT_EQ(lid.currentStateName(), "Open");
  // Opened at once with the player standing there; the glow rises out of it.
  drawn(18);
  const test::Shot open = shoot("chest_open");
  const Color glow = at(open, chest->transform().position() + Vec3(0, 2.2f, 0), world);
  EXPECT_GT(glow.r, 0.8f) << "a golden glow above the open chest";
  EXPECT_GT(glow.g, 0.45f) << "gold, not red";
  stepped(1.5f);
  EXPECT_FALSE(world.find("RewardChest")) << "the chest goes once the choice is open";
  ASSERT_TRUE(gm.upgrades.at(0)->isActive()) << "the upgrade cards are up";
  gm.upgrades[0]->Click();
  stepped(1);
  EXPECT_EQ(gm.spawner->curDay, 2);
}

} // namespace
} // namespace dr
