#pragma once
// Same-type storage for the objects the frame walks by the thousand (enemies, their animators,
// scene objects). Each is otherwise its own heap block, placed between whatever else was
// allocated at the time, so a walk over two thousand of them jumps all over memory. A class opts
// in with DR_SLAB_ALLOCATED(Class): its operator new then takes slots from chunks of kSlabChunk
// objects of that class (the lowest free one first), and operator delete gives the slot back.
// Ownership is unchanged (a unique_ptr still owns each object); the slab is only where it lives.
//
// DR_SLAB_ALLOCATED_AT(Class, lead) also places each object so that its byte `lead` starts a
// cache line: a class whose walked fields begin there (a scene object's parent link and
// transform) then has them on one line rather than across two.
//
// A class derived from an opted-in one is of another size: it goes to the ordinary heap (the
// sized operator delete tells the two apart). Chunks are kept for the life of the process and
// slots are shared by every thread under a lock (worlds on several threads allocate rarely
// compared with what they walk).
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace dr {

inline constexpr size_t kSlabChunk = 256; // a multiple of 64

// Under the address sanitizer every object keeps its own heap block, so that a use after free is
// still caught (a slot handed straight back out would hide it).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlabsOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSlabsOn = false;
#else
inline constexpr bool kSlabsOn = true;
#endif
#else
inline constexpr bool kSlabsOn = true;
#endif

namespace detail {

class SlabPool {
public:
  // Slots of `size` bytes rounded up to whole cache lines, each starting `shift` bytes into one.
  SlabPool(size_t size, size_t shift) : size_((size + 63) / 64 * 64), shift_(shift) {}

  // The free slot at the lowest address: whatever was freed before, and in whatever order (a
  // scene's objects going, a horde dying and coming back), new objects fill memory from the
  // bottom, close together and in the order they are made.
  void* allocate() {
    std::lock_guard lock(mutex_);
    while (first_ < chunks_.size() && chunks_[first_].freeCount == 0) ++first_;
    if (first_ == chunks_.size()) grow();
    Chunk& c = chunks_[first_];
    for (size_t w = 0;; ++w)
      if (c.free[w] != 0) {
        const unsigned bit = static_cast<unsigned>(std::countr_zero(c.free[w]));
        c.free[w] &= ~(uint64_t(1) << bit);
        --c.freeCount;
        return c.base + shift_ + (w * 64 + bit) * size_;
      }
  }

  void release(void* p) {
    std::lock_guard lock(mutex_);
    auto* b = static_cast<std::byte*>(p);
    const auto it = std::upper_bound(chunks_.begin(), chunks_.end(), b,
                                     [](const std::byte* q, const Chunk& c) { return q < c.base; });
    Chunk& c = *(it - 1);
    const size_t slot = static_cast<size_t>(b - c.base - static_cast<std::ptrdiff_t>(shift_)) / size_;
    c.free[slot / 64] |= uint64_t(1) << (slot % 64);
    ++c.freeCount;
    first_ = std::min(first_, static_cast<size_t>(it - 1 - chunks_.begin()));
  }

private:
  struct Chunk {
    std::byte* base;
    std::array<uint64_t, kSlabChunk / 64> free; // a set bit: that slot is free
    size_t freeCount;
  };

  // Chunks stay in address order; the new one has every slot free, and all before it are full.
  void grow() {
    Chunk c{static_cast<std::byte*>(::operator new(size_* kSlabChunk + shift_, std::align_val_t(64))), {}, kSlabChunk};
    c.free.fill(~uint64_t(0));
    const auto at = std::upper_bound(chunks_.begin(), chunks_.end(), c.base,
                                     [](const std::byte* q, const Chunk& k) { return q < k.base; });
    first_ = static_cast<size_t>(at - chunks_.begin());
    chunks_.insert(at, c);
  }

  size_t size_, shift_;
  std::mutex mutex_;
  size_t first_ = 0;          // every chunk before this one is full
  std::vector<Chunk> chunks_; // by address; kept to the end of the process, never freed
};

// One pool per class, made on first use and never destroyed: an object freed during the
// process's exit (a static world's last objects) still finds its pool.
template <class T, size_t Lead> SlabPool& slabPool() {
  static_assert(sizeof(T) >= sizeof(void*) && alignof(T) <= 16 && Lead % 16 == 0);
  alignas(SlabPool) static std::byte storage[sizeof(SlabPool)];
  static SlabPool* pool = ::new (storage) SlabPool(sizeof(T), (64 - Lead % 64) % 64);
  return *pool;
}

} // namespace detail

template <class T, size_t Lead = 0> struct Slab {
  static void* allocate(size_t size) {
    if (!kSlabsOn || size != sizeof(T)) return ::operator new(size);
    return detail::slabPool<T, Lead>().allocate();
  }
  static void release(void* p, size_t size) noexcept {
    if (p == nullptr) return;
    if (!kSlabsOn || size != sizeof(T)) {
      ::operator delete(p);
      return;
    }
    detail::slabPool<T, Lead>().release(p);
  }
};

} // namespace dr

// Inside a class body: objects of exactly this class live in its slab.
#define DR_SLAB_ALLOCATED(Class) DR_SLAB_ALLOCATED_AT(Class, 0)
#define DR_SLAB_ALLOCATED_AT(Class, lead)                                                                              \
  static void* operator new(size_t size) { return ::dr::Slab<Class, lead>::allocate(size); }                           \
  static void operator delete(void* p, size_t size) noexcept { ::dr::Slab<Class, lead>::release(p, size); }
