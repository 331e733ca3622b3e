#pragma once
// Render tests draw in a real window under Xvfb (Mesa's software GL): fixed 1/60 s frames and no
// vsync, so that a test's frames are the same from run to run.
#include "platform/gfx/DesktopFrontEnd.hpp"

#include <gtest/gtest.h>

#include <string>

namespace test {

inline ::testing::AssertionResult openWindow(dr::DesktopFrontEnd& frontEnd, int width = 1280, int height = 720) {
  dr::FrontEndConfig cfg;
  cfg.width = width;
  cfg.height = height;
  cfg.fixedStep = true;
  cfg.vsync = false;
  std::string error;
  if (frontEnd.open(cfg, error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no window: " << error;
}

} // namespace test
