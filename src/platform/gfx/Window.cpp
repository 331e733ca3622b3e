#include "platform/gfx/Window.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include <cstdlib>

namespace dr {
namespace {

bool tryContext(SDL_Window* w, void*& ctx) {
  ctx = SDL_GL_CreateContext(w);
  if (!ctx) return false;
  if (epoxy_gl_version() < 33) {
    SDL_GL_DeleteContext(ctx);
    ctx = nullptr;
    return false;
  }
  return true;
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
  // The desktop matches a window to its menu entry (name, icon) by this class; SDL reads it from
  // the environment when video starts, and a value the user set there wins.
  if (!config.appId.empty()) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video device: ") + SDL_GetError();
    return nullptr;
  }
  // With no display server SDL may fall back to a driver that draws nowhere; a game window
  // nobody can see is worse than a clear message. Asking for such a driver by name still works.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = std::string("no display to open a window on (only SDL's '") + driver + "' video driver is available)";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth buffer: the scene has its own in the off-screen target, and the picture's stretch
  // and the UI draw without one. A window with depth keeps a software driver off its fast path
  // for those window-sized draws.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  std::unique_ptr<Window> win(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  win->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
  if (!win->window_) {
    error = std::string("cannot open a window with OpenGL: ") + SDL_GetError();
    return nullptr;
  }
  win->fullscreen_ = config.fullscreen;
  if (!config.icon.rgba.empty()) {
    // SDL copies the pixels into the window's icon, so the surface may go at once.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(config.icon.rgba.data()), config.icon.width,
                                           config.icon.height, 32, config.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(win->window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (!tryContext(win->window_, win->context_)) {
    const std::string first = SDL_GetError();
    // A driver without 3.3 core: Mesa's software renderer has it. The variable must be set
    // before the next context is made.
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (!tryContext(win->window_, win->context_)) {
      error =
          "OpenGL 3.3 core is not available on this system (" + (first.empty() ? std::string("too old") : first) + ")";
      return nullptr;
    }
    log::warn("the graphics driver has no OpenGL 3.3 core; drawing with the software renderer");
  }
  win->setVsync(config.vsync);
  return win;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {std::max(1, w), std::max(1, h)};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {std::max(1, w), std::max(1, h)};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  else
    log::warn("cannot switch fullscreen: {}", SDL_GetError());
}

void Window::setVsync(bool on) {
  if (on) {
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) log::info("vsync is not available; capping the frame rate instead");
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  }
}

std::string Window::rendererName() const {
  const GLubyte* r = glGetString(GL_RENDERER);
  return r ? reinterpret_cast<const char*>(r) : "unknown";
}

} // namespace dr
