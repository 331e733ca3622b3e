/*
 * Starts a renderer with a fresh material, or swaps its shared one for a private copy; own_ makes
 * that swap happen once.
 */
#include "platform/gfx/model/MeshRenderer.hpp"

namespace dr {

MeshRenderer::MeshRenderer(std::string meshName, Color color)
    : mesh(std::move(meshName)), sharedMaterial(std::make_shared<Material>(color)) {}

Material& MeshRenderer::material() {
  if (!own_) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    own_ = true;
  }
  return *sharedMaterial;
}

} // namespace dr
