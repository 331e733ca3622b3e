#pragma once
// RenderSettings: the render settings asset, one per world (world.systemOrAdd<RenderSettings>()).
// It lives across scene loads. The options panel sets the quality; scenes set the ambient light
// and fog. The front end reads it every frame, so a change takes effect on the next frame.
#include "platform/core/Math.hpp"
#include "platform/core/WorldSystem.hpp"

namespace dr {

class World;

class RenderSettings : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::RenderSettings;
  static RenderSettings& of(World& world);

  // Quality.
  // Fraction of the window's pixels the scene is drawn at, then scaled up; kept in [0.25, 2].
  float renderScale() const { return renderScale_; }
  void setRenderScale(float s);
  // Multisample count: 1 (off), 2 or 4; other values go to the nearest of those. The drawing
  // target takes the largest count the driver has that is not above this one.
  int msaaSamples() const { return msaaSamples_; }
  void setMsaaSamples(int n);
  // Shadow map size in texels, 0 for no shadows; kept to 0 or a power of two in [256, 4096].
  int shadowResolution() const { return shadowResolution_; }
  void setShadowResolution(int texels);
  // While frames run over their budget, the front end may draw the scene below renderScale
  // (AdaptiveScale), when it was opened to (FrontEndConfig::adaptiveResolution).
  bool adaptiveScale = true;
  // The game's three quality levels: 1 low (scale 0.55, no MSAA, no shadows), 2 normal (0.83,
  // 2 samples, 1024 shadows), 3 high (1, 4 samples, 2048 shadows, the scale held fixed); each
  // also sets decorationDetail to the level. Other levels change nothing and return false.
  bool applyQualityLevel(int level);
  // How much optional decoration scenes draw: 1 the least, 3 all of it.
  int decorationDetail = 2;

  // Level of detail: meshes with a coarse stand-in (ProceduralMesh::coarse) use it beyond this
  // many units from the camera, or when their bounding sphere's radius covers fewer than
  // lodPixels pixels of the drawn picture (the finer mesh's bevels and curves would not show);
  // the shadow pass always does. Below lodTinyPixels, meshes with a tiny stand-in
  // (ProceduralMesh::tiny: bullets, sparks) use that.
  float lodDistance = 26;
  float lodPixels = 24;
  float lodTinyPixels = 8;
  // Shadows are drawn within this many units of the point the camera looks at, > 0.
  float shadowDistance = 20;

  // Environment.
  Color ambientLight{0.42f, 0.45f, 0.52f, 1}; // added to every lit surface
  bool fog = true;
  Color fogColor{0.35f, 0.42f, 0.5f, 1};
  float fogStartDistance = 25; // units from the camera
  float fogEndDistance = 70;

private:
  float renderScale_ = 0.83f;
  int msaaSamples_ = 2;
  int shadowResolution_ = 1024;
};

} // namespace dr
