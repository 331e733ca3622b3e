/*
 * Flattens a Detour mesh into index arrays for path searches. The build numbers all polygons first
 * and collects edges second, so that a link to a later polygon already resolves through indexOf.
 * The graph keeps only a pointer to the mesh, so the mesh must stay alive while references are
 * looked up.
 */
#include "platform/nav/NavGraph.hpp"

#include <DetourNavMesh.h>

#include <type_traits>

namespace dr {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must be Detour's polygon reference type");

void NavGraph::clear() {
  mesh_ = nullptr;
  tileBase_.clear();
  refs_.clear();
  first_.clear();
  edges_.clear();
}

void NavGraph::build(const dtNavMesh& mesh) {
  clear();
  mesh_ = &mesh;
  const int maxTiles = mesh.getMaxTiles();
  tileBase_.assign(static_cast<size_t>(maxTiles), -1);
  for (int t = 0; t < maxTiles; ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    tileBase_[static_cast<size_t>(t)] = static_cast<int>(refs_.size());
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) refs_.push_back(base | static_cast<dtPolyRef>(i));
  }
  first_.reserve(refs_.size() + 1);
  for (dtPolyRef ref : refs_) {
    first_.push_back(static_cast<int>(edges_.size()));
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    // first_ already has this polygon's entry, so an off-mesh connection just gets an empty edge
    // range.
    if (poly->getType() != DT_POLYTYPE_GROUND) continue;
    for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
      const dtLink& link = tile->links[k];
      const int to = indexOf(link.ref);
      if (to < 0) continue;
      // Edge i runs from vertex i to the next one; the modulo joins the last vertex back to vertex
      // 0.
      const float* a = &tile->verts[poly->verts[link.edge] * 3];
      const float* b = &tile->verts[poly->verts[(link.edge + 1) % poly->vertCount] * 3];
      edges_.push_back({to, Vec3((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f)});
    }
  }
  // Closing entry, so that edgesEnd also works for the last polygon.
  first_.push_back(static_cast<int>(edges_.size()));
}

int NavGraph::indexOf(dtPolyRef ref) const {
  if (!mesh_ || !ref) return -1;
  unsigned int salt = 0, tile = 0, poly = 0;
  mesh_->decodePolyId(ref, salt, tile, poly);
  if (tile >= tileBase_.size() || tileBase_[tile] < 0) return -1;
  const int index = tileBase_[tile] + static_cast<int>(poly);
  // Comparing the whole reference rejects a stale salt and a polygon number that runs into the
  // next tile's range.
  if (index >= size() || refs_[static_cast<size_t>(index)] != ref) return -1;
  return index;
}

} // namespace dr
