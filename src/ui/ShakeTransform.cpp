/*
 * Sums the running shakes once per frame. AddShakeEvent queues a shake; lateUpdate steps each one
 * through ShakeEvent::Update, adds its noise to the position or rotation total and writes both
 * totals to the transform. The local pose is overwritten, not added to, so no offset builds up
 * between frames.
 */
#include "ui/ShakeTransform.hpp"

#include "platform/anim/PerlinNoise.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "ui/SettingsEffects.hpp"

void ShakeTransform::ShakeEvent::Update(float dt) {
  timeRemaining -= dt;
  noiseOffset += dr::Vec3(data->frequency * dt);
  const float o = noiseOffset.x;
  // Each axis reads its own row of the noise, so the axes move differently; subtracting 0.5 lets
  // the shake go both ways.
  noise = dr::Vec3(dr::perlinNoise(o, 0), dr::perlinNoise(o, 1), dr::perlinNoise(o, 2)) - dr::Vec3(0.5f);
  // A shake of 2 seconds with 1.5 left has age 0.25.
  const float age = duration > 0 ? 1 - timeRemaining / duration : 1;
  noise *= data->amplitude * data->blendOverLifetime.evaluate(age);
}

void ShakeTransform::AddShakeEvent(std::shared_ptr<const ShakeTransformEventData> data) {
  // The null test must come first, since ShakeEvent's constructor reads the data.
  if (data && data->duration > 0) shakeEvents.emplace_back(std::move(data));
}

void ShakeTransform::AddShakeEvent(float amplitude, float frequency, float duration,
                                   dr::AnimationCurve blendOverLifetime, ShakeTransformEventData::Target target) {
  auto data = std::make_shared<ShakeTransformEventData>();
  data->Init(amplitude, frequency, duration, std::move(blendOverLifetime), target);
  AddShakeEvent(std::move(data));
}

void ShakeTransform::lateUpdate() {
  const float dt = world().time().deltaTime;
  dr::Vec3 position{0, 0, 0}, rotation{0, 0, 0};
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (size_t i = shakeEvents.size(); i-- > 0;) {
    ShakeEvent& e = shakeEvents[i];
    e.Update(dt);
    // Noise and target are copied out first, because the erase below invalidates e.
    const dr::Vec3 noise = e.noise;
    const bool moves = e.target() == ShakeTransformEventData::Target::Position;
    if (!e.IsAlive()) shakeEvents.erase(shakeEvents.begin() + static_cast<std::ptrdiff_t>(i)); // counts this frame
    (moves ? position : rotation) += noise;
  }
  // The player's shake strength scales what is shown, not the shakes themselves.
  const float keep = SettingsEffects::ShakeScale(world());
  transform().localPosition = position * keep;
  transform().setLocalEulerAngles(rotation * keep);
}
