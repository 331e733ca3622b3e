#pragma once
// Frame timing. The world fills it at the start of each frame; everything reads it.

namespace dr {

struct Time {
  float deltaTime = 0;          // scaled seconds this frame (the fixed step inside physics ticks)
  float unscaledDeltaTime = 0;  // real seconds this frame, capped at maxUnscaledDelta
  float timeScale = 1;          // >= 0; 0 freezes scaled time, delayed calls and routines
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  float fixedDeltaTime = 0.02f; // seconds per physics tick
  int targetFrameRate = -1;     // frames per second the front end aims for; -1 = display rate
  long long frameCount = 0;     // frames completed
  static constexpr float maxUnscaledDelta = 1.0f / 3.0f;
  static constexpr int maxPhysicsTicksPerFrame = 20;
};

} // namespace dr
