// The screen shake: shakes stack by adding up, a shake's last frame still moves the object and
// the next frame it is back at rest, and the default strength curve peaks at a fifth of the life.
#include "ui/ShakeTransform.hpp"
#include "platform/anim/PerlinNoise.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Target = ShakeTransformEventData::Target;
constexpr float kFrame = 1.0f / 60.0f;

struct Shaken {
  dr::World world{1};
  ShakeTransform* shaker = &world.createObject("Shaken").addComponent<ShakeTransform>();
  dr::Vec3 position() const { return shaker->transform().localPosition; }
  dr::Vec3 angles() const { return shaker->transform().localEulerAngles(); }
};

std::shared_ptr<ShakeTransformEventData> shake(float amplitude, float frequency, float duration,
                                               Target target = Target::Position) {
  auto d = std::make_shared<ShakeTransformEventData>();
  d->Init(amplitude, frequency, duration, d->blendOverLifetime, target);
  return d;
}

void expectNear(dr::Vec3 a, dr::Vec3 b, const char* what, int frame) {
  EXPECT_NEAR(a.x, b.x, 1e-5f) << what << " at frame " << frame;
  EXPECT_NEAR(a.y, b.y, 1e-5f) << what << " at frame " << frame;
  EXPECT_NEAR(a.z, b.z, 1e-5f) << what << " at frame " << frame;
}

// Two shakes started at different frames, each in a world of its own and both in a third: the
// third world's object is moved by their sum on every frame. A rotation shake turns the object
// and never moves it.
TEST(ShakeTransform, OverlappingShakesAddUpPerTarget) {
  Shaken first, second, both;
  auto a = shake(0.8f, 9, 0.5f), b = shake(0.3f, 23, 0.4f), turn = shake(5, 4, 0.6f, Target::Rotation);
  first.shaker->AddShakeEvent(a);
  both.shaker->AddShakeEvent(a);
  both.shaker->AddShakeEvent(turn);
  bool movedApart = false, turned = false;
  for (int f = 0; f < 45; ++f) {
    if (f == 7) {
      second.shaker->AddShakeEvent(b);
      both.shaker->AddShakeEvent(b);
    }
    for (Shaken* s : {&first, &second, &both}) s->world.step(kFrame);
    expectNear(both.position(), first.position() + second.position(), "position", f);
    turned |= glm::length(both.angles()) > 1e-3f;
    EXPECT_EQ(glm::length(first.angles()), 0.0f);
    movedApart |= glm::length(first.position()) > 1e-3f && glm::length(second.position()) > 1e-3f;
  }
  EXPECT_TRUE(movedApart) << "both shakes were running together";
  EXPECT_TRUE(turned) << "the rotation shake turns the object and moves it not at all";
}

// A flat strength curve, so that the last frame's contribution is not zero by the curve alone:
// eight frames of 1/16 s use up half a second exactly.
TEST(ShakeTransform, TheLastFrameStillCountsThenTheObjectIsAtRest) {
  Shaken s;
  s.shaker->transform().localPosition = {5, 5, 5}; // the rest pose is the origin, whatever was there
  s.shaker->AddShakeEvent(1, 3, 0.5f, dr::AnimationCurve::constant(0, 1, 1), Target::Position);
  for (int f = 1; f <= 8; ++f) {
    s.world.step(1.0f / 16);
    EXPECT_GT(glm::length(s.position()), 1e-4f) << "frame " << f;
    EXPECT_EQ(s.shaker->shakeEvents.size(), f < 8 ? 1u : 0u) << "frame " << f;
  }
  s.world.step(1.0f / 16);
  EXPECT_EQ(s.position(), dr::Vec3(0, 0, 0));
  EXPECT_EQ(s.angles(), dr::Vec3(0, 0, 0));
}

// The default curve over a one-second shake: the object's offset divided by the raw noise at the
// same point of the walk is the curve's strength.
TEST(ShakeTransform, TheDefaultCurveIsAtFullStrengthAtAFifthOfTheLife) {
  struct Case {
    int frames; // of 1/20 s
    float minStrength, maxStrength;
  };
  const std::vector<Case> cases = {{2, 0.3f, 0.95f}, {4, 0.999f, 1.001f}, {10, 0.3f, 0.9f}, {18, 0.0f, 0.2f}};
  for (const Case& c : cases) {
    Shaken s;
    const float amplitude = 2, frequency = 1.7f;
    s.shaker->AddShakeEvent(shake(amplitude, frequency, 1));
    for (int f = 0; f < c.frames; ++f) s.world.step(0.05f);
    const float o = 32 + frequency * 0.05f * static_cast<float>(c.frames);
    const float raw = (dr::perlinNoise(o, 0) - 0.5f) * amplitude;
    ASSERT_GT(std::abs(raw), 0.01f) << "pick a walk where the noise is not near its middle";
    const float strength = s.position().x / raw;
    EXPECT_GE(strength, c.minStrength) << c.frames * 0.05f << " s";
    EXPECT_LE(strength, c.maxStrength) << c.frames * 0.05f << " s";
  }
}

} // namespace
