// The depth pass's fan over a convex caster's outline: it must cover exactly what the caster's
// faces toward the light cover, wound as they are, lying inside the caster; and meshes it would
// get wrong (open, concave) must have none.
#include "platform/gfx/model/CasterOutline.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace dr {
namespace {

struct Placed {
  MeshData mesh;
  std::vector<Vec3> verts;
  bool mirrored = false;
};

Placed place(const MeshData& welded, const Mat4& model) {
  Placed p{welded, {}, glm::determinant(glm::mat3(model)) < 0};
  for (const MeshVertex& v : welded.vertices) p.verts.push_back(Vec3(model * Vec4(v.position, 1)));
  return p;
}

// Twice the signed area of triangle a, b, c seen along `dir` (positive: counter-clockwise when
// looking along dir's reverse, as the light's view shows it).
float signedArea2(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& dir) {
  return -glm::dot(glm::cross(b - a, c - a), dir);
}

// What the depth pass draws without an outline: the faces toward the light, by its own rule.
float facesArea(const Placed& p, const Vec3& dir) {
  float area = 0;
  const auto& idx = p.mesh.indices;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const float s = signedArea2(p.verts[idx[t]], p.verts[idx[t + 1]], p.verts[idx[t + 2]], dir);
    if ((s > 0) != p.mirrored) area += s;
  }
  return area;
}

MeshData twoBoxes() {
  MeshData a = ProceduralMesh::box(), b = ProceduralMesh::box();
  const auto base = static_cast<uint16_t>(a.vertices.size());
  for (MeshVertex v : b.vertices) {
    v.position += Vec3(0.7f, 0.4f, 0);
    a.vertices.push_back(v);
  }
  for (uint16_t i : b.indices) a.indices.push_back(static_cast<uint16_t>(base + i));
  return ProceduralMesh::welded(a);
}

TEST(CasterOutline, OnlyClosedConvexMeshesHaveOne) {
  struct Case {
    std::string name;
    bool usable;
  };
  // clang-format off
  const Case cases[] = {
      {"box", true}, {"bevelBox", true}, {"cylinder", true}, {"cylinderLow", true}, {"sphereLow", true},
      {"capsuleLow", true},
      {"plane", false}, {"quad", false}, // open: nothing behind them to lie inside
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(CasterOutline(ProceduralMesh::welded(ProceduralMesh::build(c.name))).usable(), c.usable) << c.name;
  EXPECT_FALSE(CasterOutline(twoBoxes()).usable()) << "two overlapping boxes are closed but not convex";
  EXPECT_FALSE(CasterOutline(ProceduralMesh::box()).usable()) << "unwelded corners leave every edge open";
}

TEST(CasterOutline, FanCoversWhatTheFacesTowardTheLightCover) {
  const Vec3 lights[] = {glm::normalize(Vec3(0.47f, -0.82f, 0.33f)), glm::normalize(Vec3(-0.2f, -1, 0.05f)),
                         glm::normalize(Vec3(1, -0.3f, -0.6f))};
  const Mat4 placements[] = {
      glm::translate(Mat4(1), Vec3(3, 1, -2)) * glm::rotate(Mat4(1), 0.7f, glm::normalize(Vec3(0.3f, 1, 0.2f))) *
          glm::scale(Mat4(1), Vec3(0.8f, 1.6f, 0.45f)),
      glm::rotate(Mat4(1), 2.1f, Vec3(0, 1, 0)) * glm::scale(Mat4(1), Vec3(-1, 1, 1)), // mirrored
  };
  for (const char* name : {"box", "bevelBox", "cylinder", "sphereLow", "capsuleLow"}) {
    const MeshData welded = ProceduralMesh::welded(ProceduralMesh::build(name));
    const CasterOutline outline(welded);
    ASSERT_TRUE(outline.usable()) << name;
    for (const Mat4& model : placements)
      for (const Vec3& light : lights) {
        const Placed p = place(welded, model);
        std::vector<uint32_t> tris;
        ASSERT_TRUE(outline.appendFan(p.verts, 0, light, p.mirrored, 0, tris)) << name;
        float fan = 0;
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
          const Vec3 &a = p.verts[tris[i]], &b = p.verts[tris[i + 1]], &c = p.verts[tris[i + 2]];
          const float s = signedArea2(a, b, c, light);
          EXPECT_EQ(s > 0, !p.mirrored) << name << ": a fan triangle wound against the faces";
          fan += s;
          // Inside the caster: the triangle's centre is behind every face's plane.
          const Vec3 centre = (a + b + c) / 3.0f;
          const auto& idx = welded.indices;
          for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            Vec3 n = glm::cross(p.verts[idx[t + 1]] - p.verts[idx[t]], p.verts[idx[t + 2]] - p.verts[idx[t]]);
            if (p.mirrored) n = -n;
            if (glm::length(n) > 1e-6f) {
              EXPECT_LE(glm::dot(glm::normalize(n), centre - p.verts[idx[t]]), 1e-4f) << name;
            }
          }
        }
        const float faces = facesArea(p, light);
        EXPECT_NEAR(fan, faces, 1e-4f * std::abs(faces)) << name;
        EXPECT_LT(tris.size() / 3, static_cast<size_t>(welded.triangleCount() / 2)) << name << ": no fewer triangles";
      }
  }
}

TEST(CasterOutline, BoxOutlineFollowsTheLight) {
  const MeshData welded = ProceduralMesh::welded(ProceduralMesh::box());
  const CasterOutline outline(welded);
  const Placed p = place(welded, Mat4(1));
  std::vector<uint32_t> loop;
  // Straight down only the top shows, its sides exactly edge-on; slanted, three faces do.
  ASSERT_TRUE(outline.outline(p.verts, 0, Vec3(0, -1, 0), false, loop));
  EXPECT_EQ(loop.size(), 4u);
  ASSERT_TRUE(outline.outline(p.verts, 0, glm::normalize(Vec3(1, -1.3f, 0.6f)), false, loop));
  EXPECT_EQ(loop.size(), 6u);
  // The corners are read from where the caller placed this instance among others, and the fan
  // is numbered from where the caller wants it; it starts from the corner nearest the light.
  std::vector<Vec3> batch(5, Vec3(99));
  batch.insert(batch.end(), p.verts.begin(), p.verts.end());
  std::vector<uint32_t> offset;
  ASSERT_TRUE(outline.outline(batch, 5, glm::normalize(Vec3(1, -1.3f, 0.6f)), false, offset));
  EXPECT_EQ(offset, loop);
  std::vector<uint32_t> tris{7, 7, 7};
  ASSERT_TRUE(outline.appendFan(batch, 5, glm::normalize(Vec3(1, -1.3f, 0.6f)), false, 100, tris));
  ASSERT_EQ(tris.size(), 3u + 4 * 3);
  float nearest = 1e9f;
  for (uint32_t v : loop) nearest = std::min(nearest, glm::dot(p.verts[v], glm::normalize(Vec3(1, -1.3f, 0.6f))));
  for (size_t i = 3; i < tris.size(); i += 3) {
    ASSERT_GE(tris[i], 100u);
    EXPECT_EQ(glm::dot(p.verts[tris[i] - 100], glm::normalize(Vec3(1, -1.3f, 0.6f))), nearest);
  }
}

} // namespace
} // namespace dr
