#pragma once
// A small CPU canvas for charts: filled rectangles, lines and text in a 5 x 7 pixel font (capital
// letters, digits and a few signs; small letters are drawn as capitals), saved as PNG.
#include "platform/gfx/PngWriter.hpp"

#include <cstdint>
#include <string>

namespace app::sim {

struct Rgb {
  uint8_t r, g, b;
};

class Canvas {
public:
  Canvas(int width, int height, Rgb background);

  void fill(int x, int y, int w, int h, Rgb c);
  void hline(int x0, int x1, int y, Rgb c) { fill(x0, y, x1 - x0 + 1, 1, c); }
  void vline(int x, int y0, int y1, Rgb c) { fill(x, y0, 1, y1 - y0 + 1, c); }
  // Text with its top-left at (x, y), each font pixel `scale` x `scale`; returns its width.
  int text(int x, int y, const std::string& s, Rgb c, int scale = 2);
  static int textWidth(const std::string& s, int scale = 2);
  bool save(const std::string& path) const { return dr::PngWriter::write(path, pixels_); }
  const dr::Pixels& pixels() const { return pixels_; }

private:
  dr::Pixels pixels_;
};

} // namespace app::sim
