#include "platform/input/Input.hpp"

#include <cctype>

namespace dr {

std::string Input::normalizeKey(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void Input::pointerPress(glm::vec2 pos) {
  pointerPos_ = pos;
  pointerRaw_.raw = true;
  pointerRaw_.pressedSince = true;
}
void Input::pointerRelease(glm::vec2 pos) {
  pointerPos_ = pos;
  pointerRaw_.raw = false;
  pointerRaw_.releasedSince = true;
}
void Input::pointerMove(glm::vec2 pos) { pointerPos_ = pos; }
void Input::rightPress() {
  rightRaw_.raw = true;
  rightRaw_.pressedSince = true;
}
void Input::rightRelease() {
  rightRaw_.raw = false;
  rightRaw_.releasedSince = true;
}
void Input::keyPress(std::string_view name) {
  auto k = normalizeKey(name);
  keysHeld_.insert(k);
  keysPressedSince_.insert(k);
}
void Input::keyRelease(std::string_view name) {
  auto k = normalizeKey(name);
  keysHeld_.erase(k);
  keysReleasedSince_.insert(k);
}

void Input::releaseAll() {
  if (pointerRaw_.raw) pointerRelease(pointerPos_);
  if (rightRaw_.raw) rightRelease();
  for (auto& k : keysHeld_) keysReleasedSince_.insert(k);
  keysHeld_.clear();
}

void Input::edge(Button& b, ButtonState& s) {
  bool wasHeld = s.held;
  // A press and release inside one frame still shows as went-down (and went-up).
  s.down = b.pressedSince && (!wasHeld || b.releasedSince);
  s.up = b.releasedSince && (wasHeld || b.pressedSince);
  s.held = b.raw;
  b.pressedSince = b.releasedSince = false;
}

void Input::beginFrame() {
  edge(pointerRaw_, pointer_);
  edge(rightRaw_, right_);
  keysDown_.clear();
  keysUp_.clear();
  for (auto& k : keysPressedSince_)
    if (!keysHeldFrame_.count(k) || keysReleasedSince_.count(k)) keysDown_.insert(k);
  for (auto& k : keysReleasedSince_)
    if (keysHeldFrame_.count(k) || keysPressedSince_.count(k)) keysUp_.insert(k);
  keysHeldFrame_ = keysHeld_;
  keysPressedSince_.clear();
  keysReleasedSince_.clear();
}

bool Input::keyDown(std::string_view name) const { return keysDown_.count(normalizeKey(name)) != 0; }
bool Input::keyHeld(std::string_view name) const { return keysHeldFrame_.count(normalizeKey(name)) != 0; }
bool Input::keyUp(std::string_view name) const { return keysUp_.count(normalizeKey(name)) != 0; }

} // namespace dr
