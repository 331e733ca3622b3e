/*
 * Builds merged meshes and registers them by content. Calls to appendPlaced() grow one MeshData
 * part by part, and defineMesh() then takes it over, hashes it and registers it under the
 * resulting name.
 */
#include "platform/gfx/model/MeshMerge.hpp"

#include <glm/gtc/matrix_inverse.hpp>

#include <cstring>
#include <limits>

namespace dr {

bool appendPlaced(MeshData& into, const MeshData& part, const Mat4& model, const Color& tint) {
  const size_t base = into.vertices.size();
  // Indices reach 65535, so 65536 vertices fit: a base of 65000 accepts 536 more but not 537.
  // Testing before the first push leaves `into` untouched on failure.
  if (base + part.vertices.size() > std::numeric_limits<uint16_t>::max() + size_t{1}) return false;
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  for (const MeshVertex& v : part.vertices) {
    const Vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    const Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    // A normal that shrinks to nothing cannot be normalised, so the part's own is kept.
    into.vertices.push_back({Vec3(model * Vec4(v.position, 1)), len > 1e-12f ? n / len : v.normal, c});
  }
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const auto at = [&](size_t k) { return static_cast<uint16_t>(base + part.indices[t + k]); };
    into.indices.push_back(at(0));
    into.indices.push_back(mirrored ? at(2) : at(1));
    into.indices.push_back(mirrored ? at(1) : at(2));
  }
  return true;
}

std::string defineMesh(std::string_view prefix, MeshData mesh) {
  // 64-bit FNV-1a over the vertex and index bytes.
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const MeshVertex& v : mesh.vertices) {
    // Copying the fields into a plain array keeps any padding bytes in MeshVertex out of the hash.
    const float f[10] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                         v.normal.z,   v.color.r,    v.color.g,    v.color.b,  v.color.a};
    mix(f, sizeof f);
  }
  mix(mesh.indices.data(), mesh.indices.size() * sizeof(uint16_t));
  char hex[17];
  // Highest four bits first: i = 0 shifts by 60, i = 15 by 0.
  for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 15];
  hex[16] = 0;
  std::string name = std::string(prefix) + "#" + hex;
  ProceduralMesh::define(name, std::move(mesh));
  return name;
}

} // namespace dr
