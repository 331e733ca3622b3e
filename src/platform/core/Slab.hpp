#pragma once
// Same-type storage for the objects the frame walks by the thousand (enemies, their animators,
// scene objects). Each is otherwise its own heap block, placed between whatever else was
// allocated at the time, so a walk over two thousand of them jumps all over memory. A class opts
// in with DR_SLAB_ALLOCATED(Class): its operator new then takes slots from chunks of kSlabChunk
// objects of that class, and operator delete gives the slot back for the next one. Ownership is
// unchanged (a unique_ptr still owns each object); the slab is only where it lives.
//
// DR_SLAB_ALLOCATED_AT(Class, lead) also places each object so that its byte `lead` starts a
// cache line: a class whose walked fields begin there (a scene object's parent link and
// transform) then has them on one line rather than across two.
//
// A class derived from an opted-in one is of another size: it goes to the ordinary heap (the
// sized operator delete tells the two apart). Chunks are kept for the life of the process and
// slots are shared by every thread under a lock (worlds on several threads allocate rarely
// compared with what they walk).
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace dr {

inline constexpr size_t kSlabChunk = 256;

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

  void* allocate() {
    std::lock_guard lock(mutex_);
    if (free_ == nullptr) grow();
    FreeSlot* s = free_;
    free_ = s->next;
    return s;
  }

  void release(void* p) {
    std::lock_guard lock(mutex_);
    auto* s = static_cast<FreeSlot*>(p);
    s->next = free_;
    free_ = s;
  }

private:
  struct FreeSlot {
    FreeSlot* next;
  };

  // A new chunk's slots join the free list so that they are handed out in address order.
  void grow() {
    auto* chunk = static_cast<std::byte*>(::operator new(size_* kSlabChunk + shift_, std::align_val_t(64)));
    chunks_.push_back(chunk);
    for (size_t i = kSlabChunk; i-- > 0;) {
      auto* s = reinterpret_cast<FreeSlot*>(chunk + shift_ + i * size_);
      s->next = free_;
      free_ = s;
    }
  }

  size_t size_, shift_;
  std::mutex mutex_;
  FreeSlot* free_ = nullptr;
  std::vector<std::byte*> chunks_; // kept to the end of the process, never freed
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
