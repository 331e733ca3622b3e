#pragma once
// Canvas: the root of a UI tree. A screen-overlay canvas covers the window and is laid out at a
// reference resolution scaled to the window ("scale with screen size": the factor blends the
// width and height ratios in log space by matchWidthOrHeight) and by the world's UI scale (the
// player's choice: a larger scale makes the canvas fewer units across, so anchored layouts keep
// to their edges while everything grows). Overlay canvases draw in
// sortingOrder (higher on top) after the 3D scene; within a canvas, later children draw on top.
//
// A world-space canvas (enemy health bars, floating texts) sits at its object's world position,
// is sized by its own RectTransform's sizeDelta in canvas units, and one canvas unit is one world
// unit times the object's scale. With faceCamera it turns to face the camera each frame.
//
// Hooks: awake (joins the world's CanvasRegistry). Read by UiLayout, the pointer system and the
// UI renderer.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/WorldSystem.hpp"

#include <glm/vec2.hpp>

#include <vector>

namespace dr {

class SceneObject;

enum class CanvasRenderMode { ScreenOverlay, WorldSpace };

class Canvas : public Component {
public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
  int sortingOrder = 0;                 // overlay canvases: higher draws on top and is hit first
  Vec2 referenceResolution{1920, 1080}; // canvas units the design was laid out in, > 0
  float matchWidthOrHeight = 0.5f;      // 0 follows the window width, 1 its height
  bool faceCamera = true;               // world space: turn to face the camera
  Ref<SceneObject> worldCamera;         // world space: the camera it faces (informative; the
                                        // renderer uses the camera it draws with)

  // Canvas units to screen pixels for a window of this size (overlay canvases), the UI scale
  // included.
  float scaleFactor(glm::ivec2 screen) const;
  // The canvas's size in canvas units for a window of this size (overlay canvases).
  Vec2 canvasSize(glm::ivec2 screen) const;

protected:
  void awake() override;

private:
  friend class CanvasRegistry;
  float uiScale_ = 1; // the registry's UI scale, given to each canvas as it joins and changes
};

// Every canvas that has woken, in the order they woke, so that laying out and drawing the UI
// visits a handful of canvases instead of every object of a crowded scene. Removed canvases drop
// out on their own.
class CanvasRegistry : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Canvases;
  static constexpr float kMinUiScale = 0.5f, kMaxUiScale = 2.0f;
  static CanvasRegistry& of(World& world);
  // The player's UI size on every overlay canvas, 1 as laid out; kept within the bounds above.
  void setUiScale(float scale);
  float uiScale() const { return uiScale_; }
  void add(Canvas& canvas);
  // The live canvases; forgets removed ones.
  const std::vector<Ref<Canvas>>& canvases();

private:
  std::vector<Ref<Canvas>> canvases_;
  float uiScale_ = 1;
};

} // namespace dr
