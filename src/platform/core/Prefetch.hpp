#pragma once
// Cache hints for the frame's long walks over components scattered in memory (a thousand
// enemies' animators, widgets, frame hooks): asking for the next items' memory a few steps ahead
// hides most of the wait for it. A hint only: it never changes what the code reads or does, and
// an address that is no longer valid is harmless.
#include <cstddef>

namespace dr {

inline void prefetch(const void* p) { __builtin_prefetch(p); }

// How many items ahead a walk asks for an item's own memory; what that memory points to is asked
// for half as far ahead, once the item itself has arrived.
inline constexpr size_t kPrefetchAhead = 8;

} // namespace dr
