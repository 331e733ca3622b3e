#pragma once
// How the dressing merges its decoration: every part placed, tinted and appended to one mesh per
// detail level and square of the map (Batches), so a map's decoration draws in a few calls; and
// the helper that places one prop's parts in its own frame (Placer).
#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace scenes::dressing {

using dr::Color, dr::Mat4, dr::MeshData, dr::Vec2, dr::Vec3;

constexpr float kCell = 24; // decoration is merged per square of this many units
// Heights of the layers laid on the ground, above the plain ground at 0.
constexpr float kTileY = 0.006f, kPatchY = 0.014f, kStripY = 0.022f;

// A fixed seed for the prop of map `stage` standing at `at`.
uint64_t seedAt(int stage, Vec2 at);

// Mesh data by name: the procedural meshes, and a few cheaper shapes for small props ("cone4" and
// "cone6" without a base, "boxNoBase", "disc" and "roundDisc" lying flat, "cyl6", "ball", "bead").
const MeshData& shape(std::string_view name);

// Decoration merged by detail level, area of the map, glow and shadow casting; each part's colour
// rides on its vertices. Level n holds every part of detail n or less, so whichever level shows
// draws one mesh per area.
struct Batches {
  struct Key {
    int level;
    int cx, cz;
    bool glow, shadows;
    auto operator<=>(const Key&) const = default;
  };
  struct Batch {
    std::vector<MeshData> meshes;
  };
  std::map<Key, Batch> batches;
  Color shade{0.2f, 0.2f, 0.2f, 1}; // the ground beyond the rectangle, darkened: props' contact shadows

  // Adds `m` placed by `world` in colour `c` to the levels from `detail` up.
  void add(const MeshData& m, const Color& c, const Mat4& world, int detail, bool glow, bool shadows);
  static constexpr int kSpanning = 1 << 20; // the square of the parts that span squares
  static Vec3 origin(int cx, int cz) {
    return cx == kSpanning ? Vec3(0) : Vec3((cx + 0.5f) * kCell, 0, (cz + 0.5f) * kCell);
  }
};

// Places one prop's parts: positions in the prop's frame (on the ground, facing -z), sizes as
// each mesh's scale, turns in degrees.
struct Placer {
  Batches& out;
  Mat4 base{1.0f};
  int detail = 1;
  bool shadows = false;
  dr::Random rnd{1};
  int index = 0; // the rim piece's place along the rim

  void part(std::string_view mesh, const Color& c, Vec3 pos, Vec3 size, Vec3 turn = Vec3(0), bool glow = false);
  void glow(std::string_view mesh, const Color& c, Vec3 pos, Vec3 size, Vec3 turn = Vec3(0)) {
    part(mesh, c, pos, size, turn, true);
  }
  // A patch of shade on the ground around the prop's foot, `r` across, toward the sun's far side.
  void shadow(float r) { part("disc", out.shade, {r * 0.12f, kPatchY + 0.003f, r * 0.1f}, {r, 0.004f, r * 0.85f}); }
  // A colour a little lighter or darker, at random.
  Color vary(const Color& c, float amount) {
    const float k = 1 + rnd.range(-amount, amount);
    return {c.r * k, c.g * k, c.b * k, c.a};
  }
};

} // namespace scenes::dressing
