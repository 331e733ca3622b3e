#pragma once
// DesktopFrontEnd: the windowed game loop. Each pass: SDL events into the input feed (F11
// toggles fullscreen and tells onFullscreenToggled), beforeStep, one World::step, afterStep,
// gathering what to draw, the swap that shows the previous pass's picture, then the 3D scene, the
// UI, the scene wipe and pending screen captures; a sleep holds the frame rate at the player's
// frame cap when one is set, else without vsync at Time::targetFrameRate (60 when the game leaves
// it to the display), and a pass with time to spare shows its picture before sleeping. Showing a
// picture one step late lets a software driver finish drawing it while the next step runs.
//
// Frame times follow the clock, or with fixedStep are 1/60 s whatever the clock says: as fast as
// the machine draws (screenshots, tests), or with `paced` held to real time (recorded and replayed
// sessions, which must step exactly as their replay will).
//
// While the window is minimised nothing is stepped or drawn and the loop sleeps in the event
// wait. Losing focus (or the app going to the background) releases every held key and button
// and calls onFocusChanged(false), the game's chance to pause.
//
// With adaptiveResolution, the 3D scene is drawn at fewer pixels while frames run over their
// budget (the frame cap's, the game's rate, or 60 per second) and at more again once they have
// room (AdaptiveScale, at the levels whose RenderSettings::adaptiveScale allows it). A frame's
// time is the span from one frame's start to the next's, less the cap's sleep.
//
// Gamepads are opened as they are plugged in (not in a replay, which ignores live input).
//
// The header keeps SDL and GL to itself: the window, the renderers and SDL's event translation
// are only named here.
#include "platform/gfx/PhaseTimer.hpp"
#include "platform/gfx/PngWriter.hpp"
#include "platform/gfx/model/AdaptiveScale.hpp"
#include "platform/input/InputFeed.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace dr {

class World;
class Window;
class SceneRenderer;
class SdlInput;
class UiRenderer;

struct FrontEndConfig {
  int width = 1280; // window size in points
  int height = 720;
  bool fullscreen = false;
  int frames = -1;           // stop after this many frames; -1 runs until the window closes
  std::string screenshot;    // save the last frame here (PNG)
  int screenshotEvery = 0;   // with screenshotDir: a numbered PNG every this many frames; 0 none
  std::string screenshotDir; // where the numbered PNGs go ("frame-000120.png"), made when missing
  bool fixedStep = false;    // step 1/60 s frames whatever the clock says (screenshots, tests)
  bool paced = false;        // with fixedStep: hold those frames to real time (60 per second)
  bool vsync = true;
  int frameCap = 0;                // frames per second at most, the player's choice; 0 leaves it to the game
  bool adaptiveResolution = false; // the scene at fewer pixels while frames run late (not for
                                   // pictures that must come out the same every run)
  bool mouseIsTouch = false;       // phone mode: the left button is a finger (one touch while held)
  Pixels icon;                     // the window's icon (RGBA); none when empty
  std::string appId;               // the desktop entry's name, for the window's class
  bool liveInput = true;           // false: the window's mouse, keys and fingers are ignored (a replay)
  std::function<void(bool focused)> onFocusChanged;
  std::function<void(bool fullscreen)> onFullscreenToggled; // after F11 switched the window
  std::function<void(World&)> beforeStep;                   // after the events, before each World::step
  std::function<void(World&)> afterStep;                    // after each World::step
};

class DesktopFrontEnd {
public:
  DesktopFrontEnd();
  ~DesktopFrontEnd();
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  // Opens the window and the renderers; on failure false with a one-line reason in `error`.
  bool open(const FrontEndConfig& config, std::string& error);
  // Called with false when the window loses focus and true when it gets it back.
  void setFocusListener(std::function<void(bool focused)> fn) { config_.onFocusChanged = std::move(fn); }
  // Tells the world's input the drawable size (call before the first scene is built).
  void attach(World& world);
  // Runs until the window closes, the frame count is reached or a quit signal arrived
  // (dr::quitSignal); the process exit code (1 when the screenshot asked for could not be written).
  int run(World& world);
  // One frame: events, step, the previous frame's swap, draw, captures. False once the window
  // asked to close.
  bool frame(World& world, float delta);

  Window& window() { return *window_; }
  SceneRenderer& renderer() { return *renderer_; }
  UiRenderer& uiRenderer() { return *ui_; }
  // Off unless enabled: the drawing phases' times (benchmarks).
  PhaseTimer& phases() { return phases_; }
  // Where the window's input goes; its screen holds the window's sizes as of the last frame.
  InputFeed& feed() { return feed_; }
  // The window's mode and pacing, changed while it runs (the player's settings). Fixed steps
  // keep vsync off whatever is asked.
  void setFullscreen(bool on);
  void setVsync(bool on);
  void setFrameCap(int framesPerSecond) { config_.frameCap = framesPerSecond > 0 ? framesPerSecond : 0; }
  // Shows the last drawn picture if it is not shown yet.
  void present();
  // Milliseconds the last frame() call took.
  double lastFrameMs() const { return lastFrameMs_; }
  // The adaptive resolution's state (its scale is the one the next frame draws at).
  const AdaptiveScale& adaptiveScale() const { return adaptive_; }

private:
  bool pumpEvents(World& world);
  // sceneDrawn: the renderer already drew the scene off-screen (renderOffscreen), and only its
  // stretch over the window is left.
  void draw(World& world, bool sceneDrawn);
  void captures(World& world);
  void updateScreen(World& world);
  // Frames per second the loop aims for: 60 for fixed steps, else the player's cap, else the
  // game's rate; 0 or less leaves it to the display.
  int targetRate(World& world) const;
  // Feeds the last frame's time to adaptive_ and sets the scale the renderer draws at next.
  void adaptScale(World& world, std::chrono::steady_clock::time_point start);

  FrontEndConfig config_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<SdlInput> sdlInput_;
  InputFeed feed_;
  PhaseTimer phases_;
  bool minimized_ = false;
  bool presentPending_ = false;
  bool quit_ = false;
  bool screenshotWritten_ = false;
  bool screenshotFailed_ = false;
  double lastFrameMs_ = 0;
  AdaptiveScale adaptive_;
  std::chrono::steady_clock::time_point lastStart_{}; // the last frame's start; none after a pause
  bool haveLastStart_ = false;
  double sleptMs_ = 0; // the cap's sleep since the last frame's start
  int adaptiveW_ = 0, adaptiveH_ = 0;
  std::string adaptiveScene_;
};

} // namespace dr
