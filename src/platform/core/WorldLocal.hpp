#pragma once
// State that belongs to the running world but is reached by a static name, so that two worlds
// can run side by side, one per thread, each with its own value.
//
//   static inline dr::WorldValue<int> counter;   // an int per world, 0 at first
//   static dr::WorldInstance<GM> instance;        // a handle per world, null at first
//
// The declared object is only a key; its value lives in the current world (World::current():
// the world running a frame or a hook on this thread, else the newest world this thread made).
#include "platform/core/Handle.hpp"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>

namespace dr {

class World;

namespace worldlocal {
// A fresh slot number for each declared key (at static initialisation).
size_t nextSlot();
// The current world's storage for `slot`, made by `make` when it is missing.
struct Box {
  virtual ~Box() = default;
};
Box& slotOf(World& world, size_t slot, std::unique_ptr<Box> (*make)());
World* current();
World& worldOf(const HandleTarget& target); // the world of a component or scene object
} // namespace worldlocal

template <class T> class WorldValue {
public:
  WorldValue() : slot_(worldlocal::nextSlot()) {}
  WorldValue(const WorldValue&) = delete;
  WorldValue& operator=(const WorldValue&) = delete;

  // The current world's value; there must be a world on this thread.
  T& value() const {
    World* w = worldlocal::current();
    assert(w && "a world value is read with no world on this thread: make a dr::World first");
    return in(*w);
  }
  T& in(World& w) const { return static_cast<Held&>(worldlocal::slotOf(w, slot_, &make)).value; }

  operator T&() const { return value(); }
  WorldValue& operator=(const T& v) {
    value() = v;
    return *this;
  }
  T& operator++() const { return ++value(); }

private:
  struct Held : worldlocal::Box {
    T value{};
  };
  static std::unique_ptr<worldlocal::Box> make() { return std::make_unique<Held>(); }
  size_t slot_;
};

// The one live T of the current world, as a handle: null before one registers itself and once
// it is removed. Reads like a Ref<T>.
template <class T> class WorldInstance {
public:
  WorldInstance() = default;
  WorldInstance(const WorldInstance&) = delete;
  WorldInstance& operator=(const WorldInstance&) = delete;

  T* get() const {
    World* w = worldlocal::current();
    return w ? ref_.in(*w).get() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator Ref<T>() const { return Ref<T>(get()); }

  // Registers `target` as its own world's instance (null clears the current world's).
  WorldInstance& operator=(T* target) {
    if (target)
      ref_.in(worldlocal::worldOf(*target)) = Ref<T>(target);
    else
      reset();
    return *this;
  }
  void reset() {
    if (World* w = worldlocal::current()) ref_.in(*w).reset();
  }

private:
  WorldValue<Ref<T>> ref_;
};

} // namespace dr
