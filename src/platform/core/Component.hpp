#pragma once
// Base of every component. The world calls the hooks in this order over an object's life:
// awake (once, when the object is first active), onEnable (each activation), start (once, before
// the first frame tick), update / lateUpdate / fixedUpdate while active and enabled,
// onTriggerEnter / onTriggerExit from the physics step, onDisable (each deactivation) and
// onDestroy (once, at removal, if awake ran).
//
// Named operations: a component registers what animations, delayed calls and buttons may call
// by name; invoke() schedules one after a delay in scaled seconds.
#include "platform/core/Handle.hpp"
#include "platform/core/Routine.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dr {

class SceneObject;
class StateHasher;
class Transform;
class World;

class Component;

namespace detail {
// Whether T (or a class between it and Component) overrides a frame hook, read from the type of
// the member pointer the hook's name gives: a class that keeps the base hook never ticks, so the
// frame need not walk it to find that out.
template <class T> struct TickHooks : T {
  using Base = void (Component::*)();
  static constexpr bool kUpdate = !std::is_same_v<decltype(&TickHooks::update), Base>;
  static constexpr bool kLateUpdate = !std::is_same_v<decltype(&TickHooks::lateUpdate), Base>;
  static constexpr bool kFixedUpdate = !std::is_same_v<decltype(&TickHooks::fixedUpdate), Base>;
};
} // namespace detail

class Component : public HandleTarget {
public:
  Component() = default;
  ~Component() override;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && *objectActive_ && !removed_; }
  // Asks the cache for what isActiveAndEnabled() reads beyond the component (a hint for walks
  // over many components; see Prefetch.hpp).
  void prefetchActive() const { __builtin_prefetch(objectActive_); }

  // Named operations.
  void registerOp(std::string name, std::function<void()> fn);
  bool hasOp(std::string_view name) const;
  // Calls the operation if this component has it; returns whether it did.
  bool callOp(std::string_view name);
  // Asks the cache for the table callOp() reads (a hint; see Prefetch.hpp).
  void prefetchOps() const { __builtin_prefetch(ops_.data()); }

  // Delayed calls by name, in seconds of scaled game time.
  void invoke(std::string_view op, float delaySeconds);
  void cancelInvoke(std::string_view op);
  void cancelAllInvokes();
  bool isInvoking(std::string_view op) const;

  // Resumable routines.
  void startRoutine(Routine routine, std::string name = {});
  void registerRoutine(std::string name, std::function<Routine()> factory);
  // Starts a registered routine by name; false when there is none of that name.
  bool startRoutine(std::string_view name);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

  // Adds what this component plays with (position, health, timers) to the state hash that lets
  // two runs be compared frame by frame (see StateHash). Components that play override it; the
  // rest add nothing.
  virtual void hashState(StateHasher& /*hasher*/) const {}

protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The empty base ticks note that a component does not tick, so the frame skips it from then
  // on; an override must not call them.
  virtual void update() { hasUpdate_ = false; }
  virtual void lateUpdate() { hasLateUpdate_ = false; }
  virtual void fixedUpdate() { hasFixedUpdate_ = false; }
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onTriggerExit(SceneObject& /*other*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

private:
  friend class World;
  friend class SceneObject;

  // Notes which frame hooks a component of type T has; the frame lists it only for those.
  template <class T> void noteTickHooks() {
    hasUpdate_ = detail::TickHooks<T>::kUpdate;
    hasLateUpdate_ = detail::TickHooks<T>::kLateUpdate;
    hasFixedUpdate_ = detail::TickHooks<T>::kFixedUpdate;
  }

  SceneObject* object_ = nullptr;
  const bool* objectActive_ = nullptr; // the object's activeInHierarchy flag, read on every frame hook
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSignalled_ = false; // onEnable ran and onDisable has not yet
  bool removed_ = false;         // marked for removal at the end of the frame
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  bool hasFixedUpdate_ = true;
  bool hadCalls_ = false;    // a delayed call was ever scheduled on it
  bool hadRoutines_ = false; // a routine was ever started on it
  uint64_t seq_ = 0;         // attach order within the world
  std::vector<std::pair<std::string, std::function<void()>>> ops_;
  std::vector<std::pair<std::string, std::function<Routine()>>> routineFactories_;
};

} // namespace dr
