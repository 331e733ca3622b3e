/*
 * Generates the built-in meshes on request and keeps those registered at run time. Most shape
 * functions feed triangles to a Builder, which turns each one outward and merges equal vertices in
 * finish(); the plane and the quad fill their arrays directly. build() tries the built-in names,
 * then the locked registry, and falls back to a box, so a registered mesh cannot replace a
 * built-in one. The coarse and tiny lookups only translate names, which build() then accepts like
 * the others.
 */
#include "platform/gfx/model/ProceduralMesh.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace dr {
namespace {

constexpr float kPi = 3.14159265f;

// Collects triangles. Every mesh here but the plane and the quad is convex around the origin, so
// a triangle is turned to face away from the origin, which keeps the winding right without
// bookkeeping at each call site.
struct Builder {
  // Not merged yet: each kept triangle adds three vertices of its own, so the 16-bit index range
  // has to hold this larger count, not just the merged one.
  MeshData m;

  void vertex(const Vec3& p, const Vec3& n) {
    m.indices.push_back(static_cast<uint16_t>(m.vertices.size()));
    m.vertices.push_back({p, n});
  }
  // A flat-shaded triangle, turned outward.
  void flat(Vec3 a, Vec3 b, Vec3 c) {
    // The length of this cross product is twice the triangle's area, so it is checked before it is
    // used as a divisor.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) return; // degenerate (a pole's collapsed edge)
    n /= len;
    // a + b + c is three times the centroid, which points outward on a convex shape around the
    // origin. A negative dot product therefore means the winding faces inward; swapping b and c
    // reverses it, and n must flip with it.
    if (glm::dot(n, a + b + c) < 0) {
      std::swap(b, c);
      n = -n;
    }
    vertex(a, n), vertex(b, n), vertex(c, n);
  }
  // A smooth-shaded triangle with its own vertex normals, turned outward.
  void smooth(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) return;
    // Outward is judged by the given normals here, not by the centroid. Each normal must move with
    // its corner, or the shading would be mixed up.
    if (glm::dot(n, na + nb + nc) < 0) {
      std::swap(b, c);
      std::swap(nb, nc);
    }
    vertex(a, na), vertex(b, nb), vertex(c, nc);
  }
  void flatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) { flat(a, b, c), flat(a, c, d); }

  // Merges vertices with the same position and normal, so a flat quad shares its corners and a
  // smooth surface its rings: the software rasteriser shades each index once per draw.
  MeshData finish() {
    MeshData out;
    std::map<std::array<int, 6>, uint16_t> seen;
    // Rounds to steps of 0.0001, so corners that differ only by floating-point error get one key:
    // 0.5 and 0.50003 both become 5000.
    auto q = [](float v) { return static_cast<int>(std::lround(v * 1e4f)); };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      uint16_t tri[3];
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& v = m.vertices[m.indices[t + k]];
        // The normal is part of the key so that hard edges stay hard: a plain box keeps 24
        // vertices, four for each face, although it has only 8 corner positions.
        const std::array<int, 6> key{q(v.position.x), q(v.position.y), q(v.position.z),
                                     q(v.normal.x),   q(v.normal.y),   q(v.normal.z)};
        auto [it, fresh] = seen.try_emplace(key, static_cast<uint16_t>(out.vertices.size()));
        if (fresh) out.vertices.push_back(v);
        tri[k] = it->second;
      }
      // A sliver whose corners merged (at a sphere's pole) is dropped.
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) continue;
      out.indices.insert(out.indices.end(), tri, tri + 3);
    }
    return out;
  }
};

// A point on a horizontal circle, with angle 0 on +x and pi / 2 on +z. With radius 1 and y 0 it
// also serves as the outward normal of a tube's side.
Vec3 ring(float angle, float radius, float y) { return Vec3(std::cos(angle) * radius, y, std::sin(angle) * radius); }

// Rings of a sphere of radius r centred at (0, cy, 0), from latitude lat0 to lat1 (radians, -pi/2
// at the bottom), smooth-shaded.
void sphereBand(Builder& b, int segments, int rings, float r, float cy, float lat0, float lat1) {
  for (int j = 0; j < rings; ++j) {
    // A band's upper latitude uses the same formula as the next band's lower one, so their shared
    // ring lines up. Five rings from pole to pole give -90, -54, -18, 18, 54 and 90 degrees.
    const float a0 = lat0 + (lat1 - lat0) * j / rings;
    const float a1 = lat0 + (lat1 - lat0) * (j + 1) / rings;
    for (int i = 0; i < segments; ++i) {
      const float t0 = 2 * kPi * i / segments, t1 = 2 * kPi * (i + 1) / segments;
      auto dir = [](float t, float a) {
        return Vec3(std::cos(t) * std::cos(a), std::sin(a), std::sin(t) * std::cos(a));
      };
      // The unit direction from the centre is the normal, and scaled by r it gives the position.
      // At a pole two of the four corners coincide, so one triangle of each pair is dropped: 8
      // segments and 5 rings leave 80 - 16 = 64 triangles.
      const Vec3 n00 = dir(t0, a0), n10 = dir(t1, a0), n01 = dir(t0, a1), n11 = dir(t1, a1);
      const Vec3 c(0, cy, 0);
      b.smooth(c + n00 * r, c + n10 * r, c + n11 * r, n00, n10, n11);
      b.smooth(c + n00 * r, c + n11 * r, c + n01 * r, n00, n11, n01);
    }
  }
}

// Meshes defined at run time, by name.
struct Defined {
  // Held for every access to meshes, in define(), known() and build().
  std::mutex lock;
  std::map<std::string, MeshData, std::less<>> meshes;
};
// The local static is constructed on first use, so the registry is ready even if define() runs
// during another file's static initialisation.
Defined& defined() {
  static Defined d;
  return d;
}

} // namespace

void ProceduralMesh::define(const std::string& name, MeshData mesh) {
  Defined& d = defined();
  std::lock_guard lock(d.lock);
  d.meshes.try_emplace(name, std::move(mesh));
}

// Each name listed here needs its own branch in build(); without one, known() would accept the
// name and build() would still return the fallback box.
const std::vector<std::string>& ProceduralMesh::names() {
  static const std::vector<std::string> n{"box",         "bevelBox",   "cylinder",   "sphere",    "capsule",
                                          "cone",        "plane",      "quad",       "sphereLow", "capsuleLow",
                                          "cylinderLow", "sphereTiny", "capsuleTiny"};
  return n;
}

bool ProceduralMesh::known(std::string_view name) {
  for (auto& n : names())
    if (n == name) return true;
  Defined& d = defined();
  std::lock_guard lock(d.lock);
  return d.meshes.find(name) != d.meshes.end();
}

// The returned views refer to string literals, so they stay valid after the call. A name with no
// entry, including the Low names themselves, gives an empty view.
std::string_view ProceduralMesh::coarse(std::string_view name) {
  if (name == "bevelBox") return "box";
  if (name == "sphere") return "sphereLow";
  if (name == "capsule") return "capsuleLow";
  if (name == "cylinder") return "cylinderLow";
  return {};
}

// Positions must be exactly equal to be shared, unlike the rounding in finish(). The triangle
// count and order stay the same: a plain box goes from 24 vertices to 8 and keeps its 36 indices.
MeshData ProceduralMesh::welded(const MeshData& mesh) {
  MeshData out;
  std::map<std::array<float, 3>, uint16_t> index;
  out.indices.reserve(mesh.indices.size());
  for (uint16_t i : mesh.indices) {
    const Vec3& p = mesh.vertices[i].position;
    auto [it, added] = index.try_emplace({p.x, p.y, p.z}, static_cast<uint16_t>(out.vertices.size()));
    if (added) out.vertices.push_back({p, Vec3(0)});
    out.indices.push_back(it->second);
  }
  return out;
}

// Compares squared lengths and takes a single root at the end. A plain box gives about 1.414, the
// diagonal that splits each face, and an empty mesh gives 0.
float ProceduralMesh::longestEdge(const MeshData& mesh) {
  float longest2 = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const Vec3 d =
          mesh.vertices[mesh.indices[t + k]].position - mesh.vertices[mesh.indices[t + (k + 1) % 3]].position;
      longest2 = std::max(longest2, glm::dot(d, d));
    }
  return std::sqrt(longest2);
}

// The comparison is exact, so even a rounding difference between two corners gives false. A mesh
// without triangles gives true.
bool ProceduralMesh::flatFaces(const MeshData& mesh) {
  const auto same = [](const MeshVertex& a, const MeshVertex& b) {
    return a.normal == b.normal && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
  };
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    if (!same(a, mesh.vertices[mesh.indices[t + 1]]) || !same(a, mesh.vertices[mesh.indices[t + 2]])) return false;
  }
  return true;
}

// Takes both the full and the Low name, so the answer is the same whether or not coarse() was
// applied first.
std::string_view ProceduralMesh::tiny(std::string_view name) {
  if (name == "sphere" || name == "sphereLow") return "sphereTiny";
  if (name == "capsule" || name == "capsuleLow") return "capsuleTiny";
  return {};
}

// Nothing is cached here: a built-in mesh is generated again on each call, and a registered one is
// copied while the lock is held.
MeshData ProceduralMesh::build(std::string_view name) {
  if (name == "box") return box();
  if (name == "bevelBox") return bevelBox();
  if (name == "cylinder") return cylinder();
  if (name == "sphere") return sphere();
  if (name == "capsule") return capsule();
  if (name == "cone") return cone();
  if (name == "plane") return plane();
  if (name == "quad") return quad();
  if (name == "sphereLow") return sphere(6, 4);
  if (name == "capsuleLow") return capsule(6, 2);
  if (name == "cylinderLow") return cylinder(6);
  if (name == "sphereTiny") return sphere(4, 2);
  if (name == "capsuleTiny") return capsule(4, 1);
  {
    Defined& d = defined();
    std::lock_guard lock(d.lock);
    if (auto it = d.meshes.find(name); it != d.meshes.end()) return it->second;
  }
  // The registry lock was released at the end of the block above, so the two mutexes are never
  // held together. The set remembers each unknown name, which keeps a mesh requested repeatedly
  // from flooding the log.
  static std::mutex m;
  static std::set<std::string, std::less<>> warned;
  std::lock_guard lock(m);
  if (warned.insert(std::string(name)).second) log::warn("unknown mesh \"{}\", drawing a box instead", name);
  return box();
}

MeshData ProceduralMesh::box() { return bevelBox(0); }

MeshData ProceduralMesh::bevelBox(float bevel) {
  const float h = 0.5f;
  // The upper limit keeps i at 0.05 or more, so the flat faces never vanish. The default of 0.12
  // gives i = 0.38 and 12 face, 24 chamfer and 8 corner triangles, 44 in all.
  const float b = std::clamp(bevel, 0.0f, 0.45f);
  const float i = h - b; // where the flat faces end
  Builder out;
  // Six faces.
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      // The other two axes follow in cyclic order: for y (1), u is z (2) and v is x (0). flat()
      // corrects the winding, so both signs of s can use the same corner order.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vec3 p[4];
      const float uv[4][2] = {{-i, -i}, {i, -i}, {i, i}, {-i, i}};
      for (int k = 0; k < 4; ++k) {
        p[k][axis] = s * h;
        p[k][u] = uv[k][0];
        p[k][v] = uv[k][1];
      }
      out.flatQuad(p[0], p[1], p[2], p[3]);
    }
  if (b <= 0) return out.finish();
  // Twelve edge chamfers: between the faces of axes a and c, running along axis d.
  for (int d = 0; d < 3; ++d) {
    const int a = (d + 1) % 3, c = (d + 2) % 3;
    for (float sa : {-1.0f, 1.0f})
      for (float sc : {-1.0f, 1.0f}) {
        Vec3 p[4];
        // Goes out along d and back again, so the four corners run round the chamfer instead of
        // crossing over. The first two lie on the face of axis a, the last two on the face of axis
        // c.
        const float lo[4] = {-i, i, i, -i};
        for (int k = 0; k < 4; ++k) p[k][d] = lo[k];
        p[0][a] = p[1][a] = sa * h, p[0][c] = p[1][c] = sc * i;
        p[2][a] = p[3][a] = sa * i, p[2][c] = p[3][c] = sc * h;
        out.flatQuad(p[0], p[1], p[2], p[3]);
      }
  }
  // Eight corner triangles.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        out.flat(Vec3(sx * h, sy * i, sz * i), Vec3(sx * i, sy * h, sz * i), Vec3(sx * i, sy * i, sz * h));
  return out.finish();
}

MeshData ProceduralMesh::cylinder(int segments) {
  Builder out;
  const float r = 0.5f, h = 0.5f;
  for (int k = 0; k < segments; ++k) {
    // The last segment ends at 2 pi, not at 0; the rounding in finish() joins it to the first
    // without a seam.
    const float t0 = 2 * kPi * k / segments, t1 = 2 * kPi * (k + 1) / segments;
    const Vec3 n0 = ring(t0, 1, 0), n1 = ring(t1, 1, 0);
    const Vec3 a = ring(t0, r, -h), b = ring(t1, r, -h), c = ring(t1, r, h), d = ring(t0, r, h);
    out.smooth(a, b, c, n0, n1, n1);
    out.smooth(a, c, d, n0, n1, n0);
    // The caps are flat shaded, so the rim keeps separate vertices for side and cap and looks
    // sharp. Each segment adds four triangles, 40 for the default of 10.
    out.flat(Vec3(0, h, 0), d, c);
    out.flat(Vec3(0, -h, 0), a, b);
  }
  return out.finish();
}

MeshData ProceduralMesh::sphere(int segments, int rings) {
  Builder out;
  sphereBand(out, segments, rings, 0.5f, 0, -kPi / 2, kPi / 2);
  return out.finish();
}

MeshData ProceduralMesh::capsule(int segments, int rings) {
  // Two half spheres of radius 0.5 joined by a tube: 2 high, 1 across.
  Builder out;
  // The rings are counted per half sphere. At latitude 0 the normals are horizontal and equal the
  // tube's, so the joints merge and shade smoothly.
  sphereBand(out, segments, rings, 0.5f, 0.5f, 0, kPi / 2);
  sphereBand(out, segments, rings, 0.5f, -0.5f, -kPi / 2, 0);
  for (int k = 0; k < segments; ++k) {
    const float t0 = 2 * kPi * k / segments, t1 = 2 * kPi * (k + 1) / segments;
    const Vec3 n0 = ring(t0, 1, 0), n1 = ring(t1, 1, 0);
    const Vec3 a = ring(t0, 0.5f, -0.5f), b = ring(t1, 0.5f, -0.5f), c = ring(t1, 0.5f, 0.5f), d = ring(t0, 0.5f, 0.5f);
    out.smooth(a, b, c, n0, n1, n1);
    out.smooth(a, c, d, n0, n1, n0);
  }
  return out.finish();
}

MeshData ProceduralMesh::cone(int segments) {
  Builder out;
  const Vec3 tip(0, 0.5f, 0), base(0, -0.5f, 0);
  for (int k = 0; k < segments; ++k) {
    const float t0 = 2 * kPi * k / segments, t1 = 2 * kPi * (k + 1) / segments;
    const Vec3 a = ring(t0, 0.5f, -0.5f), b = ring(t1, 0.5f, -0.5f);
    // Flat shading gives each side its own normal at the tip, where no single normal would suit
    // them all.
    out.flat(tip, a, b);
    out.flat(base, a, b);
  }
  return out.finish();
}

MeshData ProceduralMesh::plane() {
  MeshData m;
  const Vec3 n(0, 1, 0);
  // The plane passes through the origin, so the centroid test in flat() could not tell its two
  // sides apart; normals and winding are set by hand.
  m.vertices = {{{-5, 0, -5}, n}, {{5, 0, -5}, n}, {{5, 0, 5}, n}, {{-5, 0, 5}, n}};
  // Counter-clockwise seen from above (+y).
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

MeshData ProceduralMesh::quad() {
  MeshData m;
  const Vec3 n(0, 0, -1);
  m.vertices = {{{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n}, {{-0.5f, 0.5f, 0}, n}};
  // Counter-clockwise seen from -z.
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

} // namespace dr
