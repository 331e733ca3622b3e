#pragma once
// PictureAtlas: the UI's pictures, drawn procedurally at start-up into one RGBA texture (white
// shapes with soft edges, tinted by the Image colour; a few icons carry their own shading).
// Names: "white", "circle", "ring", "roundedRect" (sliced), "roundedFrame" (sliced), "bar"
// (sliced), "coin", "gem", "heart", "skull", "lock", "star", "arrowLeft", "arrowRight",
// "arrowUp", "arrowDown", "check", "cross", "plus", "pause", "gear", "shield", "bolt", and the
// guns "gunPistols", "gunShotgun", "gunSMG", "gunSniper", "gunFlamethrower", "gunLauncher", and
// the run upgrades' coloured icons "upgradeTwinShot", "upgradeBulletSpeed" ... "upgradeGlassCannon"
// (drawn to be shown untinted).
#include "platform/core/Math.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dr {

struct Picture {
  Vec2 uv0{0, 0}, uv1{0, 0}; // texture coordinates: uv0 bottom-left, uv1 top-right
  Vec2 size{0, 0};           // pixels
  Vec4 border{0, 0, 0, 0};   // nine-slice border in pixels: left, bottom, right, top
};

class PictureAtlas {
public:
  PictureAtlas();
  static const PictureAtlas& shared();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; } // RGBA, rows bottom to top
  // Null for an unknown name.
  const Picture* find(std::string_view name) const;
  // The plain white texel that untextured rectangles sample.
  const Picture& white() const { return *find("white"); }
  std::vector<std::string> names() const;
  // Whether the atlas has a picture of this name, without drawing it (content checks).
  static bool isKnown(std::string_view name);

private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::unordered_map<std::string, Picture> pictures_;
};

} // namespace dr
