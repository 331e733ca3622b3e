#pragma once
// ShakeTransform: stacks any number of noise-driven shakes and puts their sum on its object's
// local position and rotation, so the shaken object is a child whose rest pose is the origin.
//
// Hooks: lateUpdate (advances every shake, drops the finished ones, writes the sums scaled by the
// player's screen-shake setting; with no shake both are zero).
// Called by: GM::ShakeScreen (AddShakeEvent with the run's shake).
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "ui/ShakeTransformEventData.hpp"

#include <memory>
#include <vector>

class ShakeTransform : public dr::Component {
public:
  struct ShakeEvent {
    float duration = 0;
    float timeRemaining = 0;
    std::shared_ptr<const ShakeTransformEventData> data; // shared, not copied
    dr::Vec3 noiseOffset{32, 32, 32};
    dr::Vec3 noise{0, 0, 0};

    explicit ShakeEvent(std::shared_ptr<const ShakeTransformEventData> d)
        : duration(d->duration), timeRemaining(d->duration), data(std::move(d)) {}
    ShakeTransformEventData::Target target() const { return data->target; }
    bool IsAlive() const { return timeRemaining > 0; }
    void Update(float dt);
  };

  std::vector<ShakeEvent> shakeEvents; // the running shakes

  void AddShakeEvent(std::shared_ptr<const ShakeTransformEventData> data);
  void AddShakeEvent(float amplitude, float frequency, float duration, dr::AnimationCurve blendOverLifetime,
                     ShakeTransformEventData::Target target);

protected:
  void lateUpdate() override;
};
