#pragma once
// The one place that says in which order the engine's systems run within a step of the frame.
// The world keeps its systems sorted by these slots, whatever order they were made in, so a
// scene that happens to touch the navigation before the animation still animates first.
// Every WorldSystem names its slot as `static constexpr SystemSlot kSlot`.

namespace dr {

enum class SystemSlot : int {
  // Services without frame hooks: their place only fixes the order of teardown.
  Storage,        // AppStorage: the data folder and the preference store
  Services,       // Services: analytics, ads, attribution, social, review
  RenderSettings, // RenderSettings: render scale, samples, shadow size
  AppFocus,       // AppFocus: window focus as the game sees it
  // Physics: contacts after each physics tick.
  Physics,
  // The animate step (frame order step 7), in this order: pointer events first, so a click's
  // effects show in this frame's animation; then widgets, then 3D animation, then particles.
  Ui,        // UiSystem: hover, press and click
  Canvases,  // CanvasRegistry: the canvases that need a layout
  Widgets,   // WidgetSystem: 2D widget tracks and their events
  Animation, // AnimationSystem: animator controllers and their clip events
  Particles, // ParticleSimulation
  // The navigate step (frame order step 8).
  Navigation, // NavWorld: the crowd moves its agents
  // End of the frame, after removals and a scene load.
  Audio,         // AudioSystem: sources follow their objects, finished one-shots go
  ScreenCapture, // ScreenCapture: a screenshot of the finished frame, last
  // Systems that only tests make.
  Test,
};

} // namespace dr
