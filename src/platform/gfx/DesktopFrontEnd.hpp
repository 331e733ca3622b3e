#pragma once
// DesktopFrontEnd: the windowed game loop. Each pass: SDL events into dr::Input (F11 toggles
// fullscreen), one World::step, gathering what to draw, the swap that shows the previous pass's
// picture, then the 3D scene, the UI, the scene wipe and pending screen captures; without vsync a
// sleep holds the frame rate at Time::targetFrameRate (60 when the game leaves it to the
// display), and a pass with time to spare shows its picture before sleeping. Showing a picture
// one step late lets a software driver finish drawing it while the next step runs.
//
// While the window is minimised nothing is stepped or drawn and the loop sleeps in the event
// wait. Losing focus releases every held key and button and calls onFocusChanged(false), the
// game's chance to pause.
#include "platform/gfx/SceneRenderer.hpp"
#include "platform/gfx/SdlInput.hpp"
#include "platform/gfx/Window.hpp"

#include <functional>
#include <memory>
#include <string>

namespace dr {

class World;

struct FrontEndConfig {
  int width = 1280; // window size in points
  int height = 720;
  bool fullscreen = false;
  int frames = -1;        // stop after this many frames; -1 runs until the window closes
  std::string screenshot; // save the last frame here (PNG)
  bool fixedStep = false; // step 1/60 s frames whatever the clock says (screenshots, tests)
  bool vsync = true;
  bool mouseIsTouch = false; // phone mode: the left button is a finger (one touch while held)
  std::function<void(bool focused)> onFocusChanged;
};

class DesktopFrontEnd {
public:
  DesktopFrontEnd();
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Opens the window and the renderer; on failure false with a one-line reason in `error`.
  bool open(const FrontEndConfig& config, std::string& error);
  // Called with false when the window loses focus and true when it gets it back.
  void setFocusListener(std::function<void(bool focused)> fn) { config_.onFocusChanged = std::move(fn); }
  // Tells the world's input the drawable size (call before the first scene is built).
  void attach(World& world);
  // Runs until the window closes or the frame count is reached; the process exit code.
  int run(World& world);
  // One frame: events, step, the previous frame's swap, draw, captures. False once the window
  // asked to close.
  bool frame(World& world, float delta);

  Window& window() { return *window_; }
  SceneRenderer& renderer() { return *renderer_; }
  // Shows the last drawn picture if it is not shown yet.
  void present();
  // Milliseconds the last frame() call took.
  double lastFrameMs() const { return lastFrameMs_; }

private:
  bool pumpEvents(World& world);
  void draw(World& world);
  void captures(World& world);

  FrontEndConfig config_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> renderer_;
  SdlInput input_;
  bool minimized_ = false;
  bool presentPending_ = false;
  bool quit_ = false;
  double lastFrameMs_ = 0;
};

} // namespace dr
