// The character in "Level1" drawn by the real renderer (under Xvfb with Mesa's software GL): it
// walks after the pointer with its legs swinging and its jacket showing from the game camera,
// then falls when it dies, its gun gone. Both frames are left in the build folder to look at.
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "player/Player.hpp"
#include "run/GM.hpp"
#include "scenes/Scenes.hpp"

#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kW = 640, kH = 360;

// A frame read back from its PNG (empty when it cannot be read).
dr::test::Shot load(const std::string& file) {
  dr::test::Shot shot;
  shot.load(file);
  return shot;
}

bool jacket(dr::Color c) { return c.b > c.r + 0.2f && c.b > c.g + 0.1f; }

TEST(CharacterRender, WalksAfterThePointerAndFallsWhenItDies) {
  dr::DesktopFrontEnd frontEnd;
  ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
  const fs::path dir = fs::temp_directory_path() / ("deadrise-character-" + std::to_string(::getpid()));
  {
    dr::World world(7);
    frontEnd.attach(world);
    world.addSystem<dr::AppStorage>(false, dir);
    world.addSystem<dr::Services>();
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    Player& player = *GM::instance->player;
    const dr::Vec3 start = player.transform().position();
    auto screen = [&](dr::Vec3 p) {
      const dr::Vec3 s = dr::Camera::main(world)->worldToScreenPoint(p);
      return dr::Vec2(s.x, s.y);
    };

    // Walk right after a pointer kept 6 units ahead, before the first enemy climbs out.
    float widestStride = 0;
    for (int f = 0; f < 45; ++f) {
      world.input().pointerMove(screen(player.transform().position() + dr::Vec3(6, 0, 0)));
      if (f == 44) dr::ScreenCapture::of(world).captureScreenshot(WALK_PNG);
      ASSERT_TRUE(frontEnd.frame(world, 1.0f / 60));
      if (const dr::PartTransform* leg = player.animator->pose().find("legL"))
        widestStride = std::max(widestStride, glm::degrees(2 * std::acos(std::min(1.0f, std::abs(leg->rotation.w)))));
    }
    EXPECT_GT(player.transform().position().x - start.x, 1.5f) << "it walked toward the pointer";
    EXPECT_GT(player.animator->getFloat("forward"), 0.5f) << "facing its way, it walks forward";
    EXPECT_GT(widestStride, 20) << "the legs swing";
    const dr::test::Shot walk = load(WALK_PNG);
    ASSERT_EQ(walk.w, kW);
    const dr::Vec2 torso = screen(player.transform().position() + dr::Vec3(0, 1.2f, 0));
    int blue = 0;
    for (int y = int(torso.y) - 12; y <= int(torso.y) + 12; ++y)
      for (int x = int(torso.x) - 12; x <= int(torso.x) + 12; ++x)
        if (x >= 0 && x < kW && y >= 0 && y < kH) blue += jacket(walk.at(x, y));
    EXPECT_GT(blue, 15) << "the jacket shows from the game camera";

    // Death: the body falls on its back and the gun is gone.
    player.Death();
    for (int f = 0; f < 70; ++f) {
      if (f == 69) dr::ScreenCapture::of(world).captureScreenshot(DEAD_PNG);
      ASSERT_TRUE(frontEnd.frame(world, 1.0f / 60));
    }
    const dr::PartTransform* rig = player.animator->pose().find("rig");
    ASSERT_NE(rig, nullptr);
    const dr::Vec3 up = rig->rotation * dr::kUp;
    EXPECT_LT(up.y, 0.2f) << "lying down";
    EXPECT_FALSE(player.pistolsAnimator->object().activeInHierarchy());
    EXPECT_EQ(load(DEAD_PNG).w, kW);
  }
  fs::remove_all(dir);
}

} // namespace
