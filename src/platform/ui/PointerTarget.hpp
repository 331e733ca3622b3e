#pragma once
// PointerTarget: makes a UI element a button. Click, pointer enter and pointer leave each call
// named operations (Component::callOp) on the bound components. The pointer system (UiSystem)
// finds the topmost element under the pointer that catches it (a raycast Graphic, or a
// PointerTarget itself); the event goes to the nearest enabled PointerTarget on that element or
// one of its ancestors. A click is a press and a release on the same target. A target that is
// not interactable still blocks the pointer but receives nothing. A target is pressed from the
// press that lands on it until the release, while the pointer stays over it.
//
// Hooks: awake (makes sure the world has a UiSystem). Driven by UiSystem each frame; bindings are
// made by the scene builder.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>
#include <vector>

namespace dr {

struct OpBinding {
  Ref<Component> target;
  std::string op;
};

class PointerTarget : public Component {
public:
  std::vector<OpBinding> onClick, onEnter, onLeave;
  bool interactable = true;
  bool focusable = true;   // false: a backdrop that takes clicks but is no control; never focused
  bool focusFirst = false; // where the keyboard/pad focus starts on this screen (UiSystem)

  PointerTarget& bindClick(Component& c, std::string op) { return bind(onClick, c, std::move(op)); }
  PointerTarget& bindEnter(Component& c, std::string op) { return bind(onEnter, c, std::move(op)); }
  PointerTarget& bindLeave(Component& c, std::string op) { return bind(onLeave, c, std::move(op)); }

  bool hovered() const { return hovered_; }
  // Held down on this target with the pointer still over it (the pressed look).
  bool pressed() const { return pressed_ && hovered_; }
  // Holds the keyboard/pad focus with its highlight shown (UiSystem).
  bool focused() const { return focused_; }

  // Calls every binding of the list whose component still exists (used by UiSystem).
  static void fire(const std::vector<OpBinding>& list);

protected:
  void awake() override;

private:
  friend class UiSystem;
  PointerTarget& bind(std::vector<OpBinding>& list, Component& c, std::string op) {
    list.push_back({Ref<Component>(c), std::move(op)});
    return *this;
  }
  bool hovered_ = false;
  bool pressed_ = false; // the pointer went down here and has not been released
  bool focused_ = false;
};

} // namespace dr
