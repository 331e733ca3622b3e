/*
 * Gathers input events as they arrive and turns them into one steady picture per frame. The
 * injection methods record raw state and mark what was pressed or released since the last frame;
 * beginFrame compares those marks with what was held before to find the down, held and up edges,
 * then clears them. Pads follow the keys, and menu commands come last because they are read from
 * the edges just worked out. Pointer position, touch count, screen size and pad count skip this
 * step and change as soon as they are injected.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace dr {

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
// non-ASCII byte can be.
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
// Leaves pressedSince alone, so a tap that starts and ends between two frames still reaches edge()
// as both a press and a release.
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
// Records the release even if the key was not held; beginFrame ignores it unless the key was held
// last frame or pressed since.
void Input::keyRelease(std::string_view name) {
  auto k = normalizeKey(name);
  keysHeld_.erase(k);
  keysReleasedSince_.insert(k);
}

// Goes through the release marks instead of wiping the state, so the next beginFrame still reports
// each held button and key as going up.
void Input::releaseAll() {
  if (pointerRaw_.raw) pointerRelease(pointerPos_);
  if (rightRaw_.raw) rightRelease();
  for (auto& k : keysHeld_) keysReleasedSince_.insert(k);
  keysHeld_.clear();
  for (auto& [n, p] : pads_) {
    for (int b = 0; b < kPadButtonCount; ++b) padRelease(n, static_cast<PadButton>(b));
    p.axes.fill(0);
  }
}

void Input::padConnect(int pad, bool connected) {
  // Creates the entry on first use, as not connected. An unplugged pad keeps its entry, so the
  // next padFrame can still report its buttons going up.
  Pad& p = pads_[pad];
  if (p.connected == connected) return;
  if (!connected) {
    for (int b = 0; b < kPadButtonCount; ++b)
      if (p.raw[static_cast<size_t>(b)].raw) padRelease(pad, static_cast<PadButton>(b));
    p.axes.fill(0);
    padRemovedSince_ = true;
  } else {
    padAddedSince_ = true;
  }
  p.connected = connected;
}

void Input::padPress(int pad, PadButton b) {
  Button& raw = pads_[pad].raw[static_cast<size_t>(b)];
  raw.raw = true;
  raw.pressedSince = true;
}

void Input::padRelease(int pad, PadButton b) {
  Button& raw = pads_[pad].raw[static_cast<size_t>(b)];
  // Without this, releaseAll, which tries every button, would mark releases for buttons that were
  // never down.
  if (!raw.raw) return;
  raw.raw = false;
  raw.releasedSince = true;
}

void Input::padMove(int pad, PadAxis a, float value) {
  pads_[pad].axes[static_cast<size_t>(a)] = std::clamp(value, -1.0f, 1.0f);
}

int Input::padCount() const {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const auto& p) { return p.second.connected; }));
}

// Compares by size but returns the signed value: pads at 0.5 and -0.8 give -0.8. On a tie the
// lowest pad number wins.
float Input::padAxis(PadAxis a) const {
  float best = 0;
  for (const auto& [n, p] : pads_) {
    const float v = p.axesFrame[static_cast<size_t>(a)];
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

bool Input::navPressed(NavCommand c) const { return std::find(nav_.begin(), nav_.end(), c) != nav_.end(); }

// Sorting gives navFrame a repeatable order, which the unordered set does not.
std::vector<std::string> Input::keysPressed() const {
  std::vector<std::string> out(keysDown_.begin(), keysDown_.end());
  std::sort(out.begin(), out.end());
  return out;
}

// A held button that is released and pressed again within one frame gets down, up and held all
// true. A repeated press with no release between gives no new down.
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
  // Must come after both loops, which need the previous frame's held keys to tell a new press from
  // a repeat.
  keysHeldFrame_ = keysHeld_;
  keysPressedSince_.clear();
  keysReleasedSince_.clear();
  padFrame();
  navFrame();
}

void Input::padFrame() {
  padRemoved_ = padRemovedSince_;
  padAdded_ = padAddedSince_;
  padRemovedSince_ = padAddedSince_ = false;
  // The merge below only ever turns flags on, so last frame's result has to be cleared first.
  padButtons_.fill({});
  for (auto& [n, p] : pads_) {
    // Readers use this copy, so a padMove arriving mid-frame does not change an axis until the
    // next frame.
    p.axesFrame = p.axes;
    for (size_t b = 0; b < p.raw.size(); ++b) {
      edge(p.raw[b], p.state[b]);
      ButtonState& any = padButtons_[b];
      any.down = any.down || p.state[b].down;
      any.held = any.held || p.state[b].held;
      any.up = any.up || p.state[b].up;
    }
  }
  // Released on one pad while another holds it: not up.
  for (ButtonState& any : padButtons_)
    if (any.held && !any.down) any.up = false;
}

void Input::navFrame() {
  // A stick flick counts once as it passes the outer mark and again only after it came back
  // inside the inner one.
  constexpr float kFlickOut = 0.6f, kFlickBack = 0.35f;
  nav_.clear();
  padNav_.clear();
  std::set<NavCommand> given;
  const auto give = [&](NavCommand c) {
    // The first source to give a command fixes its place; Return and pad A in one frame yield a
    // single Confirm.
    if (given.insert(c).second) nav_.push_back(c);
  };
  const auto givePad = [&](NavCommand c) {
    give(c);
    // Checked apart from `given`, so a command that a key already gave is still listed as coming
    // from a pad.
    if (std::find(padNav_.begin(), padNav_.end(), c) == padNav_.end()) padNav_.push_back(c);
  };
  const bool shift = keyHeld("left shift") || keyHeld("right shift");
  for (const std::string& k : keysPressed()) {
    if (k == "return" || k == "keypad enter") give(NavCommand::Confirm);
    if (k == "tab") give(shift ? NavCommand::Previous : NavCommand::Next);
    if (k == "escape") give(NavCommand::Back);
    // Special gives no menu command, so it doubles as the value for keys with no binding.
    switch (bindings_.actionOf(k).value_or(Action::Special)) {
    case Action::MoveUp:
      give(NavCommand::Up);
      break;
    case Action::MoveDown:
      give(NavCommand::Down);
      break;
    case Action::MoveLeft:
      give(NavCommand::Left);
      break;
    case Action::MoveRight:
      give(NavCommand::Right);
      break;
    case Action::Pause:
      give(NavCommand::Back);
      break;
    case Action::Special:
      break;
    }
  }
  const auto pressed = [&](PadButton b) { return padButtons_[static_cast<size_t>(b)].down; };
  if (pressed(PadButton::DpadUp)) givePad(NavCommand::Up);
  if (pressed(PadButton::DpadDown)) givePad(NavCommand::Down);
  if (pressed(PadButton::DpadLeft)) givePad(NavCommand::Left);
  if (pressed(PadButton::DpadRight)) givePad(NavCommand::Right);
  for (auto& [n, p] : pads_) {
    const glm::vec2 stick{p.axesFrame[0], p.axesFrame[1]}; // y down, as pads report it
    for (int i = 0; i < 2; ++i) {
      const float v = stick[i];
      int& held = p.flick[i];
      // With the stick going 0.7, 0.5, 0.7, only the first value gives Right, as `held` stays 1.
      // After 0.3 resets it, 0.7 counts again. A jump from 0.7 to -0.7 gives Left at once, because
      // the side differs from `held`.
      if (std::fabs(v) < kFlickBack) held = 0;
      const int side = v >= kFlickOut ? 1 : v <= -kFlickOut ? -1 : 0;
      if (side == 0 || side == held) continue;
      held = side;
      if (i == 0)
        givePad(side > 0 ? NavCommand::Right : NavCommand::Left);
      else
        givePad(side > 0 ? NavCommand::Down : NavCommand::Up);
    }
  }
  if (pressed(PadButton::A)) givePad(NavCommand::Confirm);
  if (pressed(PadButton::B)) givePad(NavCommand::Back);
  if (pressed(PadButton::LeftShoulder)) givePad(NavCommand::Previous);
  if (pressed(PadButton::RightShoulder)) givePad(NavCommand::Next);
}

bool Input::keyDown(std::string_view name) const { return keysDown_.count(normalizeKey(name)) != 0; }
bool Input::keyHeld(std::string_view name) const { return keysHeldFrame_.count(normalizeKey(name)) != 0; }
bool Input::keyUp(std::string_view name) const { return keysUp_.count(normalizeKey(name)) != 0; }

} // namespace dr
