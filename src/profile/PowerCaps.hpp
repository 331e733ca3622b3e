#pragma once
// The level at which each of the 25 powers is owned (index = run upgrade − 1), or kNoCap for a
// power that can be bought for ever. Used by the powers tab (what can still be bought) and by the
// repair after a load (a level past its cap is cut to it).
#include <cstdint>
#include <limits>

namespace powerCaps {

constexpr int kCount = 25;
constexpr int32_t kNoCap = std::numeric_limits<int32_t>::max();

// clang-format off
constexpr int32_t kCaps[kCount] = {
    30, 25, 25, kNoCap, kNoCap,   // 1..5
    50, kNoCap, 35, 70, kNoCap,   // 6..10
    25, 50, 25, 70, kNoCap,       // 11..15
    kNoCap, 50, 10, 30, 7,        // 16..20
    kNoCap, 4, 25, 25, 50,        // 21..25
};
// clang-format on

// The cap of power `type` (1..25); kNoCap for one without, 0 for a type that does not exist.
constexpr int32_t capOf(int type) { return type >= 1 && type <= kCount ? kCaps[type - 1] : 0; }
// Whether power `type` at `level` can take one more level.
constexpr bool belowCap(int type, int32_t level) { return level < capOf(type); }

} // namespace powerCaps
