#pragma once
// The controls panel: a dark backdrop and a window with one row per action (its caption and its
// two key buttons, "BindMoveUp1" and "BindMoveUp2"), a line on the gamepad's buttons, and
// RESET DEFAULTS ("ResetBindings") and BACK ("ControlsBack") at the bottom. Opened over the
// options panel by its CONTROLS button.
namespace dr {
class SceneObject;
class World;
} // namespace dr
class Controls;

namespace scenes {

// Builds the panel, closed, under `parent` (a canvas, or an element that covers the screen).
// The caller binds what opens it (Controls::ControlsBtnClick).
Controls& buildControlsPanel(dr::World& world, dr::SceneObject& parent);

} // namespace scenes
