#include "scenes/DressingBatches.hpp"

#include "platform/gfx/model/MeshMerge.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace scenes::dressing {

using namespace dr;

namespace {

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

} // namespace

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

void Batches::add(const MeshData& m, const Color& c, const Mat4& world, int detail, bool glow, bool shadows) {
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

void Placer::part(std::string_view mesh, const Color& c, Vec3 pos, Vec3 size, Vec3 turn, bool glow) {
  Mat4 m = glm::translate(base, pos);
  if (turn != Vec3(0)) m = m * glm::mat4_cast(eulerToQuat(turn));
  m = glm::scale(m, size);
  out.add(shape(mesh), c, m, detail, glow, shadows);
}

uint64_t seedAt(int stage, Vec2 at) {
  return static_cast<uint64_t>(stage) * 1000003u + static_cast<uint64_t>(std::lround(at.x * 37 + 5000)) * 7919u +
         static_cast<uint64_t>(std::lround(at.y * 53 + 5000));
}

} // namespace scenes::dressing
