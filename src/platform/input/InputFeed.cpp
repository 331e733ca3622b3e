/*
 * Applies device events to an Input while keeping its own record of which buttons, keys, fingers
 * and pads are active. The small methods each build an InputEvent and pass it to apply, so live
 * and scripted events take one path. Events that apply returns early on are not handed to onEvent;
 * the rest are, after taking effect. The record is what lets releaseAll make up a matching release
 * for everything held.
 */
#include "platform/input/InputFeed.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"

#include <vector>

namespace dr {

void InputFeed::apply(const InputEvent& e, Input& input) {
  switch (e.kind) {
  case InputEventKind::Pointer:
    // Kept in window pixels and converted at each use, so a button event, which brings no
    // position, lands where the mouse last was.
    pointer_ = e.at.value_or(pointer_);
    input.pointerMove(screen.toDrawable(pointer_));
    break;
  case InputEventKind::Button: {
    const bool down = e.down.value_or(false);
    const glm::vec2 at = screen.toDrawable(pointer_);
    if (e.button == MouseButton::Left) {
      left_ = down;
      down ? input.pointerPress(at) : input.pointerRelease(at);
      if (mouseIsTouch) touchCount(input);
    } else {
      right_ = down;
      down ? input.rightPress() : input.rightRelease();
    }
    break;
  }
  case InputEventKind::Key: {
    const std::string name = KeyNames::inputName(e.name);
    if (name.empty()) return;
    if (e.down.value_or(false)) {
      // Keeps the name as it was fed, so releaseAll can send the release under that same name.
      keys_[name] = e.name;
      input.keyPress(name);
    } else {
      keys_.erase(name);
      input.keyRelease(name);
    }
    break;
  }
  case InputEventKind::Touch: {
    const auto it = fingers_.find(e.touch);
    const bool touching = it != fingers_.end();
    // A lift may come without a position; the finger's last known place is used then.
    const glm::dvec2 at = e.at.value_or(touching ? it->second : glm::dvec2(0));
    if (!e.down.has_value() || (*e.down && touching)) { // a move (a second "down" moves too)
      if (!touching) return;
      it->second = at;
      if (primary_ == e.touch) input.pointerMove(screen.toDrawable(at));
    } else if (*e.down) {
      fingers_[e.touch] = at;
      // Only a finger that lands while there is no primary takes the pointer. If fingers 1 and 2
      // are down and 1 lifts, the pointer is released and 2 still counts as a touch but does not
      // steer; a later finger 3 becomes primary.
      if (!primary_) {
        primary_ = e.touch;
        input.pointerPress(screen.toDrawable(at));
      }
    } else {
      if (!touching) return;
      fingers_.erase(it);
      if (primary_ == e.touch) {
        primary_.reset();
        input.pointerRelease(screen.toDrawable(at));
      }
    }
    touchCount(input);
    break;
  }
  case InputEventKind::Pad: {
    const bool in = e.down.value_or(false);
    // Plugging in a known pad or unplugging an absent one changes nothing, so it is dropped and
    // not recorded.
    if (in == (pads_.count(e.pad) != 0)) return;
    if (in)
      pads_[e.pad];
    else
      pads_.erase(e.pad);
    input.padConnect(static_cast<int>(e.pad), in);
    break;
  }
  case InputEventKind::PadButton: {
    const auto b = padButtonNamed(e.name);
    const auto it = pads_.find(e.pad);
    if (!b || it == pads_.end()) return;
    if (e.down.value_or(false)) {
      it->second.buttons.insert(*b);
      input.padPress(static_cast<int>(e.pad), *b);
    } else {
      // A release of a button this pad does not hold is dropped.
      if (!it->second.buttons.erase(*b)) return;
      input.padRelease(static_cast<int>(e.pad), *b);
    }
    break;
  }
  case InputEventKind::PadAxis: {
    const auto a = padAxisNamed(e.name);
    const auto it = pads_.find(e.pad);
    if (!a || it == pads_.end()) return;
    // Only axes away from 0 are kept, as these are the ones releaseAll has to centre.
    if (e.value == 0)
      it->second.axes.erase(*a);
    else
      it->second.axes[*a] = e.value;
    input.padMove(static_cast<int>(e.pad), *a, static_cast<float>(e.value));
    break;
  }
  case InputEventKind::Press:
    return; // resolved against the UI before it gets here
  // The releases pass through apply one by one, so onEvent sees them before the focus event
  // itself. A missing `down` counts as gaining focus.
  case InputEventKind::Focus:
    // A window without the focus hears no keys or buttons: whatever was held goes up first.
    if (!e.down.value_or(true)) releaseAll(input);
    break;
  }
  if (onEvent) onEvent(e);
}

void InputFeed::touchCount(Input& input) const {
  input.setTouchCount(static_cast<int>(fingers_.size()) + (mouseIsTouch && left_ ? 1 : 0));
}

void InputFeed::pointer(Input& input, glm::dvec2 at) {
  InputEvent e;
  e.kind = InputEventKind::Pointer;
  e.at = at;
  apply(e, input);
}

void InputFeed::button(Input& input, MouseButton b, bool down) {
  InputEvent e;
  e.kind = InputEventKind::Button;
  e.button = b;
  e.down = down;
  apply(e, input);
}

void InputFeed::key(Input& input, std::string_view name, bool down) {
  InputEvent e;
  e.kind = InputEventKind::Key;
  e.name = std::string(name);
  e.down = down;
  apply(e, input);
}

void InputFeed::touch(Input& input, long long id, std::optional<glm::dvec2> at, std::optional<bool> down) {
  InputEvent e;
  e.kind = InputEventKind::Touch;
  e.touch = id;
  e.at = at;
  e.down = down;
  apply(e, input);
}

void InputFeed::pad(Input& input, long long n, bool connected) {
  InputEvent e;
  e.kind = InputEventKind::Pad;
  e.pad = n;
  e.down = connected;
  apply(e, input);
}

void InputFeed::padButton(Input& input, long long n, PadButton b, bool down) {
  InputEvent e;
  e.kind = InputEventKind::PadButton;
  e.pad = n;
  e.name = std::string(padButtonName(b));
  e.down = down;
  apply(e, input);
}

void InputFeed::padAxis(Input& input, long long n, PadAxis a, double value) {
  InputEvent e;
  e.kind = InputEventKind::PadAxis;
  e.pad = n;
  e.name = std::string(padAxisName(a));
  // Clamped before the event is built, so onEvent sees the clamped value too: 1.3 is handed on as
  // 1, within the range InputScript accepts.
  e.value = value < -1 ? -1 : value > 1 ? 1 : value;
  apply(e, input);
}

// Each release re-enters apply, which erases from keys_, fingers_ and the pads' held sets. Walking
// those containers directly while releasing would invalidate the loop, so names, ids, buttons and
// axes are copied out first.
void InputFeed::releaseAll(Input& input) {
  if (left_) button(input, MouseButton::Left, false);
  if (right_) button(input, MouseButton::Right, false);
  std::vector<std::string> held;
  for (const auto& [name, fed] : keys_) held.push_back(fed);
  for (const std::string& k : held) key(input, k, false);
  std::vector<long long> ids;
  for (const auto& [id, at] : fingers_) ids.push_back(id);
  for (long long id : ids) touch(input, id, std::nullopt, false);
  std::vector<std::pair<long long, PadButton>> buttons;
  std::vector<std::pair<long long, PadAxis>> axes;
  for (const auto& [n, held] : pads_) {
    for (PadButton b : held.buttons) buttons.emplace_back(n, b);
    for (const auto& [a, v] : held.axes) axes.emplace_back(n, a);
  }
  for (const auto& [n, b] : buttons) padButton(input, n, b, false);
  for (const auto& [n, a] : axes) padAxis(input, n, a, 0);
}

} // namespace dr
