#pragma once
// UiDrawBuilder: turns the world's UI into a UiDrawList, headless: images (plain, sliced,
// filled), texts with their colour runs and outlines, widgets from their evaluated parts,
// world-space canvases placed with the camera, the focus rim round the focused element (UiSystem)
// and the frame's immediate-mode labels on top.
#include "platform/core/Math.hpp"
#include "platform/ui/TextLayoutCache.hpp"
#include "platform/ui/UiDrawList.hpp"

#include <glm/vec2.hpp>

namespace dr {

class GlyphAtlas;
class PictureAtlas;
class World;

struct UiFrame {
  glm::ivec2 screen{1920, 1080}; // drawable pixels
  Mat4 view{1.0f};               // world canvases: the camera's view matrix (world to eye);
                                 // canvases that face the camera take its right and up axes
  bool hasCamera = false;        // without a camera world canvases are not drawn
};

class UiDrawBuilder {
public:
  UiDrawBuilder(const GlyphAtlas& glyphs, const PictureAtlas& pictures) : glyphs_(glyphs), pictures_(pictures) {}
  // Lays the UI out for the frame and fills `out` (cleared first).
  void build(World& world, const UiFrame& frame, UiDrawList& out) const;

private:
  const GlyphAtlas& glyphs_;
  const PictureAtlas& pictures_;
  mutable TextLayoutCache texts_; // the texts' layouts from the last build
};

} // namespace dr
