#include "platform/gfx/SdlInput.hpp"

#include "platform/input/Input.hpp"

namespace dr {

std::string SdlInput::keyName(SDL_Keycode key) { return Input::normalizeKey(SDL_GetKeyName(key)); }

bool SdlInput::handle(const SDL_Event& e, Input& input, glm::ivec2 win, glm::ivec2 drawable) {
  const glm::vec2 scale(static_cast<float>(drawable.x) / win.x, static_cast<float>(drawable.y) / win.y);
  auto fromWindow = [&](int x, int y) { return glm::vec2(x * scale.x, drawable.y - y * scale.y); };
  switch (e.type) {
  case SDL_MOUSEMOTION:
    if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
    input.pointerMove(fromWindow(e.motion.x, e.motion.y));
    return true;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    if (e.button.which == SDL_TOUCH_MOUSEID) return true;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const glm::vec2 p = fromWindow(e.button.x, e.button.y);
    if (e.button.button == SDL_BUTTON_LEFT) {
      down ? input.pointerPress(p) : input.pointerRelease(p);
      if (mouseIsTouch) {
        mouseTouch_ = down;
        input.setTouchCount(fingers_ + (mouseTouch_ ? 1 : 0));
      }
    } else if (e.button.button == SDL_BUTTON_RIGHT)
      down ? input.rightPress() : input.rightRelease();
    return true;
  }
  case SDL_KEYDOWN:
    if (!e.key.repeat) input.keyPress(keyName(e.key.keysym.sym));
    return true;
  case SDL_KEYUP:
    input.keyRelease(keyName(e.key.keysym.sym));
    return true;
  case SDL_FINGERDOWN:
  case SDL_FINGERUP:
  case SDL_FINGERMOTION: {
    // Normalised to the window, top-left origin.
    const glm::vec2 p(e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y);
    if (e.type == SDL_FINGERDOWN) {
      ++fingers_;
      if (primaryFinger_ < 0) {
        primaryFinger_ = e.tfinger.fingerId;
        input.pointerPress(p);
      }
    } else if (e.type == SDL_FINGERUP) {
      fingers_ = fingers_ > 0 ? fingers_ - 1 : 0;
      if (e.tfinger.fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        input.pointerRelease(p);
      }
    } else if (e.tfinger.fingerId == primaryFinger_) {
      input.pointerMove(p);
    }
    input.setTouchCount(fingers_ + (mouseTouch_ ? 1 : 0));
    return true;
  }
  default:
    return false;
  }
}

} // namespace dr
