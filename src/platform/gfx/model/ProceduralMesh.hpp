#pragma once
// The procedural meshes every renderer draws from, built by name once and shared. Each fits the
// unit cube centred on the origin (a 1 x 1 x 1 box, a sphere of diameter 1, a cylinder 1 high
// and 1 across, a capsule 2 high and 1 across, a cone with its base at y = -0.5 and tip at
// y = 0.5, a 10 x 10 plane in x-z facing up, a 1 x 1 quad in x-y facing -z), so an object's scale
// is its size. Triangles wind counter-clockwise seen from outside, normals point outward.
//
// The counts are kept low on purpose: a character of several parts stays near 100 triangles.
#include "platform/core/Math.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Color color{1, 1, 1, 1}; // multiplies the instance's colour: merged meshes carry their parts' colours here
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices; // triangles
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

class ProceduralMesh {
public:
  // The names of the built-in meshes.
  static const std::vector<std::string>& names();
  // Registers a mesh built at run time (see MeshMerge's defineMesh) under `name`, which build()
  // and known() then know; a name defined again keeps its first mesh.
  static void define(const std::string& name, MeshData mesh);
  // A built-in or defined mesh.
  static bool known(std::string_view name);
  // The cheaper stand-in drawn for a mesh far from the camera and in the shadow pass, or empty
  // when the mesh is already as cheap as it gets.
  static std::string_view coarse(std::string_view name);
  // The stand-in for a mesh only a few pixels across (a handful of triangles), or empty.
  static std::string_view tiny(std::string_view name);
  // The same triangles with corners at one position shared and normals dropped: for passes
  // that only need depth, where every vertex the software rasteriser shades costs time.
  static MeshData welded(const MeshData& mesh);
  // The longest edge of any triangle of the mesh.
  static float longestEdge(const MeshData& mesh);
  // True when every triangle's corners share one normal and one colour, so that whatever is
  // lit per vertex is the same all over each triangle.
  static bool flatFaces(const MeshData& mesh);
  // The mesh of that name; an unknown name logs one warning and gives the box.
  static MeshData build(std::string_view name);

  static MeshData box();
  static MeshData bevelBox(float bevel = 0.12f);
  static MeshData cylinder(int segments = 10);
  static MeshData sphere(int segments = 8, int rings = 5);
  static MeshData capsule(int segments = 8, int rings = 2);
  static MeshData cone(int segments = 10);
  static MeshData plane();
  static MeshData quad();
};

} // namespace dr
