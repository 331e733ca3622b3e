#pragma once
// UiSystem: runs the pointer over the screen-overlay canvases each frame (enter, leave, click on
// PointerTargets, from the world's injected Input), keeps the keyboard/pad focus and collects
// immediate-mode labels. Reached with world.systemOrAdd<UiSystem>(). The pointer and the queued
// navigation commands are handled at the animation step of the frame, so operations bound to
// buttons run after the frame ticks of the frame that saw the press, the release or the command.
//
// The focus: one element that a Confirm presses, among the focusable ones: pressable (an
// enabled, interactable, focusable PointerTarget), shown, its centre on the screen, and the
// element a click at that centre reaches (so while a panel is up, only the panel's elements).
// The rows of a scrolled list that its mask hides count too, while the list is on top; stepping
// onto one scrolls it into view. The focus starts unset; the first command only sets it
// (UiFocus::start) and shows the highlight. A focused element that is hidden, removed or covered
// loses the focus. Moving the pointer hides the highlight (and the next command only shows it
// again), so mouse users never see it. Back is not handled here: the screens' own Escape path
// takes it.
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/WorldSystem.hpp"
#include "platform/input/NavCommand.hpp"
#include "platform/ui/ImmediateGui.hpp"
#include "platform/ui/PointerTarget.hpp"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace dr {

class Component;
class SceneObject;

struct UiHit {
  SceneObject* element = nullptr;  // topmost element that catches the pointer (null: none)
  PointerTarget* target = nullptr; // where its events go (null: it only blocks)
};

// How the focused element is marked: a soft rim round its rect, drawn in the UI pass.
struct FocusLook {
  Color color{1, 0.78f, 0.2f, 1}; // gold, as the upgrade cards' hover
  float margin = 14;              // canvas units the rim stands out from the element's rect, >= 0
  float period = 1.2f;            // seconds of one breath of the rim, > 0
  float breath = 0.35f;           // share of the rim's alpha the breath takes at its low, 0..1
};

class UiSystem : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Ui;
  // Touch screens have no hover: with touchMode the pointer reaches the UI only while it is held
  // (and on the frame it lifts), so a finger enters a button on touch and leaves it on release.
  bool touchMode = false;

  FocusLook focusLook;

  using WorldSystem::navigate;
  void animate(World& world) override;
  void afterSceneLoad(World& world) override;

  // The topmost pointer-catching element under a screen point (pixels, origin bottom-left),
  // with the layout brought up to date for the world's screen size.
  static UiHit hitTest(World& world, glm::vec2 screenPoint);
  // Whether the pointer is over an element that catches it (the game's steering ignores the
  // pointer then). Evaluated now, so it is right during frame ticks too.
  static bool isPointerOverUi(World& world);

  PointerTarget* hovered() const { return hovered_.get(); }
  // Forgets the press, so its release clicks nothing (a drag that scrolls a list).
  void cancelPress();

  // Queues a navigation command for this frame's UI step: moves the focus (UiFocus), or presses
  // the focused element through the same click path as the pointer (Confirm). Back does nothing.
  void navigate(NavCommand command);
  PointerTarget* focused() const { return focused_.get(); }
  // The highlight is drawn: an element holds the focus and the pointer has not moved since.
  bool focusShown() const { return focusShown_ && focused_.get() != nullptr; }

  // Immediate-mode labels.
  void addLabel(long long frame, GuiLabel label);
  // The labels asked for during `frame` (what the renderer draws for it).
  const std::vector<GuiLabel>& labels(long long frame) const;

private:
  void handleFocus(World& world);
  void runCommand(World& world, NavCommand command);
  void setFocus(PointerTarget* target);
  void dropFocus();
  // A shown focus plays the element's hover (its enter operations) as the pointer would, and its
  // leave operations when the focus moves on or hides; never twice while the pointer is on it.
  void enterFocus();
  void leaveFocus();
  void click(PointerTarget& target);

  Ref<PointerTarget> hovered_;
  Ref<PointerTarget> pressed_;
  Ref<PointerTarget> focused_;
  bool focusShown_ = false;
  bool focusEntered_ = false;            // the focused element's enter operations ran for the focus
  bool hadFocus_ = false;                // focused_ was set (a null one was removed since)
  Vec2 focusCentre_{0, 0};               // the focused element's centre at the last UI step
  std::optional<Vec2> lostAt_;           // where a focus that was hidden or covered last stood
  std::vector<NavCommand> commands_;     // queued for the next UI step
  std::optional<glm::vec2> lastPointer_; // the pointer's position at the last UI step
  long long labelFrame_ = -1;
  std::vector<GuiLabel> labels_;
  std::vector<GuiLabel> none_;
};

} // namespace dr
