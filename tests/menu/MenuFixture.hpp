#pragma once
// The app's real profile (memory only) and scenes, headless, with a pointer to press the
// screens' buttons by name as a person would.
#include "menu/Upgrades.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/ui/Pressables.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/ProfileFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace test {

class Menus : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  App app;
  Main* P = nullptr;
  dr::InputFeed feed;

  void SetUp() override {
    P = &app.boot();
    feed.screen = dr::ScreenSpace::square(app.world.input().screenSize());
  }
  void mobile() {
    P->isMobile = true;
    feed.mouseIsTouch = true;
    app.world.systemOrAdd<dr::UiSystem>().touchMode = true;
  }
  // Opens `scene` and runs its first frames (the wipe's reveal starts).
  void open(const char* scene) {
    ASSERT_TRUE(app.world.loadSceneNow(scene)) << scene;
    step(0.1f);
  }
  void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) app.world.step(kFrame);
  }
  // Clicks the element of that name and runs the frame that sees the click.
  bool press(const std::string& name) {
    const bool found = dr::Pressables::press(app.world, feed, name);
    app.world.step(kFrame);
    return found;
  }
  void key(const char* name) {
    feed.key(app.world.input(), name, true);
    app.world.step(kFrame);
    feed.key(app.world.input(), name, false);
    app.world.step(kFrame);
  }
  // Long enough for a wipe to cover the screen and load its scene.
  void settle() { step(2); }
  std::string scene() { return app.world.scenes().activeScene(); }
  std::optional<dr::Pressable> find(const std::string& name) {
    return dr::Pressables::find(app.world, feed.screen, name);
  }
};

// The upgrades screen of a profile that has played before, with one of its tabs open.
class UpgradesTab : public Menus {
protected:
  Upgrades* u = nullptr;

  void SetUp() override {
    Menus::SetUp();
    P->firstTime = false;
  }
  // Opens the screen and presses the tab's icon; the tab's panels fill on their first frames.
  void openUpgradesTab(const char* icon) {
    open("Upgrades");
    u = Upgrades::instance.get();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(press(icon));
  }
};

} // namespace test
