#include "scenes/MapDressing.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshMerge.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "scenes/LevelTuning.hpp"

#include <spdlog/fmt/fmt.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace scenes {

using namespace dr;

namespace {

constexpr float kCell = 24; // decoration is merged per square of this many units
// Heights of the layers laid on the ground, above the plain ground at 0.
constexpr float kTileY = 0.006f, kPatchY = 0.014f, kStripY = 0.022f;

// ---- shapes and batches ----

// A flat disc facing up, 1 across, as a fan of `segments` triangles (no underside or rim: it lies
// on the ground).
MeshData flatDisc(int segments) {
  MeshData m;
  const Vec3 up(0, 1, 0);
  m.vertices.push_back({Vec3(0), up});
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * i / segments;
    m.vertices.push_back({Vec3(std::cos(a) * 0.5f, 0, std::sin(a) * 0.5f), up});
  }
  for (int i = 0; i < segments; ++i) {
    uint16_t b = static_cast<uint16_t>(1 + i), c = static_cast<uint16_t>(1 + (i + 1) % segments);
    // Counter-clockwise seen from above.
    if (glm::cross(m.vertices[b].position, m.vertices[c].position).y < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {0, b, c});
  }
  return m;
}

// The mesh without the triangles that lie in its base (y = -0.5): for shapes standing on the
// ground, whose base nobody sees.
MeshData withoutBase(MeshData m) {
  MeshData out;
  out.vertices = m.vertices;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const bool base = std::all_of(m.indices.begin() + t, m.indices.begin() + t + 3,
                                  [&](uint16_t i) { return m.vertices[i].position.y < -0.499f; });
    if (!base) out.indices.insert(out.indices.end(), m.indices.begin() + t, m.indices.begin() + t + 3);
  }
  return out;
}

// Mesh data by name: the procedural meshes, and a few cheaper shapes for small props.
const MeshData& shape(std::string_view name) {
  static std::mutex lock;
  static std::map<std::string, MeshData, std::less<>> cache;
  std::lock_guard guard(lock);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  MeshData m;
  if (name == "cone4")
    m = withoutBase(ProceduralMesh::cone(4));
  else if (name == "cone6")
    m = withoutBase(ProceduralMesh::cone(6));
  else if (name == "disc")
    m = flatDisc(8);
  else if (name == "roundDisc")
    m = flatDisc(16);
  else if (name == "boxNoBase")
    m = withoutBase(ProceduralMesh::box());
  else if (name == "cyl6")
    m = ProceduralMesh::cylinder(6);
  else if (name == "ball")
    m = ProceduralMesh::sphere(6, 3);
  else if (name == "bead")
    m = ProceduralMesh::sphere(4, 2);
  else
    m = ProceduralMesh::build(name);
  return cache.emplace(std::string(name), std::move(m)).first->second;
}

uint32_t pack(const Color& c) {
  const auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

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

  void add(const MeshData& m, const Color& c, const Mat4& world, int detail, bool glow, bool shadows) {
    const Vec3 at(world[3]);
    int cx = static_cast<int>(std::floor(at.x / kCell)), cz = static_cast<int>(std::floor(at.z / kCell));
    // Parts larger than a square (the ground beyond, grout lines, long walls) go in a batch of their
    // own, so that they do not stretch a square's bounds and keep its props from being culled.
    float reach = 0;
    for (const MeshVertex& v : m.vertices) reach = std::max(reach, glm::length(Vec3(world * Vec4(v.position, 0))));
    if (reach > kCell * 0.5f) cx = cz = kSpanning;
    // Vertices are kept relative to the square's centre, so each merged mesh is culled by a
    // bounding sphere around its own square.
    const Mat4 local = glm::translate(Mat4(1.0f), -origin(cx, cz)) * world;
    for (int level = std::max(detail, 1); level <= 3; ++level) {
      Batch& b = batches[{level, cx, cz, glow, shadows}];
      if (b.meshes.empty()) b.meshes.emplace_back();
      if (!appendPlaced(b.meshes.back(), m, local, c)) {
        b.meshes.emplace_back();
        appendPlaced(b.meshes.back(), m, local, c);
      }
    }
  }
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
  Random rnd{1};
  int index = 0; // the rim piece's place along the rim

  void part(std::string_view mesh, const Color& c, Vec3 pos, Vec3 size, Vec3 turn = Vec3(0), bool glow = false) {
    Mat4 m = glm::translate(base, pos);
    if (turn != Vec3(0)) m = m * glm::mat4_cast(eulerToQuat(turn));
    m = glm::scale(m, size);
    out.add(shape(mesh), c, m, detail, glow, shadows);
  }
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

// ---- colours ----

constexpr Color kWood{0.55f, 0.38f, 0.24f, 1}, kDarkWood{0.36f, 0.25f, 0.16f, 1}, kPaint{0.9f, 0.88f, 0.8f, 1},
    kLeaf{0.3f, 0.5f, 0.22f, 1}, kLeafDark{0.22f, 0.4f, 0.2f, 1}, kBark{0.4f, 0.3f, 0.22f, 1},
    kBrick{0.72f, 0.5f, 0.4f, 1}, kPlaster{0.88f, 0.82f, 0.7f, 1}, kRoof{0.55f, 0.24f, 0.2f, 1},
    kWindow{0.35f, 0.45f, 0.6f, 1}, kStoneGrey{0.56f, 0.56f, 0.58f, 1}, kSlate{0.3f, 0.32f, 0.38f, 1},
    kIron{0.16f, 0.16f, 0.18f, 1}, kDeadBark{0.3f, 0.27f, 0.25f, 1}, kWarmGlow{1.0f, 0.78f, 0.4f, 1},
    kConcrete{0.46f, 0.45f, 0.43f, 1}, kSteel{0.5f, 0.53f, 0.56f, 1}, kYellow{0.88f, 0.7f, 0.12f, 1},
    kBlack{0.12f, 0.12f, 0.12f, 1}, kOrange{0.85f, 0.42f, 0.15f, 1}, kBlue{0.22f, 0.38f, 0.6f, 1},
    kGreenPaint{0.3f, 0.45f, 0.35f, 1}, kCardboard{0.7f, 0.56f, 0.38f, 1};

// ---- prop kinds ----

void fence(Placer& p) {
  // One piece of fence along x, 2 units: a post and two rails, a picket between at high detail.
  p.part("boxNoBase", kPaint, {-1, 0.55f, 0}, {0.16f, 1.1f, 0.16f});
  p.part("box", kPaint, {0, 0.4f, 0}, {2, 0.1f, 0.06f});
  p.part("box", kPaint, {0, 0.8f, 0}, {2, 0.1f, 0.06f});
  p.detail = std::max(p.detail, 3);
  p.part("boxNoBase", kPaint, {0, 0.5f, -0.05f}, {0.18f, 1.0f, 0.04f});
}

void tree(Placer& p) {
  p.shadow(3.2f);
  const float h = p.rnd.range(1.3f, 2.0f);
  if (p.rnd.chance(0.3f)) { // a fir
    p.part("cyl6", kBark, {0, 0.5f, 0}, {0.35f, 1.0f, 0.35f});
    const Color c = p.vary(kLeafDark, 0.1f);
    p.part("cone6", c, {0, 1 + h * 0.5f, 0}, {2.6f, h * 1.4f, 2.6f});
    p.part("cone6", p.vary(c, 0.08f), {0, 1.6f + h, 0}, {1.9f, h * 1.3f, 1.9f});
    return;
  }
  p.part("cyl6", kBark, {0, h * 0.5f, 0}, {0.4f, h, 0.4f});
  const Color c = p.vary(kLeaf, 0.12f);
  const float r = p.rnd.range(2.2f, 2.9f);
  p.part("ball", c, {0, h + r * 0.35f, 0}, {r, r * 0.9f, r});
  p.part("ball", p.vary(c, 0.1f), {r * 0.25f, h + r * 0.7f, -r * 0.1f}, Vec3(r * 0.7f));
}

void bush(Placer& p) {
  p.shadow(1.8f);
  const Color c = p.vary(kLeafDark, 0.15f);
  p.part("ball", c, {0, 0.45f, 0}, {1.4f, 1.0f, 1.3f});
  p.part("ball", p.vary(c, 0.1f), {0.5f, 0.35f, 0.2f}, {0.9f, 0.7f, 0.9f});
  p.detail = std::max(p.detail, 3);
  if (p.rnd.chance(0.4f)) p.part("bead", {0.9f, 0.35f, 0.4f, 1}, {0.1f, 0.85f, -0.4f}, Vec3(0.2f));
}

void hedge(Placer& p) {
  p.part("bevelBox", kLeafDark, {0, 0.6f, 0}, {5, 1.2f, 1.2f});
  p.part("ball", p.vary(kLeafDark, 0.1f), {-1.5f, 1.1f, 0}, {1.6f, 0.6f, 1.1f});
  p.part("ball", p.vary(kLeafDark, 0.1f), {1.3f, 1.1f, 0}, {1.8f, 0.6f, 1.1f});
}

void house(Placer& p) {
  // A house's back wall across the yard's top, with its door at x = +2.
  p.part("box", kStoneGrey, {0, 0.3f, 0}, {24.4f, 0.6f, 8.4f});
  p.part("box", kPlaster, {0, 2.8f, 0}, {24, 4.6f, 8});
  p.part("box", kBrick, {0, 3.0f, -4.02f}, {24, 0.5f, 0.1f}); // a band of brick
  for (float s : {-1.0f, 1.0f}) p.part("box", kRoof, {0, 6.1f, s * 2.1f}, {25, 0.35f, 5.2f}, {-s * 32, 0, 0});
  p.part("box", kBrick, {-7, 7.3f, 1}, {1.2f, 2.4f, 1.2f}); // the chimney
  p.part("box", kDarkWood, {2, 1.5f, -4.05f}, {1.5f, 2.6f, 0.12f});
  p.part("box", kPaint, {2, 2.9f, -4.1f}, {1.9f, 0.2f, 0.14f});
  p.part("box", kStoneGrey, {2, 0.15f, -4.5f}, {2.4f, 0.3f, 1});
  for (float x : {-9.0f, -5.0f, 6.0f, 9.5f}) {
    p.part("box", kPaint, {x, 3.0f, -4.04f}, {1.9f, 1.7f, 0.1f});
    p.part("box", kWindow, {x, 3.0f, -4.08f}, {1.5f, 1.3f, 0.1f});
    p.part("box", kLeafDark, {x, 1.9f, -4.3f}, {2.0f, 0.35f, 0.5f}); // a flower box
    p.part("bead", {0.9f, 0.3f, 0.35f, 1}, {x - 0.5f, 2.15f, -4.4f}, Vec3(0.28f));
    p.part("bead", {0.95f, 0.8f, 0.3f, 1}, {x + 0.4f, 2.15f, -4.4f}, Vec3(0.28f));
  }
}

void shed(Placer& p) {
  p.part("box", kWood, {0, 1.4f, 0}, {5, 2.8f, 4});
  for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) p.part("box", kDarkWood, {x, 1.4f, -2.02f}, {0.08f, 2.8f, 0.06f});
  p.part("box", kDarkWood, {0.6f, 1.1f, -2.06f}, {1.4f, 2.2f, 0.08f});
  p.part("box", kSlate, {0, 3.1f, 0.2f}, {5.6f, 0.25f, 5}, {-12, 0, 0});
}

void woodpile(Placer& p) {
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 4 - row; ++i)
      p.part("cyl6", p.vary(kWood, 0.15f), {(i - (3 - row) * 0.5f) * 0.5f, 0.25f + row * 0.43f, 0},
             {0.48f, 2.2f, 0.48f}, {90, 0, 0});
}

void bench(Placer& p) {
  p.part("box", kWood, {0, 0.55f, 0}, {2.4f, 0.12f, 0.7f});
  p.part("box", kWood, {0, 1.0f, 0.35f}, {2.4f, 0.5f, 0.1f}, {-10, 0, 0});
  for (float x : {-1.0f, 1.0f}) p.part("box", kIron, {x, 0.27f, 0}, {0.12f, 0.55f, 0.6f});
}

void tuft(Placer& p) {
  const Color c = p.vary({0.36f, 0.52f, 0.24f, 1}, 0.15f);
  const float h = p.rnd.range(0.3f, 0.5f);
  p.part("cone4", c, {0, h * 0.5f, 0}, {0.18f, h, 0.18f}, {0, 0, 12});
  p.part("cone4", c, {0.12f, h * 0.4f, 0.05f}, {0.16f, h * 0.8f, 0.16f}, {0, 30, -18});
  p.part("cone4", c, {-0.08f, h * 0.35f, -0.1f}, {0.14f, h * 0.7f, 0.14f}, {15, 0, 0});
}

void dryTuft(Placer& p) {
  const Color c = p.vary({0.42f, 0.42f, 0.28f, 1}, 0.15f);
  p.part("cone4", c, {0, 0.2f, 0}, {0.18f, 0.4f, 0.18f}, {0, 0, 14});
  p.part("cone4", c, {0.1f, 0.16f, 0.05f}, {0.15f, 0.32f, 0.15f}, {0, 0, -20});
}

void flowers(Placer& p) {
  static constexpr Color kPetals[] = {
      {0.95f, 0.35f, 0.35f, 1}, {0.98f, 0.85f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.7f, 0.45f, 0.9f, 1}};
  const Color c = kPetals[p.rnd.index(4)];
  for (int i = 0; i < 3; ++i) {
    const Vec3 at(p.rnd.range(-0.35f, 0.35f), 0, p.rnd.range(-0.35f, 0.35f));
    p.part("cone4", kLeaf, at + Vec3(0, 0.12f, 0), {0.08f, 0.24f, 0.08f});
    p.part("bead", c, at + Vec3(0, 0.27f, 0), Vec3(0.16f));
  }
}

void stone(Placer& p) {
  p.part("bead", p.vary({0.55f, 0.54f, 0.52f, 1}, 0.12f), {0, 0.06f, 0},
         {p.rnd.range(0.3f, 0.6f), 0.2f, p.rnd.range(0.3f, 0.5f)});
}

void leaves(Placer& p) {
  static constexpr Color kFallen[] = {{0.75f, 0.45f, 0.18f, 1}, {0.6f, 0.32f, 0.15f, 1}, {0.72f, 0.6f, 0.25f, 1}};
  for (int i = 0; i < 3; ++i)
    p.part("disc", kFallen[p.rnd.index(3)], {p.rnd.range(-0.5f, 0.5f), kStripY + 0.004f, p.rnd.range(-0.5f, 0.5f)},
           {0.22f, 0.004f, 0.14f}, {0, p.rnd.range(0.0f, 180.0f), 0});
}

void ironFence(Placer& p) {
  // 2.5 units of railing along x with a stone pillar at its start.
  p.part("box", kStoneGrey, {-1.25f, 0.9f, 0}, {0.42f, 1.8f, 0.42f});
  p.part("box", kIron, {0, 0.35f, 0}, {2.5f, 0.07f, 0.07f});
  p.part("box", kIron, {0, 1.25f, 0}, {2.5f, 0.07f, 0.07f});
  for (float x : {-0.4f, 0.4f}) p.part("box", kIron, {x, 0.75f, 0}, {0.06f, 1.5f, 0.06f});
}

void grave(Placer& p) {
  const Color c = p.vary(kStoneGrey, 0.14f);
  const float lean = p.rnd.range(-8.0f, 8.0f);
  p.part("box", c, {0, 0.5f, 0}, {0.9f, 1.0f, 0.22f}, {0, 0, lean});
  p.part("cyl6", c, {std::sin(glm::radians(-lean)) * 1.0f, 1.0f, 0}, {0.9f, 0.22f, 0.9f}, {90, 0, lean});
  p.detail = std::max(p.detail, 2); // the mound is a detail
  p.part("bead", p.vary({0.36f, 0.4f, 0.3f, 1}, 0.1f), {0, 0.02f, -0.9f}, {0.9f, 0.16f, 1.6f});
}

void cross(Placer& p) {
  const Color c = p.rnd.chance(0.5f) ? p.vary(kStoneGrey, 0.12f) : p.vary(kDarkWood, 0.15f);
  const float lean = p.rnd.range(-10.0f, 10.0f);
  p.part("box", c, {0, 0.7f, 0}, {0.16f, 1.4f, 0.16f}, {lean, 0, 0});
  p.part("box", c, {0, 1.0f, 0}, {0.75f, 0.16f, 0.16f}, {lean, 0, 0});
  p.detail = std::max(p.detail, 2);
  p.part("bead", p.vary({0.36f, 0.4f, 0.3f, 1}, 0.1f), {0, 0.02f, -0.8f}, {0.8f, 0.2f, 1.5f});
}

void tomb(Placer& p) {
  p.part("bevelBox", kStoneGrey, {0, 0.5f, 0}, {2.4f, 1.0f, 1.4f});
  p.part("box", p.vary(kStoneGrey, 0.1f), {0, 1.05f, 0}, {2.6f, 0.15f, 1.6f});
  p.part("box", kStoneGrey, {0, 1.8f, 0}, {0.2f, 1.4f, 0.2f});
  p.part("box", kStoneGrey, {0, 2.05f, 0}, {0.8f, 0.2f, 0.2f});
}

void deadTree(Placer& p) {
  p.shadow(2.2f);
  const float h = p.rnd.range(3.5f, 5.0f);
  p.part("cone6", kDeadBark, {0, h * 0.5f, 0}, {0.8f, h, 0.8f});
  const int branches = 3 + p.rnd.index(3);
  for (int i = 0; i < branches; ++i) {
    const float y = h * p.rnd.range(0.4f, 0.8f), yaw = p.rnd.range(0.0f, 360.0f), len = p.rnd.range(1.2f, 2.2f);
    const float tilt = p.rnd.range(35.0f, 60.0f);
    // A branch from the trunk, leaning out by `tilt` from upright, toward `yaw`.
    const Vec3 dir(std::sin(glm::radians(tilt)) * std::cos(glm::radians(yaw)), std::cos(glm::radians(tilt)),
                   std::sin(glm::radians(tilt)) * std::sin(glm::radians(yaw)));
    const Quat q = glm::angleAxis(std::acos(dir.y), glm::normalize(glm::cross(Vec3(0, 1, 0), dir)));
    Mat4 m = glm::translate(p.base, Vec3(0, y, 0) + dir * (len * 0.5f)) * glm::mat4_cast(q);
    p.out.add(shape("cone4"), kDeadBark, glm::scale(m, Vec3(0.22f, len, 0.22f)), p.detail, false, p.shadows);
  }
}

void chapel(Placer& p) {
  // The nave runs away from the camera; the tower faces it over the graves.
  p.part("box", kStoneGrey, {0, 2.6f, 2}, {9, 5.2f, 11});
  for (float s : {-1.0f, 1.0f}) p.part("box", kSlate, {s * 2.5f, 6.5f, 2}, {5.8f, 0.35f, 11.6f}, {0, 0, s * 38});
  p.part("box", p.vary(kStoneGrey, 0.05f), {0, 4.5f, -4.2f}, {3.4f, 9, 3.4f});
  p.part("cone6", kSlate, {0, 11.2f, -4.2f}, {3.8f, 4.4f, 3.8f}, {0, 30, 0});
  p.part("box", kIron, {0, 13.9f, -4.2f}, {0.12f, 1.2f, 0.12f});
  p.part("box", kIron, {0, 14.0f, -4.2f}, {0.6f, 0.12f, 0.12f});
  p.part("box", kDarkWood, {0, 1.2f, -5.95f}, {1.5f, 2.4f, 0.12f});
  p.part("cyl6", kDarkWood, {0, 2.4f, -5.95f}, {1.5f, 0.12f, 1.5f}, {90, 0, 0});
  p.glow("box", kWarmGlow, {0, 6.6f, -5.95f}, {0.7f, 1.2f, 0.08f});
  for (float z : {-0.5f, 2.5f, 5.5f})
    for (float s : {-1.0f, 1.0f}) p.glow("box", kWarmGlow, {s * 4.55f, 2.8f, z}, {0.1f, 1.6f, 0.7f});
}

void gatePost(Placer& p) {
  p.part("box", kStoneGrey, {0, 1.2f, 0}, {0.8f, 2.4f, 0.8f});
  p.part("box", p.vary(kStoneGrey, 0.1f), {0, 2.45f, 0}, {1.0f, 0.2f, 1.0f});
  p.part("ball", kStoneGrey, {0, 2.8f, 0}, Vec3(0.55f));
}

void lantern(Placer& p) {
  p.part("box", kIron, {0, 1.7f, 0}, {0.12f, 3.4f, 0.12f});
  p.part("box", kIron, {0, 3.45f, 0}, {0.5f, 0.1f, 0.5f});
  p.glow("box", kWarmGlow, {0, 3.75f, 0}, {0.34f, 0.5f, 0.34f});
  p.part("cone4", kIron, {0, 4.15f, 0}, {0.6f, 0.3f, 0.6f}, {0, 45, 0});
}

void candle(Placer& p) {
  p.part("cyl6", {0.85f, 0.82f, 0.72f, 1}, {0, 0.12f, 0}, {0.12f, 0.24f, 0.12f});
  p.glow("bead", kWarmGlow, {0, 0.3f, 0}, {0.09f, 0.14f, 0.09f});
}

void kerb(Placer& p) {
  // Two units of kerb along x in alternating hazard paint.
  p.part("box", p.index % 2 ? kBlack : kYellow, {0, 0.14f, 0}, {2, 0.28f, 0.5f});
}

void hallWall(Placer& p) {
  // A hall's wall along x, 100 units, with piers, two pipe runs and high windows.
  p.part("box", kConcrete, {0, 5, 0}, {100, 10, 1});
  p.part("cylinder", kSteel, {0, 3.2f, -0.9f}, {0.7f, 100, 0.7f}, {0, 0, 90});
  p.part("cylinder", kOrange, {0, 4.4f, -0.8f}, {0.45f, 100, 0.45f}, {0, 0, 90});
  for (float x = -48; x <= 48; x += 8) {
    p.part("box", p.vary(kConcrete, 0.05f), {x, 5, -0.6f}, {1.2f, 10, 0.6f});
    p.glow("box", {0.75f, 0.72f, 0.62f, 1}, {x + 4, 7.5f, -0.52f}, {4, 1.6f, 0.06f});
  }
}

void machine(Placer& p) {
  const Color body = p.rnd.chance(0.5f) ? kGreenPaint : kBlue;
  const float w = p.rnd.range(3, 5), d = p.rnd.range(2.5f, 3.5f), h = p.rnd.range(2, 3.2f);
  p.shadow(w + 1.2f);
  p.part("bevelBox", body, {0, h * 0.5f, 0}, {w, h, d});
  p.part("box", kSteel, {-w * 0.2f, h + 0.4f, 0}, {w * 0.4f, 0.8f, d * 0.6f});
  p.part("cylinder", kSteel, {w * 0.25f, h + 0.6f, 0}, {1, 1.2f, 1});
  p.part("box", kYellow, {0, 0.1f, 0}, {w + 0.3f, 0.2f, d + 0.3f});
  p.glow("box", p.rnd.chance(0.5f) ? Color{0.3f, 1, 0.4f, 1} : Color{1, 0.3f, 0.2f, 1},
         {-w * 0.3f, h * 0.7f, -d * 0.5f - 0.02f}, {0.3f, 0.3f, 0.06f});
}

void tank(Placer& p) {
  p.shadow(6.5f);
  p.part("cylinder", kSteel, {0, 3.5f, 0}, {5, 7, 5});
  p.part("cone6", kSteel, {0, 7.6f, 0}, {5, 1.2f, 5});
  p.part("cyl6", kOrange, {0, 2, 0}, {5.1f, 0.4f, 5.1f});
  p.part("box", kIron, {0, 3.5f, -2.6f}, {0.5f, 7, 0.1f});
}

void chimney(Placer& p) {
  p.part("cylinder", kBrick, {0, 8, 0}, {2.4f, 16, 2.4f});
  p.part("cyl6", kConcrete, {0, 16.1f, 0}, {2.7f, 0.4f, 2.7f});
  p.part("box", kConcrete, {0, 1, 0}, {3.6f, 2, 3.6f});
}

void press(Placer& p) {
  p.part("box", kBlue, {0, 0.6f, 0}, {5, 1.2f, 4});
  for (float x : {-2.0f, 2.0f}) p.part("box", kBlue, {x, 3, 0}, {0.8f, 4.8f, 1.4f});
  p.part("box", kBlue, {0, 5.6f, 0}, {5, 1.2f, 2});
  p.part("box", kSteel, {0, 3.2f, 0}, {3, 0.8f, 2.4f});
  p.part("box", kYellow, {0, 1.25f, -2.05f}, {5, 0.12f, 0.1f});
}

void conveyor(Placer& p) {
  p.part("box", kSteel, {0, 1.0f, 0}, {16, 0.3f, 1.8f});
  p.part("box", kBlack, {0, 1.17f, 0}, {15.6f, 0.06f, 1.5f});
  for (float x = -7; x <= 7; x += 3.5f) p.part("box", kIron, {x, 0.45f, 0}, {0.25f, 0.9f, 1.6f});
  for (float x : {-5.0f, 1.0f, 4.5f}) p.part("box", kCardboard, {x, 1.55f, 0}, {1, 0.7f, 0.9f});
}

void crateStack(Placer& p) {
  const int n = 2 + p.rnd.index(3);
  for (int i = 0; i < n; ++i) {
    const Color c = p.rnd.chance(0.5f) ? p.vary(kWood, 0.1f) : p.vary(kCardboard, 0.1f);
    const float s = p.rnd.range(0.9f, 1.3f);
    const float y = i < 2 ? s * 0.5f : 1.1f + s * 0.5f;
    p.part("box", c, {i == 1 ? 1.3f : (i == 3 ? 0.65f : 0.0f), y, i == 2 ? 0.1f : 0.0f}, Vec3(s),
           {0, p.rnd.range(-15.0f, 15.0f), 0});
  }
}

void barrel(Placer& p) {
  static constexpr Color kDrums[] = {kOrange, kBlue, {0.6f, 0.18f, 0.15f, 1}, kGreenPaint};
  const Color c = kDrums[p.rnd.index(4)];
  p.part("cylinder", c, {0, 0.6f, 0}, {0.9f, 1.2f, 0.9f});
  p.part("cyl6", p.vary(c, 0.25f), {0, 0.4f, 0}, {0.94f, 0.06f, 0.94f});
  p.part("cyl6", p.vary(c, 0.25f), {0, 0.85f, 0}, {0.94f, 0.06f, 0.94f});
}

void barrels(Placer& p) {
  const Mat4 keep = p.base;
  for (Vec2 at : {Vec2(0, 0), Vec2(1, 0.2f), Vec2(0.4f, 0.95f), Vec2(-0.9f, 0.6f)}) {
    p.base = glm::translate(keep, Vec3(at.x, 0, at.y));
    barrel(p);
  }
  p.base = keep;
  p.part("cylinder", kOrange, {0.3f, 0.45f, -1.2f}, {0.9f, 1.2f, 0.9f}, {0, 0, 90});
}

void forklift(Placer& p) {
  p.part("bevelBox", kOrange, {0, 0.9f, 0.3f}, {1.6f, 1.1f, 2.4f});
  p.part("box", kBlack, {0, 2.0f, 0.6f}, {1.5f, 0.08f, 1.6f});
  for (float x : {-0.7f, 0.7f}) p.part("box", kBlack, {x, 1.5f, 0.6f}, {0.08f, 1.1f, 0.08f});
  for (float x : {-0.5f, 0.5f}) p.part("box", kIron, {x, 1.4f, -1.05f}, {0.12f, 2.8f, 0.12f});
  for (float x : {-0.35f, 0.35f}) p.part("box", kSteel, {x, 0.1f, -1.6f}, {0.15f, 0.08f, 1.1f});
  for (float x : {-0.8f, 0.8f})
    for (float z : {-0.5f, 1.1f}) p.part("cyl6", kBlack, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f}, {0, 0, 90});
}

void lamp(Placer& p) {
  p.part("cyl6", kIron, {0, 2.5f, 0}, {0.2f, 5, 0.2f});
  p.part("box", kIron, {0, 5.0f, -0.5f}, {0.5f, 0.2f, 1.4f});
  p.glow("box", {1, 0.85f, 0.55f, 1}, {0, 4.88f, -0.9f}, {0.4f, 0.06f, 0.6f});
}

void pipeStand(Placer& p) {
  for (float x : {-0.5f, 0.5f}) p.part("cylinder", kSteel, {x, 2, 0}, {0.5f, 4, 0.5f});
  p.part("cylinder", kOrange, {0, 3.6f, 0}, {0.45f, 2.2f, 0.45f}, {0, 0, 90});
  p.part("cyl6", {0.7f, 0.15f, 0.12f, 1}, {0, 1.5f, -0.4f}, {0.6f, 0.08f, 0.6f}, {90, 0, 0});
}

void turf(Placer& p) {
  const Color c = p.vary({0.34f, 0.47f, 0.25f, 1}, 0.12f);
  for (int i = 0; i < 3; ++i)
    p.part("disc", c, {p.rnd.range(-1.0f, 1.0f), kPatchY, p.rnd.range(-1.0f, 1.0f)},
           {p.rnd.range(1.2f, 2.4f), 0.004f, p.rnd.range(1.2f, 2.4f)});
}

void moss(Placer& p) {
  const Color c = p.vary({0.24f, 0.3f, 0.25f, 1}, 0.12f);
  for (int i = 0; i < 3; ++i)
    p.part("disc", c, {p.rnd.range(-1.0f, 1.0f), kPatchY, p.rnd.range(-1.0f, 1.0f)},
           {p.rnd.range(1.2f, 2.4f), 0.004f, p.rnd.range(1.2f, 2.4f)});
}

void slab(Placer& p) {
  p.part("plane", p.vary({0.38f, 0.37f, 0.35f, 1}, 0.1f), {0, kPatchY, 0},
         {p.rnd.range(0.25f, 0.45f), 1, p.rnd.range(0.25f, 0.45f)});
}

void stain(Placer& p) {
  const Color c = p.vary({0.34f, 0.33f, 0.31f, 1}, 0.08f);
  p.part("disc", c, {0, kPatchY, 0}, {p.rnd.range(0.8f, 1.8f), 0.004f, p.rnd.range(0.6f, 1.4f)});
  p.part("disc", c, {0.5f, kPatchY, 0.3f}, {0.7f, 0.004f, 0.6f});
}

void puddle(Placer& p) {
  p.part("disc", {0.3f, 0.33f, 0.38f, 1}, {0, kPatchY + 0.002f, 0},
         {p.rnd.range(1.0f, 2.0f), 0.004f, p.rnd.range(0.8f, 1.4f)});
}

void drain(Placer& p) {
  p.part("box", kIron, {0, 0.02f, 0}, {1.2f, 0.03f, 1.2f});
  for (float x : {-0.3f, 0.0f, 0.3f}) p.part("box", kSteel, {x, 0.035f, 0}, {0.08f, 0.02f, 1.1f});
}

void bolts(Placer& p) {
  p.part("box", p.vary({0.45f, 0.47f, 0.5f, 1}, 0.08f), {0, 0.015f, 0}, {1.4f, 0.03f, 1.0f});
  for (float x : {-0.55f, 0.55f})
    for (float z : {-0.35f, 0.35f}) p.part("bead", kSteel, {x, 0.04f, z}, Vec3(0.1f));
}

// A prop kind: its name, whether it is tall (kept off the playable ground, like the ground cover
// meant for beyond it), its footprint's half
// extents along its own x and z (for keeping scattered props apart) and its builder.
struct PropKind {
  std::string_view name;
  bool tall;
  float rx, rz;
  void (*build)(Placer&);
};

constexpr PropKind kPropKinds[] = {
    {"fence", true, 1, 0.2f, fence},
    {"tree", true, 1.6f, 1.6f, tree},
    {"bush", true, 0.8f, 0.8f, bush},
    {"hedge", true, 2.6f, 0.7f, hedge},
    {"house", true, 12.5f, 4.5f, house},
    {"shed", true, 2.8f, 2.5f, shed},
    {"woodpile", true, 1.2f, 1.2f, woodpile},
    {"bench", true, 1.3f, 0.5f, bench},
    {"tuft", false, 0.2f, 0.2f, tuft},
    {"dryTuft", false, 0.2f, 0.2f, dryTuft},
    {"flowers", false, 0.4f, 0.4f, flowers},
    {"stone", false, 0.3f, 0.3f, stone},
    {"leaves", false, 0.5f, 0.5f, leaves},
    {"ironFence", true, 1.25f, 0.3f, ironFence},
    {"grave", true, 0.6f, 1.0f, grave},
    {"cross", true, 0.5f, 0.9f, cross},
    {"tomb", true, 1.4f, 0.9f, tomb},
    {"deadTree", true, 1.5f, 1.5f, deadTree},
    {"chapel", true, 5, 7.5f, chapel},
    {"gatePost", true, 0.5f, 0.5f, gatePost},
    {"lantern", true, 0.3f, 0.3f, lantern},
    {"candle", false, 0.1f, 0.1f, candle},
    {"kerb", false, 1, 0.25f, kerb},
    {"hallWall", true, 50, 1, hallWall},
    {"machine", true, 2.6f, 1.9f, machine},
    {"tank", true, 2.6f, 2.6f, tank},
    {"chimney", true, 1.8f, 1.8f, chimney},
    {"press", true, 2.6f, 2.1f, press},
    {"conveyor", true, 8, 1, conveyor},
    {"crateStack", true, 1.6f, 1, crateStack},
    {"barrel", true, 0.5f, 0.5f, barrel},
    {"barrels", true, 1.5f, 1.5f, barrels},
    {"forklift", true, 1, 1.7f, forklift},
    {"lamp", true, 0.4f, 0.9f, lamp},
    {"pipeStand", true, 1.2f, 0.5f, pipeStand},
    {"turf", true, 1.5f, 1.5f, turf},
    {"moss", true, 1.5f, 1.5f, moss},
    {"slab", true, 2, 2, slab},
    {"stain", false, 1, 0.8f, stain},
    {"puddle", false, 1, 0.7f, puddle},
    {"drain", false, 0.6f, 0.6f, drain},
    {"bolts", false, 0.7f, 0.5f, bolts},
};

const PropKind* findKind(std::string_view name) {
  for (const PropKind& k : kPropKinds)
    if (k.name == name) return &k;
  return nullptr;
}

// ---- the map's layout, as the dressing sees it ----

struct Footprint {
  float x, z, rx, rz;
  bool overlaps(const Footprint& o, float gap) const {
    return std::abs(x - o.x) < rx + o.rx + gap && std::abs(z - o.z) < rz + o.rz + gap;
  }
};

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

struct Site {
  int stage;
  float hx, hz; // half the playable rectangle
  std::vector<GroundStrip> strips;
  std::vector<Footprint> obstacles, placed;

  bool onStrip(Vec2 p, float margin) const {
    for (const GroundStrip& s : strips)
      if (segmentDistance(p, s.from, s.to) < s.width * 0.5f + margin) return true;
    return false;
  }
  bool onObstacle(Vec2 p, float margin) const {
    for (const Footprint& f : obstacles)
      if (std::abs(p.x - f.x) < f.rx + margin && std::abs(p.y - f.z) < f.rz + margin) return true;
    return false;
  }
  bool inside(Vec2 p, float margin) const { return std::abs(p.x) < hx + margin && std::abs(p.y) < hz + margin; }
};

Footprint footprintOf(const PropKind& k, Vec2 at, float turn, float scale) {
  const bool across = std::fmod(std::abs(turn) + 45, 180.0f) > 90;
  const float rx = (across ? k.rz : k.rx) * scale, rz = (across ? k.rx : k.rz) * scale;
  return {at.x, at.y, rx, rz};
}

void place(Batches& out, const PropKind& k, Vec2 at, float turn, float scale, int detail, uint64_t seed,
           int index = 0) {
  Placer p{out};
  p.base = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), Vec3(at.x, 0, at.y)), glm::radians(turn), Vec3(0, 1, 0)),
                      Vec3(scale));
  p.detail = detail;
  p.rnd.setSeed(seed);
  p.index = index;
  k.build(p);
}

uint64_t seedAt(int stage, Vec2 at) {
  return static_cast<uint64_t>(stage) * 1000003u + static_cast<uint64_t>(std::lround(at.x * 37 + 5000)) * 7919u +
         static_cast<uint64_t>(std::lround(at.y * 53 + 5000));
}

// ---- the ground ----

void flat(Batches& out, const Color& c, Vec2 centre, Vec2 size, float y, float turnDegrees = 0) {
  Mat4 m = glm::translate(Mat4(1.0f), Vec3(centre.x, y, centre.y));
  if (turnDegrees != 0) m = glm::rotate(m, glm::radians(turnDegrees), Vec3(0, 1, 0));
  out.add(shape("plane"), c, glm::scale(m, Vec3(size.x / 10, 1, size.y / 10)), 1, false, false);
}

void disc(Batches& out, const Color& c, Vec2 centre, float radius, float y, int detail = 1) {
  const Mat4 m = glm::translate(Mat4(1.0f), Vec3(centre.x, y, centre.y));
  out.add(shape(radius > 1.5f ? "roundDisc" : "disc"), c, glm::scale(m, Vec3(radius * 2, 0.004f, radius * 2)), detail,
          false, false);
}

// A rounded, uneven patch: a disc with two smaller ones off its edge.
void blob(Batches& out, const Color& c, Vec2 centre, float radius, float y, uint64_t seed, int detail = 1) {
  Random rnd(seed);
  disc(out, c, centre, radius * 0.8f, y, detail);
  for (int i = 0; i < 2; ++i) {
    const float a = rnd.range(0.0f, 6.2831853f) + i * 3.1f;
    disc(out, c, centre + Vec2(std::cos(a), std::sin(a)) * radius * 0.45f, radius * rnd.range(0.45f, 0.6f), y, detail);
  }
}

void layGround(Batches& out, const GroundDressing& g, const Site& s, const Color& grout) {
  const int nx = std::max(1, static_cast<int>(std::lround(2 * s.hx / g.tile)));
  const int nz = std::max(1, static_cast<int>(std::lround(2 * s.hz / g.tile)));
  const float tx = 2 * s.hx / nx, tz = 2 * s.hz / nz;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < nz; ++j) {
      // A fixed hash of the tile picks its tone: half a, a quarter each b and c.
      uint32_t h = static_cast<uint32_t>(i * 73856093) ^ static_cast<uint32_t>(j * 19349663) ^
                   static_cast<uint32_t>(g.stage * 83492791);
      h = (h ^ (h >> 13)) * 0x5bd1e995u;
      h ^= h >> 15;
      const Color& c = (h & 3) < 2 ? g.tileA : ((h & 3) == 2 ? g.tileB : g.tileC);
      flat(out, c, {-s.hx + (i + 0.5f) * tx, -s.hz + (j + 0.5f) * tz}, {tx, tz}, kTileY);
    }
  // Grout between the tiles, in the plain ground's colour.
  if (g.grout > 0) {
    for (int i = 1; i < nx; ++i) flat(out, grout, {-s.hx + i * tx, 0}, {g.grout, 2 * s.hz}, kTileY + 0.003f);
    for (int j = 1; j < nz; ++j) flat(out, grout, {0, -s.hz + j * tz}, {2 * s.hx, g.grout}, kTileY + 0.003f);
  }
  // The ground beyond: a frame of four sheets round the rectangle.
  const float r = g.reach, ox = s.hx + r;
  flat(out, g.beyond, {0, s.hz + r * 0.5f}, {2 * ox, r}, kTileY);
  flat(out, g.beyond, {0, -s.hz - r * 0.5f}, {2 * ox, r}, kTileY);
  flat(out, g.beyond, {-s.hx - r * 0.5f, 0}, {r, 2 * s.hz}, kTileY);
  flat(out, g.beyond, {s.hx + r * 0.5f, 0}, {r, 2 * s.hz}, kTileY);
  // A darker band just outside the edge, so the rectangle's border reads from anywhere.
  const Color band{g.beyond.r * 0.8f, g.beyond.g * 0.8f, g.beyond.b * 0.8f, 1};
  flat(out, band, {0, s.hz + 0.75f}, {2 * s.hx + 3, 1.5f}, kPatchY);
  flat(out, band, {0, -s.hz - 0.75f}, {2 * s.hx + 3, 1.5f}, kPatchY);
  flat(out, band, {-s.hx - 0.75f, 0}, {1.5f, 2 * s.hz}, kPatchY);
  flat(out, band, {s.hx + 0.75f, 0}, {1.5f, 2 * s.hz}, kPatchY);
}

void layStrip(Batches& out, const GroundStrip& st) {
  const Vec2 d = st.to - st.from;
  const float len = glm::length(d);
  const float turn = glm::degrees(std::atan2(d.x, d.y)); // from +z toward +x
  flat(out, st.color, (st.from + st.to) * 0.5f, {st.width, len}, kStripY, turn);
  disc(out, st.color, st.from, st.width * 0.5f, kStripY);
  disc(out, st.color, st.to, st.width * 0.5f, kStripY);
}

void layRim(Batches& out, const GroundDressing& g, const Site& s) {
  const PropKind* k = findKind(g.rim);
  int index = 0;
  // Each side from corner to corner, the pieces laid along it; a piece is left out where a strip
  // crosses the edge, which makes a gate.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float half = alongX ? s.hx + g.rimOut : s.hz + g.rimOut;
    const float edge = (side % 2 ? -1.0f : 1.0f) * ((alongX ? s.hz : s.hx) + g.rimOut);
    const int n = std::max(1, static_cast<int>(std::lround(2 * half / g.rimStep)));
    const float step = 2 * half / n;
    for (int i = 0; i < n; ++i) {
      const float t = -half + (i + 0.5f) * step;
      const Vec2 at = alongX ? Vec2(t, edge) : Vec2(edge, t);
      ++index;
      if (s.onStrip(at, step * 0.5f)) continue;
      place(out, *k, at, alongX ? 0.0f : 90.0f, step / g.rimStep, 1, seedAt(s.stage, at), index);
    }
  }
}

void scatter(Batches& out, const ScatterRow& row, const PropKind& k, Site& s) {
  Random rnd(row.seed);
  int placed = 0;
  // In rows: grid points in order, rows 1.3 spacings apart, a few left out.
  const int columns = row.spacing > 0 ? static_cast<int>((row.x2 - row.x1) / row.spacing) + 1 : 0;
  const int rows = row.spacing > 0 ? static_cast<int>((row.z2 - row.z1) / (row.spacing * 1.3f)) + 1 : 0;
  const int attempts = row.spacing > 0 ? columns * rows : row.count * 12;
  for (int attempt = 0; attempt < attempts && placed < row.count; ++attempt) {
    Vec2 at(rnd.range(row.x1, row.x2), rnd.range(row.z1, row.z2));
    float turn = rnd.range(0.0f, 360.0f);
    const float scale = rnd.range(0.8f, 1.2f);
    const uint64_t seed = rnd.nextU64();
    if (row.spacing > 0) {
      const float jitter = row.spacing * 0.12f;
      at = {row.x1 + (attempt % columns) * row.spacing + rnd.range(-jitter, jitter),
            row.z1 + (attempt / columns) * row.spacing * 1.3f + rnd.range(-jitter, jitter)};
      turn = rnd.range(-6.0f, 6.0f);
      if (!rnd.chance(0.75f)) continue;
    }
    const Footprint f = footprintOf(k, at, 0, scale * 1.0f);
    if (k.tall) {
      if (s.inside(at, row.clear + std::max(f.rx, f.rz))) continue;
      if (std::any_of(s.placed.begin(), s.placed.end(), [&](const Footprint& o) { return o.overlaps(f, 0.3f); }))
        continue;
      s.placed.push_back(f);
    } else {
      if (!s.inside(at, -0.5f) || s.onStrip(at, 0.3f) || s.onObstacle(at, 0.6f)) continue;
    }
    place(out, k, at, turn, scale, row.detail, seed);
    ++placed;
  }
}

// Looks for the obstacles that keep to their footprints: straps on crates, a cap on stone walls,
// a roofed well, a cross on each tomb, coping on the cemetery's walls, gear on the machines,
// bands on the pillars, ribs on the containers.
void dressObstacle(Batches& out, int stage, const Obstacle& o) {
  const Vec3 c(o.center.x, 0, o.center.y), sz = o.size;
  Placer p{out};
  p.base = glm::translate(Mat4(1.0f), c);
  p.rnd.setSeed(seedAt(stage, o.center));
  const auto same = [](const Color& a, const Color& b) { return pack(a) == pack(b); };
  const bool box = o.mesh == "bevelBox";
  if (same(o.color, kCrate) && box) {
    for (float y : {0.22f, 0.78f}) p.part("box", kDarkWood, {0, sz.y * y, 0}, {sz.x + 0.04f, 0.14f, sz.z + 0.04f});
    p.part("box", kDarkWood, {0, sz.y + 0.01f, 0}, {sz.x * 0.9f, 0.02f, 0.14f});
    p.part("box", kDarkWood, {0, sz.y + 0.01f, 0}, {0.14f, 0.02f, sz.z * 0.9f});
  } else if (same(o.color, kStone) && box) {
    p.part("box", {0.64f, 0.63f, 0.62f, 1}, {0, sz.y + 0.06f, 0}, {sz.x + 0.12f, 0.14f, sz.z + 0.12f});
    p.part("ball", {0.32f, 0.48f, 0.25f, 1}, {sz.x * 0.25f, sz.y + 0.1f, 0}, {sz.x * 0.3f, 0.25f, sz.z * 0.6f});
  } else if (same(o.color, kStone)) {
    const float r = std::min(sz.x, sz.z) * 0.5f;
    p.part("cylinder", {0.42f, 0.42f, 0.45f, 1}, {0, sz.y + 0.1f, 0}, {r * 2.04f, 0.25f, r * 2.04f});
    p.part("cylinder", {0.12f, 0.18f, 0.25f, 1}, {0, sz.y + 0.23f, 0}, {r * 1.5f, 0.02f, r * 1.5f});
    for (float s : {-1.0f, 1.0f}) p.part("box", kDarkWood, {s * r * 0.8f, sz.y + 0.8f, 0}, {0.16f, 1.6f, 0.16f});
    p.part("cone6", kRoof, {0, sz.y + 2.0f, 0}, {r * 2.2f, 0.9f, r * 2.2f}, {0, 30, 0});
  } else if (same(o.color, kGrave)) {
    p.part("box", {0.4f, 0.4f, 0.44f, 1}, {0, 0.1f, 0}, {sz.x + 0.1f, 0.2f, sz.z + 0.1f});
    p.part("box", {0.34f, 0.34f, 0.38f, 1}, {0, sz.y * 0.55f, -sz.z * 0.5f - 0.01f}, {sz.x * 0.6f, 0.4f, 0.04f});
    p.part("box", o.color, {0, sz.y + 0.5f, 0}, {0.2f, 1.0f, 0.2f});
    p.part("box", o.color, {0, sz.y + 0.65f, 0}, {0.8f, 0.2f, 0.2f});
  } else if (same(o.color, kGraveyardWall)) {
    p.part("box", {0.48f, 0.44f, 0.42f, 1}, {0, sz.y + 0.08f, 0}, {sz.x + 0.2f, 0.16f, sz.z + 0.2f});
    const bool alongX = sz.x >= sz.z;
    const float len = alongX ? sz.x : sz.z;
    for (float t = -len * 0.5f; t <= len * 0.5f + 0.01f; t += len / std::max(1.0f, std::round(len / 3.5f))) {
      const Vec3 at = alongX ? Vec3(t, sz.y * 0.5f, 0) : Vec3(0, sz.y * 0.5f, t);
      p.part("box", {0.3f, 0.27f, 0.26f, 1}, at,
             {alongX ? 0.5f : sz.x + 0.1f, sz.y + 0.3f, alongX ? sz.z + 0.1f : 0.5f});
    }
    p.part("ball", {0.25f, 0.35f, 0.22f, 1},
           {alongX ? sz.x * 0.2f : 0.0f, sz.y * 0.3f, alongX ? -sz.z * 0.5f : sz.z * 0.2f}, {1.4f, 0.9f, 0.6f});
  } else if (same(o.color, kMachine)) {
    p.part("box", kSteel, {-sz.x * 0.2f, sz.y + 0.35f, 0}, {sz.x * 0.45f, 0.7f, sz.z * 0.6f});
    p.part("cylinder", kOrange, {sz.x * 0.25f, sz.y + 0.5f, sz.z * 0.1f}, {0.9f, 1.0f, 0.9f});
    p.part("cyl6", kIron, {sz.x * 0.25f, sz.y + 1.4f, sz.z * 0.1f}, {0.4f, 1.0f, 0.4f});
    for (int i = 0; i < 8; ++i) {
      const float t = -0.5f + (i + 0.5f) / 8;
      p.part("box", i % 2 ? kBlack : kYellow, {t * sz.x, 0.12f, -sz.z * 0.5f - 0.02f}, {sz.x / 8, 0.24f, 0.04f});
      p.part("box", i % 2 ? kBlack : kYellow, {t * sz.x, 0.12f, sz.z * 0.5f + 0.02f}, {sz.x / 8, 0.24f, 0.04f});
    }
    p.glow("box", {0.3f, 1, 0.4f, 1}, {-sz.x * 0.3f, sz.y * 0.65f, -sz.z * 0.5f - 0.03f}, {0.35f, 0.25f, 0.04f});
    p.glow("box", {1, 0.35f, 0.2f, 1}, {-sz.x * 0.15f, sz.y * 0.65f, -sz.z * 0.5f - 0.03f}, {0.35f, 0.25f, 0.04f});
  } else if (same(o.color, kRust) && !box) {
    const float r = std::min(sz.x, sz.z);
    p.part("cyl6", kConcrete, {0, 0.25f, 0}, {r * 1.2f, 0.5f, r * 1.2f});
    for (float y : {0.35f, 0.7f})
      for (int i = 0; i < 2; ++i)
        p.part("cylinder", i ? kBlack : kYellow, {0, sz.y * y + i * 0.25f, 0}, {r * 1.07f, 0.25f, r * 1.07f});
  } else if (same(o.color, kRust)) {
    const bool alongX = sz.x >= sz.z;
    const float len = alongX ? sz.x : sz.z;
    for (float t = -len * 0.5f + 0.5f; t < len * 0.5f; t += 1.0f) {
      const Vec3 at = alongX ? Vec3(t, sz.y * 0.5f, 0) : Vec3(0, sz.y * 0.5f, t);
      p.part("box", {0.46f, 0.26f, 0.17f, 1}, at,
             {alongX ? 0.14f : sz.x + 0.06f, sz.y - 0.1f, alongX ? sz.z + 0.06f : 0.14f});
    }
  }
}

// Shows the decoration's level for the quality level (RenderSettings::decorationDetail), and
// follows it as the options change it.
class DressingDetail : public Component {
public:
  SceneObject* levels[4] = {}; // 1..3
  int shown = -1;

  void update() override { apply(); }
  void apply() {
    const int detail = std::clamp(RenderSettings::of(world()).decorationDetail, 1, 3);
    if (detail == shown) return;
    shown = detail;
    for (int level = 1; level <= 3; ++level)
      if (levels[level]) levels[level]->setActive(level == detail);
  }
};

} // namespace

bool knownPropKind(std::string_view kind) { return findKind(kind) != nullptr; }

bool tallPropKind(std::string_view kind) {
  const PropKind* k = findKind(kind);
  return k && k->tall;
}

std::string checkDressingTables(const DressingTables& t) {
  const auto stageOk = [](int stage) { return stage >= 1 && stage <= 3; };
  if (t.grounds.size() != 3) return "ground table: one row per map";
  for (size_t i = 0; i < t.grounds.size(); ++i) {
    const GroundDressing& g = t.grounds[i];
    const std::string row = fmt::format("ground row {} (map {})", i, g.stage);
    if (g.stage != static_cast<int>(i) + 1) return row + ": rows go by map, 1, 2, 3";
    if (!(g.tile > 0 && g.grout >= 0 && g.grout < g.tile)) return row + ": tiles need a size above their grout";
    if (!(g.reach > 0)) return row + ": the ground beyond needs a reach";
    if (!knownPropKind(g.rim)) return row + fmt::format(": no prop kind \"{}\"", g.rim);
    if (!(g.rimStep > 0 && g.rimOut >= 0)) return row + ": the rim needs a step above 0 and an offset >= 0";
  }
  for (size_t i = 0; i < t.strips.size(); ++i) {
    const GroundStrip& s = t.strips[i];
    const std::string row = fmt::format("strip row {} (map {})", i, s.stage);
    if (!stageOk(s.stage)) return row + ": no such map";
    if (!(s.width > 0) || s.from == s.to) return row + ": a strip needs a width and two ends";
  }
  for (size_t i = 0; i < t.patches.size(); ++i) {
    const GroundPatch& p = t.patches[i];
    if (!stageOk(p.stage) || !(p.radius > 0))
      return fmt::format("patch row {} (map {}): needs a map and a radius above 0", i, p.stage);
  }
  for (size_t i = 0; i < t.props.size(); ++i) {
    const PropRow& p = t.props[i];
    const std::string row = fmt::format("prop row {} (map {}, \"{}\")", i, p.stage, p.kind);
    if (!stageOk(p.stage)) return row + ": no such map";
    if (!knownPropKind(p.kind)) return row + ": no such prop kind";
    if (!(p.scale > 0)) return row + ": the scale must be above 0";
    if (!tallPropKind(p.kind)) continue;
    // A tall prop stands off the playable rectangle, or on an obstacle.
    const MapTuning& map = kMapTable[static_cast<size_t>(p.stage - 1)];
    const bool inside = std::abs(p.at.x) < map.groundSize.x * 0.5f && std::abs(p.at.y) < map.groundSize.y * 0.5f;
    const bool onObstacle = std::any_of(kObstacleTable.begin(), kObstacleTable.end(), [&](const Obstacle& o) {
      return o.stage == p.stage && std::abs(p.at.x - o.center.x) <= o.size.x * 0.5f &&
             std::abs(p.at.y - o.center.y) <= o.size.z * 0.5f;
    });
    if (inside && !onObstacle) return row + ": a tall prop stands off the playable ground or on an obstacle";
  }
  for (size_t i = 0; i < t.scatters.size(); ++i) {
    const ScatterRow& s = t.scatters[i];
    const std::string row = fmt::format("scatter row {} (map {}, \"{}\")", i, s.stage, s.kind);
    if (!stageOk(s.stage)) return row + ": no such map";
    if (!knownPropKind(s.kind)) return row + ": no such prop kind";
    if (!(s.x1 < s.x2 && s.z1 < s.z2)) return row + ": the area goes x1 < x2, z1 < z2";
    if (s.count < 0 || s.detail < 1 || s.detail > 3) return row + ": count >= 0, detail 1..3";
    if (tallPropKind(s.kind) && !(s.clear > 0)) return row + ": a tall kind keeps a clearance above 0";
  }
  return {};
}

void buildMapDressing(World& w, int stage, MeshRenderer& plainGround) {
  static std::once_flag checked;
  std::call_once(checked, [] {
    const std::string err = checkDressingTables();
    if (!err.empty()) log::error("dressing tables: {}", err);
    assert(err.empty());
  });
  const MapLayout layout = layoutFor(stage);
  stage = layout.map.stage;
  const GroundDressing& g = kGroundDressingTable[static_cast<size_t>(stage - 1)];
  Site site{stage, layout.map.groundSize.x * 0.5f, layout.map.groundSize.y * 0.5f, {}, {}, {}};
  for (const GroundStrip& s : kGroundStripTable)
    if (s.stage == stage) site.strips.push_back(s);
  for (const Obstacle& o : layout.obstacles)
    site.obstacles.push_back({o.center.x, o.center.y, o.size.x * 0.5f, o.size.z * 0.5f});

  Batches out;
  out.shade = {g.beyond.r * 0.7f, g.beyond.g * 0.7f, g.beyond.b * 0.7f, 1};
  layGround(out, g, site, layout.look.groundColor);
  for (const GroundPatch& p : kGroundPatchTable)
    if (p.stage == stage) blob(out, p.color, p.at, p.radius, kPatchY, seedAt(stage, p.at));
  for (const GroundStrip& s : site.strips) layStrip(out, s);
  layRim(out, g, site);
  for (const Obstacle& o : layout.obstacles) dressObstacle(out, stage, o);
  for (const PropRow& r : kPropTable) {
    if (r.stage != stage) continue;
    const PropKind& k = *findKind(r.kind);
    site.placed.push_back(footprintOf(k, r.at, r.turn, r.scale));
    place(out, k, r.at, r.turn, r.scale, 1, seedAt(stage, r.at));
  }
  for (const ScatterRow& r : kScatterTable)
    if (r.stage == stage) scatter(out, r, *findKind(r.kind), site);

  // The tiles and the ground beyond cover the plain ground, which would only be drawn under them.
  plainGround.setEnabled(false);

  // One object per merged mesh, under a group per detail level.
  SceneObject& root = w.createObject("Dressing");
  auto& gate = root.addComponent<DressingDetail>();
  for (int level = 1; level <= 3; ++level)
    gate.levels[level] = &w.createObject("Detail" + std::to_string(level), &root);
  const auto lit = std::make_shared<Material>(Color{1, 1, 1, 1});
  const auto glow = std::make_shared<Material>(Color{1, 1, 1, 1}, ShaderKind::Unlit);
  int n = 0;
  int triangles[4] = {0, 0, 0, 0};
  for (auto& [key, batch] : out.batches) {
    for (const MeshData& m : batch.meshes) triangles[key.level] += m.triangleCount();
    SceneObject* group = gate.levels[key.level];
    const auto& mat = key.glow ? glow : lit;
    for (MeshData& m : batch.meshes) {
      if (m.indices.empty()) continue;
      SceneObject& o = w.createObject("Decor" + std::to_string(n++), group);
      o.transform().localPosition = Batches::origin(key.cx, key.cz);
      auto& r = o.addComponent<MeshRenderer>(defineMesh(fmt::format("dressing{}", stage), std::move(m)), mat);
      r.castShadows = key.shadows;
    }
  }
  gate.apply(); // the current quality from the first frame
  log::debug("dressing of map {}: {} meshes, {}, {} and {} triangles at detail levels 1, 2 and 3", stage, n,
             triangles[1], triangles[2], triangles[3]);
}

} // namespace scenes
