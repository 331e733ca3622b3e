#pragma once
// Render tests draw in a real window under Xvfb (Mesa's software GL): fixed 1/60 s frames and no
// vsync, so that a test's frames are the same from run to run.
#include "platform/gfx/DesktopFrontEnd.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace test {

inline ::testing::AssertionResult openWindow(dr::DesktopFrontEnd& frontEnd, int width = 1280, int height = 720) {
  dr::FrontEndConfig cfg;
  cfg.width = width;
  cfg.height = height;
  cfg.fixedStep = true;
  cfg.vsync = false;
  // On a loaded machine the X server under Xvfb now and then refuses a connection just after the
  // previous test's window closed; a few tries a moment apart ride that out.
  std::string error;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    error.clear();
    if (frontEnd.open(cfg, error)) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no window: " << error;
}

} // namespace test
