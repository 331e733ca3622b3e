// The real renderer in a real window (under Xvfb with Mesa's software GL): the arena is drawn,
// saved as PNG and read back, and the ground, the red box and the title are where the camera
// says they are. Quality changes, the wipe and screen captures are checked the same way.
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/PngWriter.hpp"
#include "platform/gfx/SceneRenderer.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/DirectionalLight.hpp"
#include "platform/gfx/model/Material.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/ArenaScene.hpp"
#include "scenes/Scenes.hpp"

#include "support/RenderWindow.hpp"
#include "support/Shot.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 640, kH = 360;

using Image = test::Shot;

// A frame read back from its PNG (empty when it cannot be read).
Image load(const fs::path& file) {
  Image img;
  img.load(file.string());
  return img;
}

class RenderWindow : public ::testing::Test {
public:
  static void closeWindow() {
    frontEnd_.reset();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

protected:
  // One window for the whole program: opening and closing the display once per suite could race
  // the X server's clean-up under a loaded machine.
  static void SetUpTestSuite() {
    if (frontEnd_ || !openError_.empty()) return;
    frontEnd_ = std::make_unique<DesktopFrontEnd>();
    if (const ::testing::AssertionResult opened = ::test::openWindow(*frontEnd_, kW, kH); !opened) {
      openError_ = opened.message();
      frontEnd_.reset();
    }
    dir_ = fs::temp_directory_path() / ("deadrise-render-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // With Xvfb present a missing GL context is a real failure, not a reason to skip.
  void open(const std::string& scene, bool withStorage = false) {
    ASSERT_TRUE(frontEnd_) << "no window: " << openError_;
    world_ = std::make_unique<World>(7);
    frontEnd_->attach(*world_);
    if (withStorage) {
      world_->addSystem<AppStorage>(false, dir_ / "data");
      world_->addSystem<Services>();
    }
    scenes::registerAll(*world_);
    ASSERT_TRUE(world_->loadSceneNow(scene));
  }

  // Runs frames and returns the last one as it was saved to PNG.
  Image shoot(int frames = 5, const std::string& name = "shot.png") {
    for (int i = 0; i < frames; ++i) {
      if (i == frames - 1) ScreenCapture::of(*world_).captureScreenshot((dir_ / name).string());
      EXPECT_TRUE(frontEnd_->frame(*world_, 1.0f / 60));
    }
    return load(dir_ / name);
  }

  Vec2 project(const Vec3& p) {
    const Vec3 s = Camera::main(*world_)->worldToScreenPoint(p);
    return {s.x, s.y};
  }

  static inline std::unique_ptr<DesktopFrontEnd> frontEnd_;
  static inline std::string openError_;
  static inline fs::path dir_;
  std::unique_ptr<World> world_;
};

// Closes the shared window after the last suite, before the process's static teardown.
class CloseWindowAtEnd : public ::testing::Environment {
public:
  void TearDown() override { RenderWindow::closeWindow(); }
};
// gtest owns registered environments.
::testing::Environment* const kCloseWindowAtEnd = ::testing::AddGlobalTestEnvironment(new CloseWindowAtEnd);

class ArenaRender : public RenderWindow {
protected:
  void SetUp() override { open("Arena"); }

  // A blue slab `width` wide halfway between the camera and the arena's red box, and a small red
  // box nearer the camera than the slab; returns where the small box is.
  Vec3 slabBeforeRedBox(float width) {
    const Vec3 eye = scenes::ArenaLayout::cameraPosition;
    SceneObject& slab = world_->createObject("Slab");
    slab.transform().localPosition = (eye + scenes::ArenaLayout::redBoxPosition) * 0.5f;
    slab.transform().localScale = {width, 0.4f, width};
    slab.addComponent<MeshRenderer>("box", Color{0.2f, 0.3f, 0.9f, 1});
    const Vec3 front = eye + (Vec3(3, 0, 1.5f) - eye) * 0.25f;
    SceneObject& small = world_->createObject("Small");
    small.transform().localPosition = front;
    small.transform().localScale = Vec3(0.6f);
    small.addComponent<MeshRenderer>("box", Color{0.85f, 0.05f, 0.05f, 1});
    return front;
  }
};

class LevelRender : public RenderWindow {
protected:
  void SetUp() override { open("Level1", true); }
};

int distinctColours(const Image& img) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.px.size(); i += 4 * 7)
    colours.insert(uint32_t(img.px[i]) << 16 | uint32_t(img.px[i + 1]) << 8 | img.px[i + 2]);
  return static_cast<int>(colours.size());
}

bool isRed(Color c) { return c.r > 0.45f && c.g < 0.25f && c.b < 0.25f; }
bool isGround(Color c) { return c.g > c.r + 0.08f && c.g > c.b + 0.08f; }
bool isWhite(Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

TEST_F(ArenaRender, groundBoxAndTitleAreWhereTheyShouldBe) {
  const Image img = shoot();
  ASSERT_EQ(img.w, kW);
  ASSERT_EQ(img.h, kH);

  // Not blank: a lit, shaded scene has many colours.
  EXPECT_GT(distinctColours(img), 200);

  // The ground in front of the characters, and the red box's centre.
  const Vec2 ground = project({0, 0, -1});
  EXPECT_TRUE(isGround(img.at(int(ground.x), int(ground.y))));
  const Vec2 box = project(scenes::ArenaLayout::redBoxPosition);
  const Color c = img.at(int(box.x), int(box.y));
  EXPECT_TRUE(isRed(c)) << c.r << " " << c.g << " " << c.b;
  // Left of the box (beyond its size on screen) is ground again.
  const Vec2 beside = project(scenes::ArenaLayout::redBoxPosition + Vec3(-2.5f, -1, 0));
  EXPECT_FALSE(isRed(img.at(int(beside.x), int(beside.y))));

  // The title: white glyphs across the top middle (40 to 200 reference units down of 1080),
  // none in the top corners.
  int white = 0, cornerWhite = 0;
  for (int y = kH - 60; y < kH - 10; ++y) {
    for (int x = kW / 2 - 120; x < kW / 2 + 120; ++x) white += isWhite(img.at(x, y));
    for (int x = 0; x < 60; ++x) cornerWhite += isWhite(img.at(x, y));
  }
  EXPECT_GT(white, 300);
  EXPECT_EQ(cornerWhite, 0);
}

TEST_F(ArenaRender, qualityChangesTakeEffectOnTheNextFrame) {
  RenderSettings& rs = RenderSettings::of(*world_);
  rs.applyQualityLevel(1);
  Image low = shoot(2, "low.png");
  EXPECT_EQ(frontEnd_->renderer().targetWidth(), static_cast<int>(std::lround(kW * 0.55f)));
  EXPECT_EQ(frontEnd_->renderer().targetSamples(), 1);
  EXPECT_EQ(low.w, kW); // scaled up to the window
  const Vec2 box = project(scenes::ArenaLayout::redBoxPosition);
  EXPECT_TRUE(isRed(low.at(int(box.x), int(box.y))));

  // Never more samples than a level asks for: a driver without 2 samples gives the normal level
  // fewer, not more.
  rs.applyQualityLevel(2);
  shoot(1, "normal.png");
  EXPECT_GE(frontEnd_->renderer().targetSamples(), 1);
  EXPECT_LE(frontEnd_->renderer().targetSamples(), 2);

  rs.applyQualityLevel(3);
  shoot(1, "high.png");
  EXPECT_EQ(frontEnd_->renderer().targetWidth(), kW);
  EXPECT_EQ(frontEnd_->renderer().targetSamples(), 4);
  EXPECT_GT(frontEnd_->renderer().stats().shadowInstances, 0);

  // Low quality pays for no shadow pass.
  rs.applyQualityLevel(1);
  shoot(1, "low2.png");
  EXPECT_EQ(frontEnd_->renderer().stats().shadowInstances, 0);
}

// The adaptive resolution's seam: a draw scale and a shadow divisor set on the renderer take
// over from the level's on the next frame, the picture still fills the window, and clearing
// them brings the level's back.
TEST_F(ArenaRender, aDrawScaleAndAShadowDivisorOverrideTheLevelOnTheNextFrame) {
  RenderSettings::of(*world_).applyQualityLevel(2);
  SceneRenderer& r = frontEnd_->renderer();
  r.setDrawScale(0.5f);
  r.setShadowDivisor(2);
  Image small = shoot(2, "adapted.png");
  EXPECT_EQ(r.targetWidth(), kW / 2);
  EXPECT_EQ(r.shadowMapSize(), 512);
  EXPECT_EQ(small.w, kW);
  const Vec2 box = project(scenes::ArenaLayout::redBoxPosition);
  EXPECT_TRUE(isRed(small.at(int(box.x), int(box.y))));
  r.setDrawScale(0);
  r.setShadowDivisor(1);
  shoot(1, "level.png");
  EXPECT_EQ(r.targetWidth(), static_cast<int>(std::lround(kW * 0.83f)));
  EXPECT_EQ(r.shadowMapSize(), 1024);
}

// The red box's shadow falls on the ground on the far side from the sun, its sunlit top is not
// darkened by its own shadow, and only the faces toward the sun go to the shadow pass.
TEST_F(ArenaRender, aBoxCastsItsShadowAwayFromTheSunAndNotOnItself) {
  RenderSettings::of(*world_).applyQualityLevel(2);
  const Image img = shoot(2, "shadow.png");
  const Vec3 box = scenes::ArenaLayout::redBoxPosition;
  const float half = scenes::ArenaLayout::redBoxSize * 0.5f;
  DirectionalLight* sun = DirectionalLight::main(*world_);
  ASSERT_NE(sun, nullptr);
  const Vec3 d = sun->direction();
  const Vec3 away = glm::normalize(Vec3(d.x, 0, d.z));
  const Vec3 base(box.x, 0, box.z);
  auto brightness = [&](const Vec3& p) {
    const Vec2 s = project(p);
    const Color c = img.at(int(s.x), int(s.y));
    return c.r + c.g + c.b;
  };
  const float shadowed = brightness(base + away * (half + 0.6f));
  const float lit = brightness(base - away * (half + 0.6f));
  EXPECT_LT(shadowed, lit * 0.85f) << shadowed << " vs " << lit;
  // The top face, a little in from its sunward edge.
  const Vec3 top = box + Vec3(0, half, 0) - away * (half * 0.5f);
  const Vec2 ts = project(top);
  const Color t = img.at(int(ts.x), int(ts.y));
  EXPECT_TRUE(isRed(t));
  const Color ref = img.at(int(project(box + Vec3(0, half, 0)).x), int(project(box + Vec3(0, half, 0)).y));
  EXPECT_NEAR(t.r, ref.r, 0.06f);
}

// At the normal quality things a few pixels across take their shadow per vertex, drawn coarse or
// tiny: a crate of each size in a wall's shadow is darker than the same crate in the sun, and all
// went by the per-vertex path.
TEST_F(ArenaRender, smallCratesInAShadowAreDarkenedThoughTheirShadowIsLookedUpPerVertex) {
  RenderSettings::of(*world_).applyQualityLevel(2);
  // The sun shines along +x, across the view, and a tall wall on the left throws its shadow
  // to the right over the first pair of crates; the second pair stands in the open.
  DirectionalLight::main(*world_)->transform().setEulerAngles({55, 90, 0});
  SceneObject& wall = world_->createObject("Wall");
  wall.transform().localPosition = {-7, 2, -1};
  wall.transform().localScale = {0.4f, 4, 3};
  wall.addComponent<MeshRenderer>("box", Color{0.5f, 0.5f, 0.5f, 1});
  shoot(1, "without.png");
  const int before = frontEnd_->renderer().stats().vertexShadowInstances;
  const float sizes[] = {0.9f, 0.4f};  // drawn coarse, drawn tiny
  const float rows[] = {-6.7f, -3.5f}; // the crates' near edge: in the shade, in the sun
  for (float x : rows)
    for (int i = 0; i < 2; ++i) {
      SceneObject& crate = world_->createObject("Crate");
      crate.transform().localPosition = {x + sizes[i] * 0.5f, sizes[i] * 0.5f, i == 0 ? -1.6f : -0.4f};
      crate.transform().localScale = Vec3(sizes[i]);
      crate.addComponent<MeshRenderer>("box", Color{1, 1, 1, 1});
    }
  const Image img = shoot(2, "crates.png");
  EXPECT_EQ(frontEnd_->renderer().stats().vertexShadowInstances, before + 4);
  auto topBrightness = [&](float x, int i) {
    const Vec2 s = project({x + sizes[i] * 0.5f, sizes[i], i == 0 ? -1.6f : -0.4f});
    const Color c = img.at(int(s.x), int(s.y));
    return c.r + c.g + c.b;
  };
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(topBrightness(rows[0], i), topBrightness(rows[1], i) * 0.85f) << "size " << sizes[i];
  // The finest quality keeps every soft edge per pixel.
  RenderSettings::of(*world_).applyQualityLevel(3);
  shoot(1, "fine.png");
  EXPECT_EQ(frontEnd_->renderer().stats().vertexShadowInstances, 0);
}

// The detail drawn follows the size on screen: a big sphere keeps its full mesh, a middling one
// its coarse stand-in and a bullet-sized one the tiny stand-in.
TEST_F(ArenaRender, detailFollowsTheSizeOnScreen) {
  RenderSettings::of(*world_).applyQualityLevel(1); // no shadow pass to count
  world_->find("Fountain")->setActive(false);       // nor particles coming and going
  shoot(1, "before.png");
  const long long base = frontEnd_->renderer().stats().triangles;
  const struct {
    float scale;
    int triangles;
  } cases[] = {{6.0f, ProceduralMesh::sphere().triangleCount()},
               {3.0f, ProceduralMesh::build("sphereLow").triangleCount()},
               {0.15f, ProceduralMesh::build("sphereTiny").triangleCount()}};
  for (const auto& c : cases) {
    SceneObject& ball = world_->createObject("Ball");
    ball.transform().localPosition = {0, 2, 0};
    ball.transform().localScale = Vec3(c.scale);
    ball.addComponent<MeshRenderer>("sphere", Color{1, 1, 0, 1});
    shoot(1, "ball.png");
    EXPECT_EQ(frontEnd_->renderer().stats().triangles - base, c.triangles) << "scale " << c.scale;
    world_->remove(ball);
    shoot(1, "after.png");
  }
}

TEST_F(ArenaRender, theWipeCoversEverythingAtOneAndNothingAtZero) {
  SceneObject& o = world_->createObject("Transition");
  auto& mr = o.addComponent<MeshRenderer>("quad", std::make_shared<Material>(Color{1, 0, 1, 1}, ShaderKind::Wipe));
  auto isMagenta = [](Color c) { return c.r > 0.95f && c.g < 0.05f && c.b > 0.95f; };
  auto count = [&](const Image& img) {
    int n = 0;
    for (size_t i = 0; i < img.px.size(); i += 4)
      n += isMagenta({img.px[i] / 255.0f, img.px[i + 1] / 255.0f, img.px[i + 2] / 255.0f, 1});
    return n;
  };
  mr.material().setFloat("_Step", 1.0f);
  EXPECT_EQ(count(shoot(1, "full.png")), kW * kH); // over the title too
  mr.material().setFloat("_Step", -0.2f);
  EXPECT_EQ(count(shoot(1, "none.png")), 0);
  // Half way: the bottom-left corner is covered, the top-right one is not.
  mr.material().setFloat("_Step", 0.5f);
  const Image half = shoot(1, "half.png");
  EXPECT_TRUE(isMagenta(half.at(2, 2)));
  EXPECT_FALSE(isMagenta(half.at(kW - 3, kH - 3)));
}

TEST_F(ArenaRender, aCaptureAtScaleTwoWritesTwiceTheSize) {
  for (int i = 0; i < 2; ++i) frontEnd_->frame(*world_, 1.0f / 60);
  ScreenCapture::of(*world_).captureScreenshot((dir_ / "big.png").string(), 2);
  frontEnd_->frame(*world_, 1.0f / 60);
  const Image big = load(dir_ / "big.png");
  EXPECT_EQ(big.w, 2 * kW);
  EXPECT_EQ(big.h, 2 * kH);
}

// Big surfaces are drawn after the small things; the depth test must still sort them out. A wide
// slab halfway between the camera and the red box hides the box, and a small red box above the
// slab (nearer the camera) shows over it.
TEST_F(ArenaRender, aBigSlabDrawnLastStillHidesOnlyWhatIsBehindIt) {
  const Vec3 front = slabBeforeRedBox(14.0f);

  const Image img = shoot(2, "slab.png");
  const Vec2 hidden = project(scenes::ArenaLayout::redBoxPosition);
  const Color h = img.at(int(hidden.x), int(hidden.y));
  EXPECT_FALSE(isRed(h)) << h.r << " " << h.g << " " << h.b;
  EXPECT_GT(h.b, h.r);
  const Vec2 shown = project(front);
  const Color c = img.at(int(shown.x), int(shown.y));
  EXPECT_TRUE(isRed(c)) << c.r << " " << c.g << " " << c.b;
}

// A frame the ground fills is drawn over the last one without clearing it, its depth in the other
// half of the range from the last frame's. Looking down (no clear) and up at the sky (cleared),
// in two frames running (both halves): a white box taken away leaves nothing behind, and a small
// red box in front of a wide slab still shows over it while the slab hides the arena's red box.
TEST_F(ArenaRender, eachFrameHidesWhatIsBehindAndKeepsNothingOfTheLast) {
  const Vec3 front = slabBeforeRedBox(6.0f);
  const Vec3 gone(4.5f, 1, -1);
  SceneObject& white = world_->createObject("White");
  white.transform().localPosition = gone;
  white.transform().localScale = Vec3(1.5f);
  white.addComponent<MeshRenderer>("box", std::make_shared<Material>(Color{1, 1, 1, 1}, ShaderKind::Unlit));

  const struct {
    const char* name;
    Vec3 lookAt;
    bool cleared;
  } cases[] = {{"down", {0, 0, 1}, false}, {"up", {0, 6, 1}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera::main(*world_)->transform().lookAt(c.lookAt);
    white.setActive(true);
    const Vec2 g = project(gone);
    const Color there = shoot(2, "before.png").at(int(g.x), int(g.y));
    ASSERT_TRUE(isWhite(there)) << there.r << " " << there.g << " " << there.b;
    white.setActive(false);
    for (int frame = 0; frame < 2; ++frame) {
      const Image img = shoot(1, "after.png"); // one frame each: both halves of the depth range
      EXPECT_EQ(frontEnd_->renderer().stats().clearSkipped, !c.cleared);
      const Color left = img.at(int(g.x), int(g.y));
      EXPECT_FALSE(isWhite(left)) << left.r << " " << left.g << " " << left.b;
      const Vec2 hidden = project(scenes::ArenaLayout::redBoxPosition);
      const Color h = img.at(int(hidden.x), int(hidden.y));
      EXPECT_FALSE(isRed(h)) << h.r << " " << h.g << " " << h.b;
      const Vec2 shown = project(front);
      const Color s = img.at(int(shown.x), int(shown.y));
      EXPECT_TRUE(isRed(s)) << s.r << " " << s.g << " " << s.b;
    }
  }
}

// Fog follows the distance from the eye the same way on a small box (whose fog is worked out per
// vertex) and on a big panel (per pixel): both red, unlit, at one distance, fogged towards blue
// before the ramp, half way along it and past its end.
TEST_F(ArenaRender, fogGrowsWithDistanceAlikeOnSmallAndBigMeshes) {
  RenderSettings& rs = RenderSettings::of(*world_);
  rs.applyQualityLevel(1); // no shadows to darken either
  rs.fog = true;
  rs.fogColor = {0, 0, 1, 1};
  const Camera& cam = *Camera::main(*world_);
  const Vec3 eye = cam.transform().position();
  const float d = 9;
  auto unlitRed = [] { return std::make_shared<Material>(Color{1, 0, 0, 1}, ShaderKind::Unlit); };
  const Vec2 boxPx(kW * 0.3f, kH * 0.4f), panelPx(kW * 0.7f, kH * 0.4f);
  SceneObject& box = world_->createObject("Small");
  box.transform().localPosition = eye + glm::normalize(cam.screenPointToRay(boxPx).direction) * d;
  box.transform().localScale = Vec3(0.5f);
  box.addComponent<MeshRenderer>("box", unlitRed());
  // The panel faces the eye with its centre at distance d.
  const Vec3 toPanel = glm::normalize(cam.screenPointToRay(panelPx).direction);
  SceneObject& panel = world_->createObject("Panel");
  panel.transform().localPosition = eye + toPanel * d;
  panel.transform().setForward(toPanel);
  panel.transform().localScale = {8, 8, 1};
  panel.addComponent<MeshRenderer>("quad", unlitRed());

  const struct { float start, end, fog; } cases[] = {{d + 1, d + 20, 0}, {0, 2 * d, 0.5f}, {0, d - 2, 1}};
  for (const auto& c : cases) {
    rs.fogStartDistance = c.start;
    rs.fogEndDistance = c.end;
    const Image img = shoot(2, "fog.png");
    // The box's face toward the eye is a quarter unit nearer than d: a hair less fog.
    const Color b = img.at(int(boxPx.x), int(boxPx.y));
    const Color p = img.at(int(panelPx.x), int(panelPx.y));
    for (const Color& px : {b, p}) {
      EXPECT_NEAR(px.r, 1 - c.fog, 0.06f) << "fog " << c.fog << ": " << px.r << " " << px.g << " " << px.b;
      EXPECT_NEAR(px.b, c.fog, 0.06f) << "fog " << c.fog << ": " << px.r << " " << px.g << " " << px.b;
    }
  }
}

// The picture reaches the window with its own colours at every level (stretched, copied or
// resolved straight into the window), all over it and under a UI wash as well as beside it: red
// marks spread over the view stay red, never blue.
TEST_F(ArenaRender, thePictureKeepsItsColoursAllOverTheWindow) {
  const Camera& cam = *Camera::main(*world_);
  std::vector<Vec2> marks;
  for (int gy = 0; gy < 3; ++gy) // the top quarter holds the title
    for (int gx = 0; gx < 6; ++gx) {
      const Vec2 px((gx + 0.5f) * kW / 6, (gy + 0.5f) * kH / 4);
      SceneObject& m = world_->createObject("Mark");
      m.transform().localPosition = cam.screenPointToRay(px).at(4.0f);
      m.transform().localScale = Vec3(0.25f);
      m.addComponent<MeshRenderer>("box", std::make_shared<Material>(Color{1, 0, 0, 1}, ShaderKind::Unlit));
      marks.push_back(px);
    }
  // A dark wash over the left half of the window.
  SceneObject& ui = world_->createObject("Overlay");
  ui.addComponent<RectTransform>().stretch();
  ui.addComponent<Canvas>();
  SceneObject& wash = world_->createObject("Wash", &ui);
  RectTransform& rt = wash.addComponent<RectTransform>();
  rt.stretch();
  rt.anchorMax = {0.5f, 1};
  wash.addComponent<dr::Image>().color = {0, 0, 0, 0.5f};
  for (int level = 1; level <= 3; ++level) {
    RenderSettings::of(*world_).applyQualityLevel(level);
    const Image img = shoot(2, "marks" + std::to_string(level) + ".png");
    for (const Vec2& px : marks) {
      const Color c = img.at(int(px.x), int(px.y));
      EXPECT_TRUE(c.r > 0.3f && c.r > 4 * c.b && c.r > 4 * c.g)
          << "level " << level << " at " << px.x << ", " << px.y << ": " << c.r << " " << c.g << " " << c.b;
    }
  }
}

TEST_F(ArenaRender, hundredsOfCharactersCostAFewDrawCalls) {
  for (int i = 0; i < 300; ++i)
    scenes::makeArenaCharacter(*world_, {float(i % 20) - 10, 0, float(i / 20) - 8}, {0.5f, 0.5f, 0.5f, 1});
  shoot(1, "crowd.png");
  const RenderStats& s = frontEnd_->renderer().stats();
  EXPECT_GT(s.instances, 1000);
  EXPECT_LT(s.drawCalls, 30);
}

TEST_F(LevelRender, aLevelIsDrawnWithItsGroundUnderThePlayer) {
  const Image img = shoot(30, "level.png");
  ASSERT_EQ(img.w, kW);
  EXPECT_GT(distinctColours(img), 100);
  ASSERT_NE(Camera::main(*world_), nullptr);
  // The ground a little in front of the player is visible (not the sky or a blank clear).
  SceneObject* player = world_->findWithTag("Player");
  ASSERT_NE(player, nullptr);
  const Vec2 p = project(player->transform().position() + Vec3(1.5f, 0, -1.5f));
  ASSERT_TRUE(p.x > 0 && p.x < kW && p.y > 0 && p.y < kH);
  EXPECT_TRUE(isGround(img.at(int(p.x), int(p.y))));
  // Its tiled ground says that it covers the view, so the frame is drawn without a clear.
  EXPECT_TRUE(frontEnd_->renderer().stats().clearSkipped);
}

} // namespace
} // namespace dr
