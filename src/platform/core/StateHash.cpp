/*
 * Reduces component state to one order-dependent FNV-1a hash: every add overload ends in
 * add(uint64_t), whose count lets stateHash close each component's contribution.
 */
#include "platform/core/StateHash.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

#include <bit>
#include <cmath>
#include <limits>

namespace dr {

void StateHasher::add(uint64_t v) {
  // FNV-1a over the value's eight bytes.
  for (int i = 0; i < 8; ++i) {
    // Takes the low byte first by shifting, so the machine's byte order does not matter.
    hash_ ^= (v >> (8 * i)) & 0xffu;
    hash_ *= 0x100000001b3ull;
  }
  ++count_;
}

void StateHasher::add(float v) {
  if (v == 0.0f) v = 0.0f;                                        // -0 and 0 are the same state
  if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN(); // one NaN
  add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v)));
}

void StateHasher::add(double v) {
  if (v == 0.0) v = 0.0;
  if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
  add(std::bit_cast<uint64_t>(v));
}

void StateHasher::add(std::string_view s) {
  // The length keeps boundaries apart: "ab", "c" adds 2,a,b,1,c while "a", "bc" adds 1,a,2,b,c.
  add(static_cast<uint64_t>(s.size()));
  // Without the unsigned step a negative char would sign-extend.
  for (char c : s) add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
}

uint64_t stateHash(const World& world) {
  StateHasher h;
  for (const auto& o : world.objects()) {
    if (o->pendingRemoval()) continue;
    for (const auto& c : o->components()) {
      // Each contribution is closed by how much it added, so values cannot slide between
      // neighbours.
      const uint64_t before = h.count();
      c->hashState(h);
      // A component that adds nothing leaves the hash unchanged.
      if (h.count() != before) h.add(h.count() - before);
    }
  }
  return h.value();
}

std::string stateHashText(uint64_t hash) {
  constexpr const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  // Fills from the right, lowest four bits first: 0x2f gives fourteen zeros, then 2f.
  for (int i = 15; i >= 0; --i, hash >>= 4) s[static_cast<size_t>(i)] = digits[hash & 0xf];
  return s;
}

} // namespace dr
