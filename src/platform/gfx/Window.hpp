#pragma once
// Window: the SDL2 window with its OpenGL 3.3 core context (loaded through libepoxy). Resizable
// and HiDPI-aware: everything that draws uses drawableSize(), the size in real pixels. Vsync is
// asked for (adaptive first, then plain); when neither is granted the front end caps the frame
// rate itself. The header keeps SDL to itself: SDL's window is only named here.
#include "platform/gfx/PngWriter.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace dr {

struct WindowConfig {
  std::string title = "Deadrise";
  int width = 1280; // window size in screen points
  int height = 720;
  bool fullscreen = false; // desktop-sized borderless fullscreen
  bool vsync = true;
  Pixels icon;       // the window's icon (RGBA); none when empty
  std::string appId; // the desktop entry's name without ".desktop" (X11 class, Wayland app id)
};

class Window {
public:
  // Opens the window and its context. On failure returns null and sets `error` to one line that
  // says what is missing (no video device, no OpenGL 3.3 core). When the driver refuses a 3.3
  // context, Mesa's software renderer is tried before giving up.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  void swap();
  bool vsync() const { return vsync_; }
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // Asks for vsync (adaptive first, then plain) or turns it off; vsync() tells what was granted.
  void setVsync(bool on);
  SDL_Window* sdl() const { return window_; }
  // The GL renderer's name, for the log.
  std::string rendererName() const;

private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr; // the SDL_GLContext
  bool vsync_ = false;
  bool fullscreen_ = false;
};

} // namespace dr
