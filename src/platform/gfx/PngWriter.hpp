#pragma once
// Reading the window's pixels back and saving them as PNG (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace dr {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba; // rows top to bottom
};

class PngWriter {
public:
  // The default framebuffer's w x h pixels as they will be shown (call before swapping).
  static Pixels readFramebuffer(int w, int h);
  // Each pixel repeated `factor` times in x and y (factor >= 1).
  static Pixels upscale(const Pixels& p, int factor);
  // False (and an error in the log) when the file cannot be written.
  static bool write(const std::string& path, const Pixels& p);
};

} // namespace dr
