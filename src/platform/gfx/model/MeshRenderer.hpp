#pragma once
// MeshRenderer: draws one procedural mesh ("box", "bevelBox", "cylinder", "sphere", "capsule",
// "cone", "plane", "quad"; see ProceduralMesh) at its object's transform with a material.
//
// Hooks: none; the renderer reads every active, enabled MeshRenderer each frame. When an
// ancestor carries an Animator, the part whose object name matches a pose entry is drawn with
// that entry's offset and rotation added to its local placement.
//
// Materials: `sharedMaterial` may be shared by many renderers (set it in templates). material()
// gives this renderer its own copy on first use, so changing it touches only this renderer.
#include "platform/core/Component.hpp"
#include "platform/gfx/model/Material.hpp"

#include <memory>
#include <string>

namespace dr {

class MeshRenderer : public Component {
public:
  MeshRenderer() = default;
  MeshRenderer(std::string meshName, std::shared_ptr<Material> material)
      : mesh(std::move(meshName)), sharedMaterial(std::move(material)) {}
  MeshRenderer(std::string meshName, Color color);

  std::string mesh = "box";
  std::shared_ptr<Material> sharedMaterial; // null draws white
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material: copied from the shared one on first call (a new white one when
  // there is none) and kept as the shared material from then on.
  Material& material();
  bool hasOwnMaterial() const { return own_; }
  // The material to draw with (never null after the first call to material()).
  const Material* drawMaterial() const { return sharedMaterial.get(); }

private:
  bool own_ = false;
};

} // namespace dr
