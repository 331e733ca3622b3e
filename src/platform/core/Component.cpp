/*
 * Keeps a component's two tables of named callables, operations and routine factories, and passes
 * enabling, delayed calls and running routines on to the world. The world is reached through
 * object_, which is dereferenced unchecked, so those requests need an attached component.
 * Registering and looking up names touch the component alone.
 */
#include "platform/core/Component.hpp"

#include "platform/core/World.hpp"

namespace dr {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  // enabled_ is not written here; the world is handed the change, and a repeated value never
  // reaches it.
  world().setComponentEnabled(*this, on);
}

void Component::registerOp(std::string name, std::function<void()> fn) {
  for (auto& [n, f] : ops_)
    if (n == name) {
      // Replacing in place keeps names unique, so the first match in any lookup is the only one.
      f = std::move(fn);
      return;
    }
  ops_.emplace_back(std::move(name), std::move(fn));
}

bool Component::hasOp(std::string_view name) const {
  for (auto& [n, f] : ops_)
    if (n == name) return true;
  return false;
}

// An operation may also re-register its own name while running: the copy being run stays intact,
// and the replacement serves the next call.
bool Component::callOp(std::string_view name) {
  for (auto& [n, f] : ops_)
    if (n == name) {
      auto fn = f; // the operation may register others and move the table
      fn();
      return true;
    }
  return false;
}

void Component::invoke(std::string_view op, float delaySeconds) { world().scheduleCall(*this, op, delaySeconds); }
void Component::cancelInvoke(std::string_view op) { world().cancelCall(*this, op); }
void Component::cancelAllInvokes() { world().cancelCalls(*this); }
bool Component::isInvoking(std::string_view op) const { return world().isCallPending(*this, op); }

void Component::startRoutine(Routine routine, std::string name) {
  world().startRoutine(*this, std::move(routine), std::move(name));
}

void Component::registerRoutine(std::string name, std::function<Routine()> factory) {
  for (auto& [n, f] : routineFactories_)
    if (n == name) {
      f = std::move(factory);
      return;
    }
  routineFactories_.emplace_back(std::move(name), std::move(factory));
}

bool Component::startRoutine(std::string_view name) {
  for (auto& [n, f] : routineFactories_)
    if (n == name) {
      // The factory runs on each start, so every start gets a Routine of its own.
      world().startRoutine(*this, f(), n);
      return true;
    }
  return false;
}

void Component::stopRoutine(std::string_view name) { world().stopRoutine(*this, name); }
void Component::stopAllRoutines() { world().stopRoutines(*this); }

} // namespace dr
