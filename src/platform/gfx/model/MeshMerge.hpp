#pragma once
// Static batching: many placed copies of procedural meshes merged into one mesh, so a scene's
// decoration draws in a few calls instead of one instance each, and registered under a name that
// MeshRenderer draws like any procedural mesh.
#include "platform/gfx/model/ProceduralMesh.hpp"

#include <string>
#include <string_view>

namespace dr {

// Appends `part` placed by `model` and tinted by `tint`: positions moved, normals turned by the
// inverse transpose and renormalised, vertex colours multiplied by the tint, and the winding
// reversed when `model` mirrors, so faces stay outward. Appends nothing and returns false when
// the merged mesh would outgrow 16-bit indices.
bool appendPlaced(MeshData& into, const MeshData& part, const Mat4& model, const Color& tint = {1, 1, 1, 1});

// Registers `mesh` for ProceduralMesh::build and returns the name to draw it by: `prefix`, '#'
// and a hash of the content, so the same content always gets the same name and a renderer's
// cached copy of a name never goes stale. Safe to call from several threads.
std::string defineMesh(std::string_view prefix, MeshData mesh);

} // namespace dr
