/*
 * Drives a world from an SDL window: run paces the passes and frame does one of them, pumping
 * events, stepping the world and drawing. Call open first and go on only when it returns true,
 * since attach, frame and run use window_ and renderer_ unchecked. A drawn picture stays pending
 * in presentPending_ until present swaps it, in the middle of the next pass or before a cap sleep.
 * Events set minimized_ and quit_, which steer both the pass and the loop, while sleptMs_ carries
 * the sleep from run back to adaptScale.
 */
#include "platform/gfx/DesktopFrontEnd.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/QuitSignal.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/PngWriter.hpp"
#include "platform/gfx/SceneRenderer.hpp"
#include "platform/gfx/SdlInput.hpp"
#include "platform/gfx/Window.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/gfx/ui/UiRenderer.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace dr {

DesktopFrontEnd::DesktopFrontEnd() : sdlInput_(std::make_unique<SdlInput>()) {}

DesktopFrontEnd::~DesktopFrontEnd() {
  // GL objects go while their context is still current; the pads close before SDL shuts down.
  sdlInput_->closePads();
  ui_.reset();
  renderer_.reset();
  window_.reset();
}

bool DesktopFrontEnd::open(const FrontEndConfig& config, std::string& error) {
  // Replaces the whole configuration, callbacks included, so a listener given to setFocusListener
  // must be set after this call.
  config_ = config;
  feed_.mouseIsTouch = config.mouseIsTouch;
  WindowConfig wc;
  wc.width = config.width;
  wc.height = config.height;
  wc.fullscreen = config.fullscreen;
  wc.vsync = config.vsync && !config.fixedStep;
  wc.icon = config.icon;
  wc.appId = config.appId;
  // The window comes first because it brings the GL context the renderers need to compile shaders;
  // on failure they are undone in the opposite order.
  window_ = Window::open(wc, error);
  if (!window_) return false;
  renderer_ = std::make_unique<SceneRenderer>();
  renderer_->setPhaseTimer(&phases_);
  if (!renderer_->ok()) {
    error = "the graphics driver rejected our shaders (see the log above)";
    renderer_.reset();
    window_.reset();
    return false;
  }
  ui_ = std::make_unique<UiRenderer>();
  if (config.liveInput) sdlInput_->startPads();
  log::info("window open ({} video), drawing with {}", SDL_GetCurrentVideoDriver(), window_->rendererName());
  return true;
}

void DesktopFrontEnd::attach(World& world) { updateScreen(world); }

// Runs before every step as well as from attach, so the game sees a resize in the same pass that
// draws at the new size.
void DesktopFrontEnd::updateScreen(World& world) {
  feed_.screen = {window_->windowSize(), window_->drawableSize()};
  world.input().setScreenSize(feed_.screen.drawable.x, feed_.screen.drawable.y);
  ScreenCapture::of(world).setHasScreen(true);
}

bool DesktopFrontEnd::pumpEvents(World& world) {
  SDL_Event e;
  auto one = [&](const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    // A system that sends the app to the background (a phone's home button) takes the focus too.
    case SDL_APP_WILLENTERBACKGROUND:
      if (config_.liveInput) feed_.releaseAll(world.input());
      if (config_.onFocusChanged) config_.onFocusChanged(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (config_.onFocusChanged) config_.onFocusChanged(true);
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        minimized_ = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Without live input the held keys belong to a replay, so they are left alone; the focus
        // callback still runs.
        if (config_.liveInput) feed_.releaseAll(world.input());
        if (config_.onFocusChanged) config_.onFocusChanged(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (config_.onFocusChanged) config_.onFocusChanged(true);
        break;
      default:
        break;
      }
      break;
    default:
      if (!config_.liveInput) break;
      // Key repeats are skipped, so holding F11 switches the mode once rather than over and over.
      if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
        window_->toggleFullscreen();
        if (config_.onFullscreenToggled) config_.onFullscreenToggled(window_->fullscreen());
      }
      sdlInput_->handle(ev, feed_, world.input());
      break;
    }
  };
  // The wait lasts at most 100 ms, so even with no events run gets back to checking the quit
  // signal about ten times a second.
  if (minimized_) {
    // Nothing to draw: sleep in the event wait instead of spinning.
    if (SDL_WaitEventTimeout(&e, 100)) one(e);
  }
  while (SDL_PollEvent(&e)) one(e);
  return !quit_;
}

// Draws back to front into the window: the scene, the UI using the scene's camera, then the wipe,
// which therefore covers both.
void DesktopFrontEnd::draw(World& world, bool sceneDrawn) {
  const glm::ivec2 d = window_->drawableSize();
  if (sceneDrawn)
    renderer_->presentScene(d.x, d.y);
  else
    renderer_->render(world, d.x, d.y);
  UiViewport vp;
  vp.width = d.x;
  vp.height = d.y;
  vp.hasCamera = renderer_->hadCamera();
  vp.view = renderer_->view();
  vp.projection = renderer_->projection();
  ui_->draw(world, vp);
  phases_.mark(DrawPhase::Ui);
  renderer_->drawWipe(d.x, d.y);
}

// With a frameCap of 30 and a game rate of 60 this gives 30; with no cap it gives 60. The game's
// rate is passed on even when zero or negative, so callers must test it before dividing.
int DesktopFrontEnd::targetRate(World& world) const {
  return config_.fixedStep ? 60 : config_.frameCap > 0 ? config_.frameCap : world.time().targetFrameRate;
}

void DesktopFrontEnd::adaptScale(World& world, std::chrono::steady_clock::time_point start) {
  // Frames that start 33.3 ms apart with 16 ms slept count as 17.3 ms of work. On the first call,
  // or after a minimised pass, there is no usable earlier start, and measured keeps the result
  // from being fed in.
  const double sinceLast = std::chrono::duration<double, std::milli>(start - lastStart_).count() - sleptMs_;
  const bool measured = haveLastStart_;
  lastStart_ = start;
  haveLastStart_ = true;
  sleptMs_ = 0;
  if (!config_.adaptiveResolution) return;
  RenderSettings& rs = RenderSettings::of(world);
  // A level that forbids scaling also drops the state gathered so far, and shadows return to full
  // resolution.
  if (!rs.adaptiveScale) {
    adaptive_.reset();
    renderer_->setDrawScale(0);
    renderer_->setShadowDivisor(1);
    return;
  }
  adaptive_.setBase(rs.renderScale());
  const glm::ivec2 d = window_->drawableSize();
  // Timings taken at another drawable size do not apply to this one, so adaptation starts over and
  // this frame is not counted.
  if (d.x != adaptiveW_ || d.y != adaptiveH_) {
    adaptive_.reset();
    adaptiveW_ = d.x, adaptiveH_ = d.y;
  } else if (world.scenes().activeScene() != adaptiveScene_) {
    adaptive_.forgetFrames(); // a scene load's frames say nothing about the next ones
    adaptiveScene_ = world.scenes().activeScene();
  } else if (measured) {
    const int rate = targetRate(world);
    const int was = adaptive_.step();
    // The budget is 33.3 ms at a rate of 30, and 16.7 ms when the rate is left to the display.
    adaptive_.frame(sinceLast, 1000.0 / (rate > 0 ? rate : 60), window_->vsync());
    if (adaptive_.step() != was)
      log::info("the scene is drawn at {:.0f} % of the window's size{} ({})", adaptive_.scale() * 100,
                adaptive_.shadowDivisor() > 1 ? ", its shadows at half resolution" : "",
                adaptive_.step() > was ? "frames ran late" : "frames had room");
  }
  renderer_->setDrawScale(adaptive_.scale());
  renderer_->setShadowDivisor(adaptive_.shadowDivisor());
}

void DesktopFrontEnd::captures(World& world) {
  ScreenCapture* sc = world.system<ScreenCapture>();
  const long long frame = world.time().frameCount;
  const bool wantLast = !config_.screenshot.empty() && config_.frames > 0 && frame >= config_.frames;
  const bool wantSheet = config_.screenshotEvery > 0 && !config_.screenshotDir.empty() && frame > 0 &&
                         frame % config_.screenshotEvery == 0;
  // Leaves before the framebuffer is read back, which makes the CPU wait for the GPU and would
  // slow every ordinary frame.
  if (!wantLast && !wantSheet && (!sc || !sc->hasPending())) return;
  const glm::ivec2 d = window_->drawableSize();
  // One readback serves the queued requests, the numbered picture and the final one; only queued
  // requests are upscaled, each by its own scale.
  const Pixels shot = PngWriter::readFramebuffer(d.x, d.y);
  if (sc)
    for (const CaptureRequest& r : sc->takePending()) PngWriter::write(r.path, PngWriter::upscale(shot, r.scale));
  if (wantSheet) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
    if (!PngWriter::write((std::filesystem::path(config_.screenshotDir) / name).string(), shot))
      screenshotFailed_ = true;
  }
  if (!wantLast) return;
  if (PngWriter::write(config_.screenshot, shot)) {
    log::info("saved {}", config_.screenshot);
    screenshotWritten_ = true;
  } else {
    screenshotFailed_ = true;
  }
}

bool DesktopFrontEnd::frame(World& world, float delta) {
  // Taken before the events, so lastFrameMs_ covers the whole pass, including the swap of the
  // previous picture.
  const auto start = std::chrono::steady_clock::now();
  if (!pumpEvents(world)) return false;
  if (minimized_) {
    // Shows what was drawn before minimising, then forgets the last start so that the pause is not
    // taken for a slow frame.
    present();
    haveLastStart_ = false;
    return true;
  }
  updateScreen(world);
  adaptScale(world, start);
  if (config_.beforeStep) config_.beforeStep(world);
  world.step(delta);
  if (config_.afterStep) config_.afterStep(world);
  // The picture of the last frame goes to the window only now: with a software driver its
  // rasteriser threads are still finishing it while this thread stepped the world, gathered
  // what to draw next and handed over the shadow map and the scene, which go to the off-screen
  // target. Only the stretch over the window and the UI wait for the picture to be shown.
  renderer_->prepare(world);
  renderer_->drawShadows(world);
  const glm::ivec2 d = window_->drawableSize();
  const bool sceneDrawn = renderer_->renderOffscreen(world, d.x, d.y);
  // Must come before draw, which writes to the window's own buffer, where the previous picture is
  // still waiting.
  present();
  draw(world, sceneDrawn);
  // Captures read the picture before it is swapped, as a swap leaves the back buffer's contents
  // undefined.
  captures(world);
  // Sends the queued commands to the driver now, so it can work on them while the next step runs.
  glFlush();
  presentPending_ = true;
  lastFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return true;
}

void DesktopFrontEnd::setFullscreen(bool on) {
  if (window_ && window_->fullscreen() != on) window_->setFullscreen(on);
}

// The wish is stored even under fixed steps, when the window itself is told false.
void DesktopFrontEnd::setVsync(bool on) {
  config_.vsync = on;
  if (window_) window_->setVsync(on && !config_.fixedStep);
}

void DesktopFrontEnd::present() {
  // The flag lets frame, the cap and the end of run all call this, with each picture swapped only
  // once.
  if (!presentPending_) return;
  phases_.start();
  window_->swap();
  phases_.mark(DrawPhase::Swap);
  presentPending_ = false;
}

int DesktopFrontEnd::run(World& world) {
  using clock = std::chrono::steady_clock;
  attach(world);
  auto last = clock::now();
  // A count of 0 ends the loop before its first pass, and a negative one never ends it.
  const auto reached = [&] { return config_.frames >= 0 && world.time().frameCount >= config_.frames; };
  while (!quit_ && !reached() && !quitSignal::requested()) {
    const auto now = clock::now();
    float delta = std::chrono::duration<float>(now - last).count();
    last = now;
    if (config_.fixedStep) delta = 1.0f / 60.0f;
    const bool wasMinimized = minimized_;
    if (!frame(world, delta)) break;
    if (wasMinimized && !minimized_) last = clock::now(); // no jump after a restore
    // Tested again here so that the last frame is not followed by a cap sleep.
    if (reached()) break;

    // Frame cap: the player's cap when set; else vsync paces us unless the game asked for a rate
    // of its own or there is none; paced fixed steps go at the rate they step.
    const int target = targetRate(world);
    const bool cap = config_.fixedStep ? config_.paced : (target > 0 || !window_->vsync());
    if (cap) {
      const auto period = std::chrono::duration<double>(1.0 / (target > 0 ? target : 60));
      // Counted from the start of the pass, so work eats into the sleep: at 60 per second a pass
      // that took 6 ms sleeps about 10.7 ms. A pass that overran does not sleep, and the next one
      // does not make up for it.
      const auto due = now + std::chrono::duration_cast<clock::duration>(period);
      if (clock::now() < due) {
        // Time to spare: show the picture now rather than a whole period later.
        present();
        const auto before = clock::now();
        std::this_thread::sleep_until(due);
        // The real length is measured because a sleep can overshoot, and the excess must not count
        // as work. The swap above lies outside it and does count.
        sleptMs_ = std::chrono::duration<double, std::milli>(clock::now() - before).count();
      }
    }
  }
  // Pictures are shown one pass late, so the last one may still be pending when the loop ends.
  present();
  // Reached without a picture when the loop ended early or the write failed; both give exit code
  // 1, but only the first still needs a message here.
  if (!config_.screenshot.empty() && !screenshotWritten_) {
    if (!screenshotFailed_)
      log::error("no screenshot: the window closed after {} of {} frames", world.time().frameCount, config_.frames);
    return 1;
  }
  return screenshotFailed_ ? 1 : 0; // a numbered picture that could not be written
}

} // namespace dr
