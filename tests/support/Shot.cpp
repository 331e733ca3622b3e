/*
 * Decodes an image file into packed RGBA bytes and samples single pixels as opaque colours from 0
 * to 1.
 */
#include "support/Shot.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace dr::test {

bool Shot::load(const std::string& path) {
  int n = 0;
  // The 4 forces four channels whatever the file holds, which the size below relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return false;
  px.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

Color Shot::atCanvas(float x, float y) const {
  // The canvas scales with the window; at 16:9 both axes scale alike.
  const int cx = static_cast<int>(w / 2 + x * w / 1920.0f);
  // Rows run downwards: at h = 720, y = 270 gives 360 - 180 = row 180.
  const int cy = static_cast<int>(h / 2 - y * h / 1080.0f);
  const uint8_t* p = &px[(static_cast<size_t>(cy) * w + cx) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

Color Shot::at(int x, int yFromBottom) const {
  const int y = h - 1 - yFromBottom;
  const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

} // namespace dr::test
