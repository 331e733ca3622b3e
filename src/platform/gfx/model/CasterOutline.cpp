/*
 * Replaces the lit faces of a closed convex mesh by a flat-indexed fan over its silhouette. The
 * constructor pairs the edges and tests convexity once, and outline() then sorts the triangles by
 * side for each placement and links the edges between the two sides into a loop, which appendFan()
 * triangulates. The const calls share mutable scratch buffers, so one object must not be used from
 * two threads at once.
 */
#include "platform/gfx/model/CasterOutline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace dr {

namespace {
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
}

CasterOutline::CasterOutline(const MeshData& welded) : indices_(welded.indices), vertexCount_(welded.vertices.size()) {
  const size_t tris = indices_.size() / 3;
  // Fewer than four triangles cannot enclose a volume. Every early return here leaves usable_
  // false, which makes outline() refuse.
  if (tris < 4) return;
  // Pair each directed edge with its reverse; a closed, consistently wound mesh has every
  // directed edge once and its reverse once.
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> directed;
  for (size_t t = 0; t < tris; ++t)
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = indices_[3 * t + k], b = indices_[3 * t + (k + 1) % 3];
      // A directed edge seen twice means a third triangle on that edge or a neighbour wound the
      // other way.
      if (a == b || !directed.emplace(std::make_pair(a, b), static_cast<uint32_t>(t)).second) return;
    }
  for (const auto& [ab, t] : directed) {
    const auto back = directed.find({ab.second, ab.first});
    if (back == directed.end()) return; // an open edge
    // Both directions are in the map, so keeping only a < b stores the edge once.
    if (ab.first < ab.second) edges_.push_back({ab.first, ab.second, t, back->second});
  }
  // Convex: no corner lies in front of any triangle's plane (beyond a rounding slack scaled to
  // the mesh).
  float extent = 0;
  for (const MeshVertex& v : welded.vertices) extent = std::max(extent, glm::length(v.position));
  const float slack = 1e-4f * std::max(extent, 1e-3f);
  for (size_t t = 0; t < tris; ++t) {
    const Vec3& a = welded.vertices[indices_[3 * t]].position;
    // The cross product points outward only if the mesh is wound with outward faces; a mesh wound
    // inward fails the test below.
    const Vec3 n = glm::cross(welded.vertices[indices_[3 * t + 1]].position - a,
                              welded.vertices[indices_[3 * t + 2]].position - a);
    const float len = glm::length(n);
    if (len <= 0) continue; // a sliver adds no plane
    for (const MeshVertex& v : welded.vertices)
      if (glm::dot(n, v.position - a) / len > slack) return;
  }
  usable_ = true;
}

bool CasterOutline::outline(const std::vector<Vec3>& placed, size_t firstVertex, const Vec3& lightDir, bool mirrored,
                            std::vector<uint32_t>& loop) const {
  loop.clear();
  if (!usable_) return false;
  const size_t tris = indices_.size() / 3;
  toLight_.resize(tris);
  for (size_t t = 0; t < tris; ++t) {
    const Vec3& a = placed[firstVertex + indices_[3 * t]];
    const Vec3& b = placed[firstVertex + indices_[3 * t + 1]];
    const Vec3& c = placed[firstVertex + indices_[3 * t + 2]];
    const float facing = glm::dot(glm::cross(b - a, c - a), lightDir);
    // A face is toward the light when its normal opposes the light's travel. Mirroring reverses
    // the computed normal, so the answer is flipped.
    toLight_[t] = (facing < 0) != mirrored;
  }
  next_.assign(vertexCount_, kNone);
  size_t count = 0;
  uint32_t start = kNone;
  for (const Edge& e : edges_) {
    if (toLight_[e.ab] == toLight_[e.ba]) continue;
    // Wound as the triangle toward the light runs it.
    const uint32_t from = toLight_[e.ab] ? e.a : e.b, to = toLight_[e.ab] ? e.b : e.a;
    // next_ holds one successor per corner, so a second edge leaving the same corner cannot be
    // stored.
    if (next_[from] != kNone) return false; // the outline touches itself
    next_[from] = to;
    start = from;
    ++count;
  }
  if (count < 3) return false;
  uint32_t v = start;
  for (size_t i = 0; i < count; ++i) {
    loop.push_back(v);
    v = next_[v];
    if (v == kNone) break;
  }
  if (v != start || loop.size() != count) {
    loop.clear();
    return false;
  }
  return true;
}

bool CasterOutline::appendFan(const std::vector<Vec3>& placed, size_t firstVertex, const Vec3& lightDir, bool mirrored,
                              uint32_t base, std::vector<uint32_t>& triangles) const {
  if (!outline(placed, firstVertex, lightDir, mirrored, loop_)) return false;
  const size_t n = loop_.size();
  const auto depth = [&](size_t i) { return glm::dot(placed[firstVertex + loop_[i]], lightDir); };
  size_t apex = 0;
  // The smallest distance along the light's travel is the corner nearest the light.
  for (size_t i = 1; i < n; ++i)
    if (depth(i) < depth(apex)) apex = i;
  // n corners give n - 2 triangles: with n = 5 and apex 3, the loop positions are (3,4,0), (3,0,1)
  // and (3,1,2).
  for (size_t i = 1; i + 1 < n; ++i)
    triangles.insert(triangles.end(),
                     {base + loop_[apex], base + loop_[(apex + i) % n], base + loop_[(apex + i + 1) % n]});
  return true;
}

} // namespace dr
