#pragma once
// FPSDisplay: the frames-per-second readout in the upper-left corner: the real frame time
// smoothed over about ten frames, shown as 1 / that time, truncated, in white at 2 % of the
// screen height. F3 shows and hides it (a tool for players and testers).
//
// Hooks: update (smooths the unscaled frame time, reads F3), lateUpdate (asks for this frame's
// label). Reads the world's time and screen size; writes nothing else.
#include "platform/core/Component.hpp"

#include <string>

class FPSDisplay : public dr::Component {
public:
  static constexpr float kSmoothing = 0.1f; // fraction of the way to the new frame time per frame
  static constexpr int kHeightPercent = 2;  // label height and font size, percent of the screen height
  static constexpr const char* kToggleKey = "F3";

  bool visible = false; // preset: whether the readout shows; F3 flips it

  // 1 / deltaTime truncated (0 before the first frame).
  int FramesPerSecond() const;
  std::string Text() const { return std::to_string(FramesPerSecond()); }
  float smoothedDeltaTime() const { return deltaTime; }

protected:
  void update() override;
  void lateUpdate() override;

private:
  float deltaTime = 0; // smoothed real frame time, seconds
};
