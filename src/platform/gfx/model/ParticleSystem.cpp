#include "platform/gfx/model/ParticleSystem.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSimulation.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

void ParticleSystem::onEnable() {
  ParticleSimulation& sim = world().systemOrAdd<ParticleSimulation>();
  // Resting and a pass has run since it was disabled: walked, that pass would have let it go.
  if (resting_ && sim.passes() > disabledPass_) {
    sim.unrest(*this);
    registered_ = false;
  }
  if (!registered_) {
    sim.add(*this);
    registered_ = true;
  }
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  if (!resting_) return;
  if (const ParticleSimulation* sim = world().system<ParticleSimulation>()) disabledPass_ = sim->passes();
}

void ParticleSystem::onDestroy() {
  if (!resting_) return;
  if (ParticleSimulation* sim = world().system<ParticleSimulation>()) sim->unrest(*this);
}

void ParticleSystem::wake() {
  if (!resting_) return;
  ParticleSimulation* sim = world().system<ParticleSimulation>();
  if (!sim) return;
  sim->unrest(*this);
  if (!isActiveAndEnabled() && sim->passes() > disabledPass_) {
    registered_ = false; // a pass met it disabled and let it go; enabling it joins it anew
    return;
  }
  sim->rejoin(*this);
}

void ParticleSystem::play() {
  wake();
  if (!playing_ || !emitting_) {
    cycleTime_ = 0;
    emitCredit_ = 0;
    // Bursts at time 0 go off with the first simulated step.
    burstArmed_ = true;
  }
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
  wake();
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const float scale = spawnScale();
  for (int i = 0; i < count; ++i) spawn(origin, rotation, scale);
}

float ParticleSystem::spawnScale() const {
  if (!scaleWithObject) return 1;
  const Vec3 s = glm::abs(transform().lossyScale());
  return std::max({s.x, s.y, s.z});
}

Color ParticleSystem::colorOf(const Particle& p) const { return lerp(startColor, endColor, p.age / p.lifetime); }

float ParticleSystem::sizeOf(const Particle& p) const { return p.size * lerp(1.0f, endSizeFactor, p.age / p.lifetime); }

float ParticleSystem::random01() {
  // xorshift64*: each emitter has its own stream so effects never move the game's random draws.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

float ParticleSystem::range(const FloatRange& r) { return r.min + (r.max - r.min) * random01(); }

void ParticleSystem::spawn(const Vec3& origin, const Quat& rotation, float scale) {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec3 dir;
  if (shape == EmitterShape::Sphere) {
    const float z = random01() * 2 - 1;
    const float a = random01() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = Vec3(r * std::cos(a), r * std::sin(a), z);
  } else {
    // Uniform over the cone's cap around +z.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)));
    const float z = 1 - random01() * (1 - cosMax);
    const float a = random01() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    dir = rotation * Vec3(r * std::cos(a), r * std::sin(a), z);
  }
  Particle p;
  p.position = origin + (shapeRadius > 0 ? dir * (shapeRadius * scale * random01()) : Vec3(0));
  p.velocity = dir * (range(startSpeed) * scale);
  p.lifetime = std::max(1e-3f, range(startLifetime));
  p.size = range(startSize) * scale;
  p.spin = random01();
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (particles_.empty() && !emitting_) { // at rest: nothing moves and nothing is born
    finishIfDone();
    return;
  }
  if (dt < 0) dt = 0;
  // Age and move what is in flight.
  const Vec3 gravity(0, -9.81f * gravityModifier, 0);
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) {
    finishIfDone();
    return;
  }
  const float cycle = std::max(1e-3f, duration);
  const float before = cycleTime_;
  float after = before + dt;
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const float scale = spawnScale();

  // Bursts whose time falls in (before, after], plus time-0 bursts on the first step of a cycle.
  auto fireBursts = [&](float from, float to, bool includeStart) {
    for (const ParticleBurst& b : bursts) {
      const bool hit = (b.time > from && b.time <= to) || (includeStart && b.time <= from);
      if (hit)
        for (int i = 0; i < b.count; ++i) spawn(origin, rotation, scale);
    }
  };
  fireBursts(before, std::min(after, cycle), burstArmed_);
  burstArmed_ = false;

  // Rate: the cycle's share of this step (a step running past the end of a one-shot cycle only
  // emits up to the end).
  const float emitTime = looping ? dt : std::max(0.0f, std::min(after, cycle) - before);
  emitCredit_ += rateOverTime * emitTime;
  const int n = static_cast<int>(emitCredit_);
  emitCredit_ -= static_cast<float>(n);
  for (int i = 0; i < n; ++i) spawn(origin, rotation, scale);

  if (after >= cycle) {
    if (looping) {
      // Wrap, firing the next cycle's bursts that the rest of the step reaches.
      while (after >= cycle) {
        after -= cycle;
        fireBursts(-1.0f, std::min(after, cycle), false);
      }
    } else {
      emitting_ = false;
      after = cycle;
    }
  }
  cycleTime_ = after;
  finishIfDone();
}

void ParticleSystem::finishIfDone() {
  if (playing_ && !emitting_ && !looping && particles_.empty()) playing_ = false;
}

} // namespace dr
