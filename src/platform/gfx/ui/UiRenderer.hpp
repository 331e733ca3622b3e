#pragma once
// UiRenderer: draws the UI (overlay and world-space canvases, widgets, immediate-mode labels)
// with OpenGL 3.3 core after the 3D pass. It owns the atlas textures, one shader and one
// streaming vertex buffer; a full HUD is a handful of draw calls (one per space change).
//
// Its owner (the desktop front end) makes it once the GL context is current, calls draw() once
// per frame and releases it before the context goes away.
// Built as the library dr_gfx_ui (src/platform/gfx/ui/CMakeLists.txt).
#include "platform/core/Math.hpp"

#include <memory>

namespace dr {

class World;
class UiDrawList;

struct UiViewport {
  int width = 0, height = 0; // drawable size in pixels
  Mat4 view{1.0f};           // main camera, for world-space canvases
  Mat4 projection{1.0f};
  bool hasCamera = false; // false: world-space canvases are skipped
};

class UiRenderer {
public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(World& world, const UiViewport& viewport);
  // Draw calls issued by the last draw (for tests and the profiler).
  int lastDrawCalls() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace dr
