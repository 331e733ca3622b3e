#pragma once
// StateHash: one 64-bit number for the state of everything that plays, so that two runs can be
// compared frame by frame. The world's objects are visited in their stable creation order and
// each component adds what it plays with through Component::hashState (positions, health,
// timers); components that do not override it add nothing. Floats are hashed bit for bit, with
// -0 taken as 0, so runs agree exactly or not at all.
#include "platform/core/Math.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace dr {

class World;

class StateHasher {
public:
  void add(uint64_t v);
  void add(long long v) { add(static_cast<uint64_t>(v)); }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(bool v) { add(static_cast<uint64_t>(v ? 1 : 0)); }
  void add(float v);
  void add(double v);
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(std::string_view s);

  uint64_t value() const { return hash_; }
  // Values added so far.
  uint64_t count() const { return count_; }

private:
  uint64_t hash_ = 0xcbf29ce484222325ull; // FNV-1a offset basis
  uint64_t count_ = 0;
};

// The hash of the world's state now (best taken between frames).
uint64_t stateHash(const World& world);
// A hash as 16 lower-case hex digits (how it is printed: JSON numbers lose bits above 2^53).
std::string stateHashText(uint64_t hash);

} // namespace dr
