#pragma once
// UiSystem: runs the pointer over the screen-overlay canvases each frame (enter, leave, click on
// PointerTargets, from the world's injected Input) and collects immediate-mode labels.
// Reached with world.systemOrAdd<UiSystem>(). The pointer is handled at the animation step of
// the frame, so operations bound to buttons run after the frame ticks of the frame that saw the
// press or release.
#include "platform/core/Handle.hpp"
#include "platform/core/WorldSystem.hpp"
#include "platform/ui/ImmediateGui.hpp"
#include "platform/ui/PointerTarget.hpp"

#include <glm/vec2.hpp>
#include <vector>

namespace dr {

class Component;
class SceneObject;

struct UiHit {
  SceneObject* element = nullptr;  // topmost element that catches the pointer (null: none)
  PointerTarget* target = nullptr; // where its events go (null: it only blocks)
};

class UiSystem : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Ui;
  // Touch screens have no hover: with touchMode the pointer reaches the UI only while it is held
  // (and on the frame it lifts), so a finger enters a button on touch and leaves it on release.
  bool touchMode = false;

  void animate(World& world) override;

  // The topmost pointer-catching element under a screen point (pixels, origin bottom-left),
  // with the layout brought up to date for the world's screen size.
  static UiHit hitTest(World& world, glm::vec2 screenPoint);
  // Whether the pointer is over an element that catches it (the game's steering ignores the
  // pointer then). Evaluated now, so it is right during frame ticks too.
  static bool isPointerOverUi(World& world);

  PointerTarget* hovered() const { return hovered_.get(); }
  // Forgets the press, so its release clicks nothing (a drag that scrolls a list).
  void cancelPress();

  // Immediate-mode labels.
  void addLabel(long long frame, GuiLabel label);
  // The labels asked for during `frame` (what the renderer draws for it).
  const std::vector<GuiLabel>& labels(long long frame) const;

private:
  Ref<PointerTarget> hovered_;
  Ref<PointerTarget> pressed_;
  long long labelFrame_ = -1;
  std::vector<GuiLabel> labels_;
  std::vector<GuiLabel> none_;
};

} // namespace dr
