#pragma once
// A screenshot read back for render tests, sampled at points of the 1920 x 1080 canvas layout.
#include "platform/core/Math.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace dr::test {

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> px; // RGBA, top row first

  // Reads a PNG; false if it cannot.
  bool load(const std::string& path);
  // The pixel under a canvas point (origin at the screen's centre, y up).
  Color atCanvas(float x, float y) const;
  // The pixel `x` across and `yFromBottom` up from the bottom-left corner.
  Color at(int x, int yFromBottom) const;
};

} // namespace dr::test
