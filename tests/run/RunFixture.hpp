#pragma once
// A run in "Level1" on the app's real profile and local services, stepped at 60 frames per
// second of real time, with the analytics log read back as JSON.
#include "platform/core/SceneObject.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace test {

class Run : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  App app;
  Main* P = nullptr;
  GM* gm = nullptr;

  void SetUp() override {
    P = &app.boot();
    app.world.scenes().load("Level1");
    app.frames(2);
    gm = GM::instance.get();
    ASSERT_NE(gm, nullptr);
  }
  void step(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) app.world.step(kFrame);
  }
  // Steps until the running slow-motion stop ends; returns the frames it took.
  int finishStop() {
    int frames = 0;
    while (gm->timeStopped() && frames < 600) {
      app.world.step(kFrame);
      ++frames;
    }
    return frames;
  }
  bool windowOpen() const { return gm->endWnd && gm->endWnd->object().activeInHierarchy(); }
  std::vector<nlohmann::json> events(const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const std::string& l : app.services().log().lines()) {
      auto j = nlohmann::json::parse(l, nullptr, false);
      if (j.is_object() && j.value("event", "") == name) out.push_back(j);
    }
    return out;
  }
};

} // namespace test
