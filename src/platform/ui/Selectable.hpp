#pragma once
// Selectable: the look of a pressable element. Each frame it reads the PointerTarget on its own
// object (hovered or focused, pressed, interactable) and its `selected` flag, and eases each of its graphics
// to that state's colour and its object's scale to that state's size. It runs on real time, so
// buttons still answer while the game's time scale is 0 (a pause panel). It owns its graphics'
// colours and its object's local scale: the scale the object had when it woke is its rest scale.
//
// A Selectable in a TabGroup is one of the group's tabs; its "Select" operation, bound to the
// tab's click, makes it the group's one selected tab. Its "Disable" operation turns its target's
// interactable flag off (a button that is spent once pressed).
//
// Hooks: awake (takes the rest scale), onEnable (starts from appearScale and the state's colours),
// lateUpdate (after the frame's pointer step, so a press shows in the frame that saw it).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <vector>

namespace dr {

class Graphic;
class PointerTarget;
class TabGroup;

enum class SelectState { Normal, Hovered, Pressed, Selected, Disabled };

struct StateColors {
  Color normal{1, 1, 1, 1}, hovered{1, 1, 1, 1}, pressed{1, 1, 1, 1}, selected{1, 1, 1, 1}, disabled{1, 1, 1, 1};
  const Color& of(SelectState s) const;
};

struct TintedGraphic {
  Ref<Graphic> graphic;
  StateColors colors;
};

class Selectable : public Component {
public:
  Selectable();

  std::vector<TintedGraphic> graphics;
  float hoverScale = 1.04f; // x rest scale under the pointer, > 0
  float pressScale = 0.95f; // x rest scale while pressed, > 0
  float appearScale = 1;    // x rest scale the element starts from each time it is enabled, > 0
  float easing = 20;        // 1/s: each frame covers easing x (real) frame time of the way; <= 0 snaps
  bool selected = false;    // the selected look (tabs); kept by the TabGroup

  Selectable& addGraphic(Graphic& g, const StateColors& colors);

  // The state the look follows: disabled, then pressed, selected, hovered, normal.
  SelectState state() const;
  PointerTarget* target() const;
  void setInteractable(bool on);

protected:
  void awake() override;
  void onEnable() override;
  void lateUpdate() override;

private:
  friend class TabGroup;
  void apply(float t);
  Ref<TabGroup> group_;
  Vec3 restScale_{1, 1, 1};
  float scale_ = 1; // current factor on the rest scale
};

} // namespace dr
