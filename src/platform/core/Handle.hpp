#pragma once
// Generation-checked handles. Every scene object and component is a HandleTarget with a slot in
// its thread's handle table; a Ref<T> holds the slot index and the generation it was made with
// and reads as null once the target is gone (the slot's generation moves on when it is freed).
// A world and its objects stay on the thread that made them, so handles resolve on that thread.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace dr {

class HandleTarget {
public:
  HandleTarget();
  HandleTarget(const HandleTarget&) = delete;
  HandleTarget& operator=(const HandleTarget&) = delete;
  virtual ~HandleTarget();

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

private:
  uint32_t index_;
  uint32_t generation_;
};

namespace handles {
struct Slot {
  HandleTarget* target = nullptr;
  uint32_t generation = 1;
};
// This thread's slots as the table last grew (empty once the thread's table is gone): handles
// resolve here inline, as nearly every frame step reads hundreds of them.
struct SlotView {
  const Slot* slots = nullptr;
  uint32_t size = 0;
};
extern thread_local constinit SlotView tSlots;
// The live target in a slot, or null when the generation does not match.
inline HandleTarget* resolve(uint32_t index, uint32_t generation) {
  const SlotView& v = tSlots;
  if (index >= v.size) return nullptr;
  const Slot& s = v.slots[index];
  return s.generation == generation ? s.target : nullptr;
}
// Number of live targets on this thread (for leak checks in tests).
// Asks the cache for the slot a handle resolves through (a hint; see Prefetch.hpp).
inline void prefetchSlot(uint32_t index) {
  const SlotView& v = tSlots;
  if (index < v.size) __builtin_prefetch(&v.slots[index]);
}
size_t liveCount();
} // namespace handles

template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      index_ = target->handleIndex();
      generation_ = target->handleGeneration();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(handles::resolve(index_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { *this = Ref(); }
  // Asks the cache for the slot this handle resolves through, ahead of a get().
  void prefetchSlot() const {
    if (generation_ != 0) handles::prefetchSlot(index_);
  }

private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0; // 0 never names a live target
};

} // namespace dr
