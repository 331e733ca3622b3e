// The projectiles over the first map, drawn by the real renderer: bullets of every gun with their
// streaks and the sniper's beam in flight; a rocket falling onto its landing mark beside a bomb;
// shots meeting the horde; the blasts and sparks strikes leave.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "projectiles/GroundMarker.hpp"
#include "projectiles/Rocket.hpp"
#include "projectiles/Strikes.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/LevelProjectiles.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

class ProjectilesRender : public ::testing::Test {
protected:
  DesktopFrontEnd frontEnd;
  World world{7};
  fs::path dir = fs::temp_directory_path() / ("deadrise-projectiles-" + std::to_string(::getpid()));

  void SetUp() override {
    ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
    fs::create_directories(dir);
    frontEnd.attach(world);
    world.addSystem<AppStorage>(false, dir / "data");
    world.addSystem<Services>();
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    frames(2);
    // An empty field: the day's wave stays away, so only the projectiles move.
    if (Spawner* s = GM::instance->spawner.get()) s->object().setActive(false);
    for (int i = 0; i < 60 * 5; ++i) world.step(kFrame); // the day's banner comes and goes
  }
  void TearDown() override { fs::remove_all(dir); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  SceneObject* fire(const char* templ, Vec3 at, float yaw) {
    return world.instantiate(templ, at, eulerToQuat({0, yaw, 0}));
  }
  // Draws a frame into `name` in the build folder and reads it back.
  test::Shot capture(const std::string& name) {
    const std::string png = std::string(SHOT_DIR) + "/" + name;
    ScreenCapture::of(world).captureScreenshot(png);
    frames(1);
    test::Shot shot;
    EXPECT_TRUE(shot.load(png)) << png;
    return shot;
  }
  // The colour on screen where world point `p` was drawn.
  Color at(const test::Shot& shot, Vec3 p, int dx = 0, int dy = 0) {
    const Vec3 s = Camera::main(world)->worldToScreenPoint(p);
    const int x = static_cast<int>(s.x) + dx, y = shot.h - 1 - static_cast<int>(s.y) + dy;
    if (x < 0 || y < 0 || x >= shot.w || y >= shot.h) return {0, 0, 0, 0};
    const uint8_t* px = &shot.px[(static_cast<size_t>(y) * shot.w + x) * 4];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
  }
  // The pixel within a few pixels of where `p` was drawn that scores highest (thin lines land
  // between samples).
  template <class Score> Color best(const test::Shot& shot, Vec3 p, Score score, int reach = 4) {
    Color top = at(shot, p);
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (const Color c = at(shot, p, dx, dy); score(c) > score(top)) top = c;
    return top;
  }
};

TEST_F(ProjectilesRender, BulletsCarryStreaksAndTheBeamReachesOut) {
  // Each gun's shots cross the field from the left, one lane each, and the beam points away.
  fire(scenes::kPistolBulletTemplate, {-7, 1.2f, 4}, 90);
  fire(scenes::kSmgBulletTemplate, {-7, 1.2f, 2}, 90);
  for (float a : {75.0f, 90.0f, 105.0f}) fire(scenes::kShotgunBulletTemplate, {-7, 1.2f, 0}, a);
  fire(scenes::kLauncherRocketTemplate, {-6, 1.2f, -2.5f}, 90);
  fire(scenes::kSniperBulletTemplate, {2, 1.2f, -4}, 20);
  frames(8);
  const test::Shot shot = capture("projectiles_bullets.png");
  // The beam's middle glows cyan over the ground.
  const Color beam =
      best(shot, Vec3(2, 1.2f, -4) + Vec3(std::sin(glm::radians(20.0f)), 0, std::cos(glm::radians(20.0f))) * 6.0f,
           [](Color c) { return c.b - c.r; });
  EXPECT_GT(beam.b, 0.8f);
  EXPECT_GT(beam.b, beam.r + 0.2f);
}

TEST_F(ProjectilesRender, ARocketFallsOntoItsMarkBesideABomb) {
  const Vec3 struck(2, 1.1f, 1);
  strikes::SpawnAsTemplate(world, scenes::kRocketTemplate, struck + strikes::kRocketOffset);
  world.instantiate(scenes::kMineTemplate, {-3, 0, -1});
  frames(20);
  const test::Shot shot = capture("projectiles_rocket.png");
  // The landing mark's rim circles the rocket's reach around where it will land (give or take its
  // pulse).
  Vec3 landing;
  ASSERT_TRUE(GroundMarker::Landing(struck + strikes::kRocketOffset, glm::normalize(scenes::kRocketFlight), landing));
  const Color rim = best(
      shot, {landing.x + Rocket::kRadius, 0, landing.z}, [](Color c) { return c.r - c.g; }, 20);
  EXPECT_GT(rim.r, rim.g + 0.3f);
}

// The fight as it looks: the horde closing in, bullets and pellets on their way to it, a grenade
// bursting among it, the beam through it and a rocket coming down on it.
TEST_F(ProjectilesRender, ShotsMeetTheHorde) {
  std::vector<Enemy*> horde;
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = world.instantiate("Walker", {-5.0f + 2.0f * static_cast<float>(i), 0, 6.0f + (i % 2) * 1.5f});
    ASSERT_NE(o, nullptr);
    horde.push_back(o->getComponent<Enemy>());
    horde.back()->SetPoint(nullptr, 1);
  }
  for (int i = 0; i < 60 * 2; ++i) world.step(kFrame); // out of the ground
  for (float a : {-20.0f, -8.0f, 4.0f}) fire(scenes::kPistolBulletTemplate, {0, 1.2f, 0.5f}, a);
  for (float a : {10.0f, 25.0f, 40.0f}) fire(scenes::kShotgunBulletTemplate, {0.3f, 1.2f, 0.4f}, a);
  fire(scenes::kSniperBulletTemplate, {-0.3f, 1.2f, 0.4f}, -35);
  strikes::SpawnAsTemplate(world, scenes::kRocketTemplate,
                           horde[4]->hitPoint->transform().position() + strikes::kRocketOffset);
  world.instantiate(scenes::kGrenadeBlastTemplate, horde[1]->hitPoint->transform().position());
  frames(12);
  const test::Shot shot = capture("projectiles_fight.png");
  EXPECT_EQ(shot.w, kW);
  EXPECT_TRUE(std::any_of(horde.begin(), horde.end(), [](const Enemy* e) { return e->curHP < e->maxHP; }))
      << "the shots reached the horde";
}

TEST_F(ProjectilesRender, BlastsFlashAndBurn) {
  world.instantiate(scenes::kExplosionTemplate, {-4, 0, 1});
  world.instantiate(scenes::kGrenadeBlastTemplate, {3, 1.2f, 3});
  world.instantiate(scenes::kFireBurstTemplate, {4, 1.2f, -3});
  world.instantiate(scenes::kBulletHitTemplate, {-1, 1.2f, -4}, eulerToQuat({0, 90, 0}));
  frames(5);
  const test::Shot shot = capture("projectiles_blasts.png");
  const Color blast = at(shot, {-4, 1, 1});
  EXPECT_GT(blast.r, 0.8f);
  EXPECT_GT(blast.g, 0.5f);
}

} // namespace
} // namespace dr
