/*
 * Turns SDL events into calls on an InputFeed. handle takes the mouse, keyboard and finger events
 * itself and passes the rest to handlePad, which returns false for a type it does not know. SDL's
 * ids for pads and fingers are swapped for the lowest free number before they reach the feed.
 * startPads brings up SDL's gamepad subsystem once, and closePads, also run by the destructor,
 * releases it.
 */
#include "platform/gfx/SdlInput.hpp"

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/input/Pad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

namespace dr {

// keyName takes an int32_t, so a different SDL type would be converted silently; this stops the
// build instead.
static_assert(std::is_same_v<SDL_Keycode, int32_t>, "SDL's key codes as the header has them");

namespace {

struct CloseController {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using Controller = std::unique_ptr<SDL_GameController, CloseController>;

} // namespace

struct SdlInput::Pads {
  struct Open {
    Controller controller;
    long long number = 0; // the number fed
  };
  std::map<SDL_JoystickID, Open> open; // SDL's instance id -> the open pad
  std::set<SDL_JoystickID> ignored;    // joysticks without a mapping, logged once each

  // Tries 0, 1, 2 and so on against the open pads: with 0 and 2 taken it returns 1, so an
  // unplugged pad leaves its number to the next one.
  long long freeNumber() const {
    long long n = 0;
    while (std::any_of(open.begin(), open.end(), [n](const auto& p) { return p.second.number == n; })) ++n;
    return n;
  }
};

SdlInput::SdlInput() : pads_(std::make_unique<Pads>()) {}

SdlInput::~SdlInput() { closePads(); }

bool SdlInput::startPads() {
  if (padsStarted_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::warn("no gamepad support: {}", SDL_GetError());
    return false;
  }
  padsStarted_ = true;
  return true;
}

void SdlInput::closePads() {
  // Clearing the map closes each controller, which has to happen while the subsystem is still up.
  pads_->open.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padsStarted_ = false;
}

std::string SdlInput::keyName(int32_t key) { return SDL_GetKeyName(key); }

std::string SdlInput::scancodeName(int scancode) { return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)); }

bool SdlInput::handlePad(const SDL_Event& e, InputFeed& feed, Input& input) {
  switch (e.type) {
  case SDL_JOYDEVICEADDED: {
    // Every joystick arrives here; one with a mapping arrives again as a controller below.
    if (SDL_IsGameController(e.jdevice.which)) return true;
    // In this event which is a device index, which shifts as devices come and go, so the set is
    // keyed by the instance id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.jdevice.which);
    if (pads_->ignored.insert(id).second) {
      const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
      log::info("gamepad \"{}\" ignored: SDL knows no button mapping for it", name ? name : "unnamed");
    }
    return true;
  }
  case SDL_JOYDEVICEREMOVED:
    // Here which is already the instance id; erasing one that was not ignored does nothing.
    pads_->ignored.erase(e.jdevice.which);
    return true;
  case SDL_CONTROLLERDEVICEADDED: {
    Controller c(SDL_GameControllerOpen(e.cdevice.which));
    if (!c) {
      log::warn("gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
      return true;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
    // SDL counts opens, so on this return c closes only the extra one and the stored handle stays
    // valid.
    if (pads_->open.count(id)) return true; // announced twice (at the start): already open
    const long long n = pads_->freeNumber();
    const char* name = SDL_GameControllerName(c.get());
    log::info("gamepad {} plugged in: {}", n, name ? name : "unnamed");
    pads_->open.emplace(id, Pads::Open{std::move(c), n});
    feed.pad(input, n, true);
    return true;
  }
  case SDL_CONTROLLERDEVICEREMOVED: {
    const auto it = pads_->open.find(e.cdevice.which);
    if (it == pads_->open.end()) return true;
    // Copied first because erase destroys the entry it points to.
    const long long n = it->second.number;
    pads_->open.erase(it);
    log::info("gamepad {} unplugged", n);
    feed.pad(input, n, false);
    return true;
  }
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP: {
    const auto it = pads_->open.find(e.cbutton.which);
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    const auto b = name ? padButtonNamed(name) : std::nullopt;
    if (it != pads_->open.end() && b) feed.padButton(input, it->second.number, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
    return true;
  }
  case SDL_CONTROLLERAXISMOTION: {
    const auto it = pads_->open.find(e.caxis.which);
    const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
    const auto a = name ? padAxisNamed(name) : std::nullopt;
    if (it == pads_->open.end() || !a) return true;
    // An axis runs from -32768 to 32767, so the lowest value gives about -1.00003 and is clamped
    // to -1. Rounding to thousandths turns 16384 (about 0.500015) into 0.5.
    const double v = std::clamp(static_cast<double>(e.caxis.value) / 32767.0, -1.0, 1.0);
    feed.padAxis(input, it->second.number, *a, std::round(v * 1000.0) / 1000.0);
    return true;
  }
  default:
    return false;
  }
}

bool SdlInput::handle(const SDL_Event& e, InputFeed& feed, Input& input) {
  const glm::dvec2 window = feed.screen.window;
  switch (e.type) {
  case SDL_MOUSEMOTION:
    // SDL also makes mouse events out of touches; the finger cases feed those, so taking both
    // would report one touch twice.
    if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
    feed.pointer(input, {e.motion.x, e.motion.y});
    return true;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    if (e.button.which == SDL_TOUCH_MOUSEID) return true;
    const MouseButton b = e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
    // b is Right for any button but the left, so the others, such as the middle one, must be
    // dropped before it is used.
    if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return true;
    const glm::dvec2 at(e.button.x, e.button.y);
    // A click can come at a place no motion event reported, so the pointer moves there before the
    // button changes.
    if (at != feed.pointerAt()) feed.pointer(input, at);
    feed.button(input, b, e.type == SDL_MOUSEBUTTONDOWN);
    return true;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    if (e.key.repeat) return true;
    // By the key's place; a key SDL has no scancode for goes by what it types.
    std::string name = scancodeName(e.key.keysym.scancode);
    if (name.empty()) name = keyName(e.key.keysym.sym);
    if (!name.empty()) feed.key(input, name, e.type == SDL_KEYDOWN);
    return true;
  }
  case SDL_FINGERDOWN:
  case SDL_FINGERUP:
  case SDL_FINGERMOTION: {
    // Finger positions are fractions of the window: x 0.25 in a window 800 wide gives 200.
    const glm::dvec2 at(static_cast<double>(e.tfinger.x) * window.x, static_cast<double>(e.tfinger.y) * window.y);
    auto it = fingers_.find(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN && it == fingers_.end()) {
      long long n = 0; // the lowest number no finger holds
      while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
      it = fingers_.emplace(e.tfinger.fingerId, n).first;
    }
    if (it == fingers_.end()) return true; // a finger we never saw touch
    const long long id = it->second;
    if (e.type == SDL_FINGERMOTION) {
      feed.touch(input, id, at, std::nullopt);
    } else {
      feed.touch(input, id, at, e.type == SDL_FINGERDOWN);
      // The number is freed only after the lift is fed; the next finger down may then take it.
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
    }
    return true;
  }
  default:
    return handlePad(e, feed, input);
  }
}

} // namespace dr
