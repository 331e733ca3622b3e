/*
 * Copies the window's back buffer into top-down RGBA rows, can enlarge them by whole factors, and
 * hands them to stb_image_write as a PNG.
 */
#include "platform/gfx/PngWriter.hpp"

#include "platform/core/Log.hpp"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>

namespace dr {

Pixels PngWriter::readFramebuffer(int w, int h) {
  Pixels p;
  p.width = w, p.height = h;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows come tightly packed, matching the w * 4 stride used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(w) * 4;
  // GL returns the bottom row first, so the rows are reversed: with h = 3, output row 0 comes from
  // row 2.
  for (int y = 0; y < h; ++y) std::memcpy(&p.rgba[y * row], &bottomUp[(h - 1 - y) * row], row);
  // The window has no meaningful alpha; the file should be opaque.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

Pixels PngWriter::upscale(const Pixels& p, int factor) {
  if (factor <= 1) return p;
  Pixels out;
  out.width = p.width * factor, out.height = p.height * factor;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // Integer division picks the source pixel: with factor 2, output columns 0 and 1 both read
  // column 0, and 2 and 3 read column 1.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      std::memcpy(&out.rgba[(static_cast<size_t>(y) * out.width + x) * 4],
                  &p.rgba[(static_cast<size_t>(y / factor) * p.width + x / factor) * 4], 4);
  return out;
}

bool PngWriter::write(const std::string& path, const Pixels& p) {
  if (p.width <= 0 || p.height <= 0) return false;
  if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
    log::error("cannot write the screenshot {}", path);
    return false;
  }
  return true;
}

} // namespace dr
