// Draws a small UI with the real GL renderer into a hidden window (run under Xvfb) and checks
// the pixels: colours where images are, ink where text is, the world-space bar where the camera
// projects it, and the whole HUD in a handful of draw calls. Leaves ui_render.png to look at.
#include "platform/core/World.hpp"
#include "platform/gfx/ui/UiRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImmediateGui.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <array>
#include <memory>
#include <vector>

namespace dr {
namespace {

constexpr int kW = 1280, kH = 720;

SceneObject& element(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  SceneObject& o = w.createObject(name, &parent);
  RectTransform& rt = o.addComponent<RectTransform>();
  rt.setAnchor(anchor);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  ~Window() {
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

class UiRender : public ::testing::Test {
protected:
  void SetUp() override {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    win.window = SDL_CreateWindow("ui", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(win.window, nullptr) << SDL_GetError();
    win.gl = SDL_GL_CreateContext(win.window);
    ASSERT_NE(win.gl, nullptr) << "no GL 3.3 core context: " << SDL_GetError();
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  }
  void TearDown() override {
    if (!win.gl) return;
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &fbo);
  }

  std::array<int, 3> pixel(int x, int y) const { // origin bottom-left
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels in a box (bottom-left origin) that are nearly white.
  int whiteIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        auto p = pixel(x, y);
        n += p[0] > 220 && p[1] > 220 && p[2] > 220;
      }
    return n;
  }

  void readBack() {
    pixels.resize(static_cast<size_t>(kW) * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    stbi_write_png("ui_render.png", kW, kH, 4, pixels.data(), kW * 4);
  }

  Window win;
  GLuint fbo = 0, colour = 0;
  std::vector<uint8_t> pixels;
};

TEST_F(UiRender, DrawsAHudAndAWorldBar) {
  World w;
  w.input().setScreenSize(kW, kH);
  SceneObject& hud = w.createObject("HUD");
  hud.addComponent<RectTransform>();
  hud.addComponent<Canvas>();
  // Reference 1920x1080 on a 1280x720 window: everything at 2/3.
  element(w, hud, "Red", {0, 1}, {150, -90}, {240, 120}).addComponent<Image>().color = {1, 0, 0, 1};
  Image& panel = element(w, hud, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 240}).addComponent<Image>();
  panel.sprite = "roundedRect";
  panel.type = ImageType::Sliced;
  panel.color = {0.1f, 0.12f, 0.2f, 0.9f};
  SceneObject& title = element(w, hud, "Title", {0.5f, 0.5f}, {0, 0}, {900, 240});
  Text& t = title.addComponent<Text>();
  t.text = "DAY <color=#00FF0C>10</color>";
  t.fontSize = 120;
  t.fontStyle = FontStyle::Bold;
  t.alignment = TextAnchor::MiddleCenter;
  title.addComponent<Outline>().effectColor = {0, 0, 0, 1};
  Image& clock = element(w, hud, "Clock", {1, 0}, {-150, 150}, {200, 200}).addComponent<Image>();
  clock.sprite = "circle";
  clock.type = ImageType::Filled;
  clock.fillMethod = FillMethod::Radial360;
  clock.fillOrigin = 2;
  clock.fillAmount = 0.75f;
  clock.color = {1, 0.8f, 0.2f, 1};
  const char* icons[] = {
      "coin",       "gem",    "heart",     "skull",           "lock",        "star",      "gunPistols",
      "gunShotgun", "gunSMG", "gunSniper", "gunFlamethrower", "gunLauncher", "arrowLeft", "arrowRight"};
  for (int i = 0; i < 14; ++i)
    element(w, hud, "Icon", {0, 0}, {100.0f + 110 * i, 80}, {100, 100}).addComponent<Image>().sprite = icons[i];

  // A health bar over an enemy off to the left, seen from a camera up and back.
  SceneObject& bar = w.createObject("EnemyBar");
  bar.transform().localPosition = {-5, 1, 0};
  bar.transform().localScale = {0.01f, 0.01f, 0.01f};
  bar.addComponent<RectTransform>().sizeDelta = {200, 30};
  bar.addComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  element(w, bar, "Fill", {0.5f, 0.5f}, {0, 0}, {200, 30}).addComponent<Image>().color = {0, 1, 0, 1};

  w.step(1 / 60.0f);
  ui::label(w, {0, 0, kW, 14}, "60", {14});

  UiViewport vp;
  vp.width = kW;
  vp.height = kH;
  vp.view = glm::lookAt(Vec3(0, 6, -8), Vec3(0, 0, 0), Vec3(0, 1, 0));
  vp.projection = glm::perspective(glm::radians(60.0f), static_cast<float>(kW) / kH, 0.3f, 100.0f);
  vp.hasCamera = true;

  glClearColor(0.3f, 0.3f, 0.35f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  UiRenderer renderer;
  renderer.draw(w, vp);
  // A call per run of pictures or of text in each space: the world bar, then the screen's
  // pictures and texts as they alternate.
  EXPECT_LE(renderer.lastDrawCalls(), 6);
  readBack();
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The red box: centre at (150, 1080 - 90) in reference units, (100, 660) in pixels.
  EXPECT_EQ(pixel(100, 660), (std::array<int, 3>{255, 0, 0}));
  // The title's ink sits in the middle of the screen; the panel shows around it.
  EXPECT_GT(whiteIn(440, 320, 840, 400), 500);
  auto p = pixel(640 - 280, 360 + 60);
  EXPECT_LT(p[0], 60);
  EXPECT_LT(p[2], 80);
  // The world bar projects above the enemy's position.
  const Vec4 clip = vp.projection * vp.view * Vec4(-5, 1, 0, 1);
  const int bx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kW);
  const int by = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * kH);
  EXPECT_EQ(pixel(bx, by), (std::array<int, 3>{0, 255, 0}));
  // The frame-rate label's ink is at the top-left.
  EXPECT_GT(whiteIn(0, kH - 14, 30, kH), 5);
}

// Each world draws with a renderer of its own: nothing is shared between them, and one going
// away leaves the other drawing.
TEST_F(UiRender, TwoWorldsDrawSideBySide) {
  auto worldWith = [](Color c) {
    auto w = std::make_unique<World>();
    w->input().setScreenSize(kW, kH);
    SceneObject& canvas = w->createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    SceneObject& fill = w->createObject("Fill", &canvas);
    fill.addComponent<RectTransform>().stretch();
    fill.addComponent<Image>().color = c;
    return w;
  };
  auto red = worldWith({1, 0, 0, 1});
  auto blue = worldWith({0, 0, 1, 1});
  UiViewport vp;
  vp.width = kW;
  vp.height = kH;
  auto redRenderer = std::make_unique<UiRenderer>();
  UiRenderer blueRenderer;

  redRenderer->draw(*red, vp);
  readBack();
  EXPECT_EQ(pixel(kW / 2, kH / 2), (std::array<int, 3>{255, 0, 0}));
  blueRenderer.draw(*blue, vp);
  readBack();
  EXPECT_EQ(pixel(kW / 2, kH / 2), (std::array<int, 3>{0, 0, 255}));
  redRenderer.reset();
  glClear(GL_COLOR_BUFFER_BIT);
  blueRenderer.draw(*blue, vp);
  readBack();
  EXPECT_EQ(pixel(kW / 2, kH / 2), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
} // namespace dr
