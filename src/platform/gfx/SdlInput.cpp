#include "platform/gfx/SdlInput.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/InputFeed.hpp"

#include <SDL.h>

#include <algorithm>
#include <type_traits>

namespace dr {

static_assert(std::is_same_v<SDL_Keycode, int32_t>, "SDL's key codes as the header has them");

std::string SdlInput::keyName(int32_t key) { return SDL_GetKeyName(key); }

bool SdlInput::handle(const SDL_Event& e, InputFeed& feed, Input& input) {
  const glm::dvec2 window = feed.screen.window;
  switch (e.type) {
  case SDL_MOUSEMOTION:
    if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
    feed.pointer(input, {e.motion.x, e.motion.y});
    return true;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    if (e.button.which == SDL_TOUCH_MOUSEID) return true;
    const MouseButton b = e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
    if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return true;
    const glm::dvec2 at(e.button.x, e.button.y);
    if (at != feed.pointerAt()) feed.pointer(input, at);
    feed.button(input, b, e.type == SDL_MOUSEBUTTONDOWN);
    return true;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    if (e.key.repeat) return true;
    const std::string name = keyName(e.key.keysym.sym);
    if (!name.empty()) feed.key(input, name, e.type == SDL_KEYDOWN);
    return true;
  }
  case SDL_FINGERDOWN:
  case SDL_FINGERUP:
  case SDL_FINGERMOTION: {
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
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
    }
    return true;
  }
  default:
    return false;
  }
}

} // namespace dr
