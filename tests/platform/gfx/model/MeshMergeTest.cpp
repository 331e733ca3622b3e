// Static batching: placed copies merged into one mesh (positions, normals, colours, winding,
// the 16-bit limit) and merged meshes registered by a name that follows their content.
#include "platform/gfx/model/MeshMerge.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace dr {
namespace {

// Every triangle's winding agrees with its vertices' normals (counter-clockwise from outside).
bool windsOutward(const MeshData& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) return false;
  }
  return true;
}

TEST(MeshMerge, placedCopiesMoveTurnAndTakeTheirTint) {
  const MeshData box = ProceduralMesh::box();
  MeshData merged;
  const Mat4 up = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
  const Mat4 flatWide = glm::scale(glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1)), Vec3(4, 1, 1));
  ASSERT_TRUE(appendPlaced(merged, box, up, {1, 0, 0, 1}));
  ASSERT_TRUE(appendPlaced(merged, box, flatWide, {0, 0.5f, 1, 1}));
  ASSERT_EQ(merged.vertices.size(), 2 * box.vertices.size());
  ASSERT_EQ(merged.indices.size(), 2 * box.indices.size());
  EXPECT_TRUE(windsOutward(merged));
  const size_t n = box.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(merged.vertices[i].position, box.vertices[i].position + Vec3(10, 0, 0));
    EXPECT_EQ(merged.vertices[i].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(merged.vertices[n + i].color, (Color{0, 0.5f, 1, 1}));
    // Normals stay unit length through the scale and turn with the rotation.
    EXPECT_NEAR(glm::length(merged.vertices[n + i].normal), 1.0f, 1e-5f);
  }
  // The second copy lies on its side: 1 high along x after the turn, 4 wide along y.
  float maxY = 0;
  for (size_t i = n; i < 2 * n; ++i) maxY = std::max(maxY, merged.vertices[i].position.y);
  EXPECT_NEAR(maxY, 2.0f, 1e-5f);
  // Indices of the second copy point at its own vertices.
  for (size_t k = box.indices.size(); k < merged.indices.size(); ++k) EXPECT_GE(merged.indices[k], n);
}

TEST(MeshMerge, aMirroringPlacementKeepsFacesOutward) {
  MeshData merged;
  ASSERT_TRUE(appendPlaced(merged, ProceduralMesh::cone(), glm::scale(Mat4(1.0f), Vec3(-1, 2, 1))));
  EXPECT_TRUE(windsOutward(merged));
}

TEST(MeshMerge, aCopyThatWouldOutgrowSixteenBitIndicesIsRefused) {
  const MeshData sphere = ProceduralMesh::sphere();
  MeshData merged;
  int copies = 0;
  while (appendPlaced(merged, sphere, Mat4(1.0f))) ++copies;
  EXPECT_EQ(copies, static_cast<int>(65536 / sphere.vertices.size()));
  const size_t verts = merged.vertices.size(), indices = merged.indices.size();
  EXPECT_FALSE(appendPlaced(merged, sphere, Mat4(1.0f)));
  EXPECT_EQ(merged.vertices.size(), verts);
  EXPECT_EQ(merged.indices.size(), indices);
}

TEST(MeshMerge, definedMeshesAreNamedByTheirContent) {
  MeshData a, b;
  appendPlaced(a, ProceduralMesh::box(), Mat4(1.0f), {0.2f, 0.4f, 0.6f, 1});
  appendPlaced(b, ProceduralMesh::box(), Mat4(1.0f), {0.2f, 0.4f, 0.7f, 1}); // only a colour differs
  const std::string nameA = defineMesh("test", a), nameB = defineMesh("test", b);
  EXPECT_EQ(defineMesh("test", a), nameA);
  EXPECT_NE(nameA, nameB);
  EXPECT_EQ(nameA.rfind("test#", 0), 0u);
  EXPECT_TRUE(ProceduralMesh::known(nameA));
  const MeshData back = ProceduralMesh::build(nameB);
  ASSERT_EQ(back.vertices.size(), b.vertices.size());
  EXPECT_EQ(back.vertices[0].color, (Color{0.2f, 0.4f, 0.7f, 1}));
  EXPECT_FALSE(ProceduralMesh::known("test#0000000000000000"));
}

} // namespace
} // namespace dr
