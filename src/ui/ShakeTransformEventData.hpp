#pragma once
// ShakeTransformEventData: one shake's description (a shared data record, not a component):
// what it moves, how strong and fast it is, how long it lasts and its strength over its life.
#include "platform/anim/AnimationCurve.hpp"

struct ShakeTransformEventData {
  enum class Target { Position = 0, Rotation = 1 };

  Target target = Target::Position;
  float amplitude = 1; // units (Position) or degrees (Rotation) at full strength, >= 0
  float frequency = 1; // noise walked per second, >= 0
  float duration = 1;  // seconds, > 0
  // Strength over the shake's life, sampled from 0 (start) to 1 (end): a fast rise to full
  // strength at a fifth of the life and a slow fall to nothing.
  dr::AnimationCurve blendOverLifetime{{{0, 0, 0, 12.566371f}, {0.2f, 1, 0, 0}, {1, 0, 0, 0}}};

  void Init(float amplitude_, float frequency_, float duration_, dr::AnimationCurve blendOverLifetime_,
            Target target_) {
    amplitude = amplitude_;
    frequency = frequency_;
    duration = duration_;
    blendOverLifetime = std::move(blendOverLifetime_);
    target = target_;
  }
};
