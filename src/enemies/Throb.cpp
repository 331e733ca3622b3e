/*
 * Scales the object by a sine swell times a fade factor, and dims its renderers as that fade runs
 * down. Start must record the size and colours first, because each frame is computed from those
 * and not from the last result.
 */
#include "enemies/Throb.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"

#include <cmath>

void Throb::start() {
  size_ = transform().localScale;
  // A null renderer still gets a colour, keeping both lists matched index for index.
  for (const auto& r : renderers) colors_.push_back(r ? r->material().color : dr::Color{1, 1, 1, 1});
}

void Throb::update() {
  age_ += world().time().deltaTime;
  const float swell = 1 + amount * std::sin(6.2831853f * rate * age_);
  float left = 1;
  // With life 5 and fadeTime 1, age 4.75 gives 0.25: alpha is quartered and the swell is
  // multiplied by 0.55.
  if (life > 0) left = dr::clamp01((life - age_) / fadeTime);
  const float s = swell * (0.4f + 0.6f * left);
  transform().localScale = {size_.x * s, size_.y, size_.z * s};
  if (left >= 1) return;
  for (size_t i = 0; i < renderers.size() && i < colors_.size(); ++i)
    if (dr::MeshRenderer* r = renderers[i].get()) {
      dr::Color c = colors_[i];
      c.a *= left;
      r->material().color = c;
    }
}
