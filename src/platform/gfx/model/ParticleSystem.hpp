#pragma once
// ParticleSystem: a small CPU particle emitter (muzzle flashes, blood, flames, glows, smoke).
// Particles start at the object's world position, fly out along its forward (+z) within a cone
// (or in every direction from a sphere), fall with gravity, fade from startColor to endColor and
// scale from startSize to startSize * endSizeFactor over their life. They live in world space, so
// moving the emitter does not drag particles already in flight.
//
// Hooks: onEnable (joins the ParticleSimulation, which advances it in the frame's animation step
// on scaled game time, or real time with useUnscaledTime; plays when playOnAwake). Game code
// calls play, stop, emit and reads isPlaying; the renderer reads particles().
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace dr {

struct Particle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  float age = 0;      // seconds since birth
  float lifetime = 1; // seconds it lives, > 0
  float size = 1;     // start size, units
  float spin = 0;     // random phase for the renderer, [0, 1)
};

// A value drawn uniformly in [min, max] for each particle.
struct FloatRange {
  float min = 1, max = 1;
};

struct ParticleBurst {
  float time = 0; // seconds into each cycle, >= 0
  int count = 10; // particles, >= 0
};

enum class EmitterShape { Cone, Sphere };

class ParticleSystem : public Component {
public:
  // Timing.
  float duration = 1; // seconds of one emission cycle, > 0
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;

  // Per-particle start values.
  FloatRange startLifetime{1, 1}; // seconds, > 0
  FloatRange startSpeed{5, 5};    // units per second
  FloatRange startSize{0.3f, 0.3f};
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0}; // colour at the end of life; the colour blends linearly
  float endSizeFactor = 1;    // size at the end of life as a fraction of the start size, >= 0
  float gravityModifier = 0;  // multiples of 9.81 units/s^2 pulling down
  float drag = 0;             // per second, >= 0: speed lost in proportion to speed

  // Emission.
  float rateOverTime = 10; // particles per second while playing, >= 0
  std::vector<ParticleBurst> bursts;
  EmitterShape shape = EmitterShape::Cone;
  float coneAngle = 25;   // degrees from forward, [0, 90]
  float shapeRadius = 0;  // units: particles start anywhere within this radius
  int maxParticles = 500; // alive at once; emission beyond it is dropped
  // Start speed, start size and shape radius follow the object's world scale (its largest axis),
  // so an effect scaled up reaches as far as it has grown.
  bool scaleWithObject = false;

  // Drawing.
  bool additive = false; // glows and flames add light; smoke and blood blend

  void play();
  // Stops emitting; particles in flight live out their life unless `clear`.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // Emits `count` particles at once, whether or not the system is playing.
  void emit(int count);

  // True from play() until stop(); a system that does not loop also stops by itself once its
  // cycle has ended and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or with particles still in flight.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float cycleTime() const { return cycleTime_; }

  // The colour and size of a particle now (for drawing).
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  // Advances by `dt` seconds: ages, moves and removes particles, then emits what the rate and
  // bursts ask for. The ParticleSimulation calls it; tests may call it directly.
  void simulate(float dt);

  // Seeds this emitter's own random source (the simulation gives each emitter a seed, so effects
  // never draw from the game's random numbers).
  void seed(uint64_t s) { rng_ = s ? s : 0x9E3779B97F4A7C15ull; }

protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  friend class ParticleSimulation;
  // Back into the simulation's walk before anything that can make a resting emitter move again.
  void wake();
  float random01();
  float range(const FloatRange& r);
  void spawn(const Vec3& origin, const Quat& rotation, float scale);
  float spawnScale() const;
  void finishIfDone();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;     // seconds into the current cycle
  float emitCredit_ = 0;    // fractional particles owed by the rate
  bool burstArmed_ = false; // the cycle's time-0 bursts are still to fire
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;
  bool registered_ = false;
  // At rest (nothing in flight, not emitting, not playing): the simulation keeps it aside and
  // stops walking it until play() or emit(), as a step would change nothing.
  bool resting_ = false;
  size_t restIndex_ = 0;      // its place in the simulation's resting list
  uint64_t disabledPass_ = 0; // the simulation's pass count when it was last disabled
};

} // namespace dr
