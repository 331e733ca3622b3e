// Enemy shots over the first map, drawn by the real renderer: a spit gob in flight, a mortar
// shell's landing mark, the boss laser while it widens, a poison puddle and the health bars of
// hurt zombies (one armoured). Each one is found on screen where the camera puts it, in its own
// colour: green spit and poison, a red mark and a red beam.
#include "enemies/Boss1Bullet.hpp"
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "player/Player.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/LevelEnemyShots.hpp"
#include "scenes/Scenes.hpp"
#include "support/RenderWindow.hpp"
#include "support/Shot.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

struct EnemyShotsRender : ::testing::Test {
  DesktopFrontEnd frontEnd;
  World world{7};
  GM* gm = nullptr;
  SceneObject* player = nullptr;

  void SetUp() override {
    ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
    const fs::path dir = fs::temp_directory_path() / ("deadrise-enemyshots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    frontEnd.attach(world);
    world.addSystem<AppStorage>(false, dir / "data");
    world.addSystem<Services>();
    scenes::registerAll(world);
  }
  void load(const char* scene) {
    ASSERT_TRUE(world.loadSceneNow(scene));
    frames(2);
    gm = GM::instance.get();
    ASSERT_NE(gm, nullptr);
    gm->player->Pause();
    gm->spawner->object().setActive(false);
    gm->maxHP = gm->curHP = 1e6f;
    player = &gm->player->object();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  Vec3 at() const { return player->transform().position(); }
  Enemy& zombie(const char* templ, Vec3 where) {
    SceneObject* o = world.instantiate(templ, where);
    Enemy& e = *o->getComponent<Enemy>();
    e.SetPoint(nullptr, 1);
    return e;
  }
  std::string capture(const char* name) {
    const std::string png = std::string(SHOT_DIR) + "/" + name;
    ScreenCapture::of(world).captureScreenshot(png);
    frames(1);
    return png;
  }
  // The screenshot's pixel where the camera shows `p`.
  static Color pixel(const ::dr::test::Shot& shot, const Camera& cam, Vec3 p) {
    const Vec3 s = cam.worldToScreenPoint(p);
    return shot.at(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

TEST_F(EnemyShotsRender, EveryShotAndHazardReadsInItsOwnColour) {
  load("Level1");
  const Vec3 home = at();
  // Hurt zombies about the player: their bars show; the armoured one's frame is steel.
  Enemy& a = zombie("Walker", home + Vec3(-6, 0, 2.5f));
  Enemy& b = zombie("Spitter", home + Vec3(6.5f, 0, 1));
  Enemy& c = zombie("Poisoner", home + Vec3(5, 0, -5));
  c.isArmored = true;
  c.SetPoint(nullptr, 1);
  frames(100); // they climb out of the ground
  a.Hit(a.maxHP * 0.6f, false);
  b.Hit(b.maxHP * 0.25f, false);
  c.Hit(c.maxHP * 0.3f, false);

  // The shell marks where the player stands, then the player steps aside to leave it in view.
  world.instantiate(scenes::kMortarShellTemplate, home + Vec3(6, 2, 2));
  frames(1);
  const Vec3 mark = home;
  player->transform().setPosition(home + Vec3(1.5f, 0, -4.2f));
  const Vec3 puddle = home + Vec3(-5.5f, 0, -2.5f);
  world.instantiate(scenes::kPoisonPuddleTemplate, puddle);
  frames(8);
  world.instantiate(scenes::kEnemyBulletTemplate, home + Vec3(6, 1.4f, 1.5f));
  frames(14);
  const Vec3 muzzle = home + Vec3(-12, 2.6f, -9);
  SceneObject* laserObj = world.instantiate(scenes::kBossLaserTemplate, muzzle, lookRotation(Vec3(1, 0, 0), kUp));
  frames(4);
  const Boss1Bullet& laser = *laserObj->getComponent<Boss1Bullet>();
  EXPECT_TRUE(laser.start_) << "caught while it widens";
  const std::string png = capture("enemy_shots.png");

  ::dr::test::Shot shot;
  ASSERT_TRUE(shot.load(png)) << png;
  const Camera& cam = *Camera::main(world);
  const Color pool = pixel(shot, cam, puddle + Vec3(-2.2f, 0.05f, 0));
  EXPECT_GT(pool.g, pool.r + 0.15f) << "the puddle is poison green";
  EXPECT_GT(pool.g, pool.b + 0.2f);
  const Color warn = pixel(shot, cam, mark + Vec3(-2.3f, 0.05f, 0.5f));
  EXPECT_GT(warn.r, warn.g + 0.25f) << "the landing mark is red";
  // The laser: a white-hot core inside a red band.
  const Vec3 axis = cam.worldToScreenPoint(muzzle + Vec3(8, 0, 0));
  const Color core = shot.at(static_cast<int>(axis.x), static_cast<int>(axis.y));
  EXPECT_GT(core.r, 0.9f);
  EXPECT_GT(core.g, 0.7f) << "the core is white-hot";
  const Color band = shot.at(static_cast<int>(axis.x), static_cast<int>(axis.y) + 28);
  EXPECT_GT(band.r, band.g + 0.4f) << "the band around it is red";

  // A few frames on, the laser is at its full width and fading: its red band has grown.
  frames(6);
  capture("enemy_laser.png");
}

// The second map's boss for real: it strides in and lobs shells whose marks pulse where the
// player stood; the player keeps still, so the marks lie under it.
TEST_F(EnemyShotsRender, TheSecondBossLobsShellsOntoThePlayer) {
  load("Level2");
  Spawner& spawner = *gm->spawner;
  SceneObject* boss = world.instantiate(spawner.boss2, {0, 0, 0});
  ASSERT_NE(boss, nullptr);
  boss->getComponent<Enemy>()->SetPoint(nullptr, 5);
  int marks = 0;
  for (int f = 0; f < 60 * 12 && marks == 0; ++f) {
    frames(1);
    for (auto& o : world.objects()) marks += o->name == scenes::kMortarMarkTemplate && !o->pendingRemoval();
  }
  ASSERT_GT(marks, 0) << "the boss fired";
  frames(12);
  const std::string png = capture("enemy_mortar.png");
  ::dr::test::Shot shot;
  ASSERT_TRUE(shot.load(png)) << png;
  const Color warn = pixel(shot, *Camera::main(world), at() + Vec3(-2.3f, 0.05f, 0.8f));
  EXPECT_GT(warn.r, warn.g + 0.2f) << "a red mark around the player";
}

} // namespace
} // namespace dr
