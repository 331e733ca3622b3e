#include "platform/core/World.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Prefetch.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>

namespace dr {

namespace {
// The worlds alive on this thread, oldest first, and the one running a frame or a hook.
thread_local std::vector<World*> tLiveWorlds;
thread_local World* tRunning = nullptr;

// Erases from `list`, at and after `from`, the entries whose address is in `gone` (sorted with
// std::less), keeping the rest in order, as std::remove_if would. It compares addresses only:
// reading each entry's own flags would miss the cache once per entry of a list tens of thousands
// long, and one enemy's health bar going would cost a long frame.
template <class T, class Address>
void eraseListed(std::vector<T>& list, typename std::vector<T>::iterator from, const std::vector<const void*>& gone,
                 Address address) {
  if (gone.empty()) return;
  const std::less<const void*> before;
  size_t left = gone.size();
  auto out = from, it = from;
  for (; it != list.end() && left > 0; ++it) {
    if (std::binary_search(gone.begin(), gone.end(), address(*it), before)) {
      --left;
      continue;
    }
    if (out != it) *out = std::move(*it);
    ++out;
  }
  out = std::move(it, list.end(), out);
  list.erase(out, list.end());
}
} // namespace

World* World::current() {
  if (tRunning) return tRunning;
  return tLiveWorlds.empty() ? nullptr : tLiveWorlds.back();
}

World::CurrentScope::CurrentScope(World& w) : previous_(tRunning) { tRunning = &w; }
World::CurrentScope::~CurrentScope() { tRunning = previous_; }

World::World(uint64_t seed) : random_(seed) { tLiveWorlds.push_back(this); }

World::~World() {
  {
    CurrentScope running(*this);
    // Tear down like a scene unload: every object gets its disable and removal hooks while the
    // systems are still there to unregister from.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
      for (size_t i = 0; i < objects_.size(); ++i) markRemoved(*objects_[i]);
      destroyMarked();
    }
    routines_.clear();
    calls_.clear();
    objects_.clear();
    while (!systems_.empty()) systems_.pop_back();
    locals_.clear();
  }
  std::erase(tLiveWorlds, this);
}

void World::insertSystem(SystemEntry entry) {
  auto at = std::upper_bound(systems_.begin(), systems_.end(), entry.slot,
                             [](SystemSlot slot, const SystemEntry& e) { return slot < e.slot; });
  systems_.insert(at, std::move(entry));
}

std::vector<std::type_index> World::systemOrder() const {
  std::vector<std::type_index> out;
  for (auto& e : systems_) out.push_back(e.type);
  return out;
}

worldlocal::Box& World::localSlot(size_t slot, std::unique_ptr<worldlocal::Box> (*make)()) {
  if (slot >= locals_.size()) locals_.resize(slot + 1);
  if (!locals_[slot]) locals_[slot] = make();
  return *locals_[slot];
}

// ---- The frame -----------------------------------------------------------------------------

void World::step(float unscaledDelta) {
  CurrentScope running(*this);
  inFrame_ = true;
  // 1. time: unscaled delta (capped), scaled delta = unscaled x time scale
  time_.unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, Time::maxUnscaledDelta);
  time_.timeScale = std::max(0.0f, time_.timeScale);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;
  beforeEngineMoves_ = true;
  // 2. physics ticks in fixed steps of scaled time, each followed by trigger contacts
  physicsTicks();
  // 3. input edges for this frame
  input_.beginFrame();
  // 4. first-frame hooks
  runStarts();
  // 5. frame ticks, in creation order (components added during the loop wait a frame)
  tick(updaters_, &Component::hasUpdate_, &Component::update);
  // 6. delayed calls and routines that are due
  runDelayedCalls();
  runRoutines();
  // 7. animation controllers and widgets
  beforeEngineMoves_ = false;
  forEachSystem([&](WorldSystem& s) { s.animate(*this); });
  // 8. navigation agents
  forEachSystem([&](WorldSystem& s) { s.navigate(*this); });
  // 9. late frame ticks
  tick(lateUpdaters_, &Component::hasLateUpdate_, &Component::lateUpdate);
  // 10. removals, then a pending scene load
  processRemovals();
  if (!scenes_.pending_.empty()) performSceneLoad(std::exchange(scenes_.pending_, {}));
  forEachSystem([&](WorldSystem& s) { s.endOfFrame(*this); });
  inFrame_ = false;
}

void World::tick(std::vector<Component*>& list, bool Component::*has, void (Component::*hook)()) {
  // Creation order; one added during the walk waits for the next. One found without the hook
  // (the base hook clears its flag) leaves the list for good.
  const size_t n = list.size();
  size_t kept = 0;
  constexpr size_t kNear = kPrefetchAhead / 2;
  for (size_t i = 0; i < n; ++i) {
    // Components are scattered in memory: ask for the ones a few steps on while this one runs.
    // A hook reads past the first cache line of a big component (an enemy's fields): ask for the
    // next two lines as well.
    if (i + kPrefetchAhead < n) {
      const char* next = reinterpret_cast<const char*>(list[i + kPrefetchAhead]);
      prefetch(next);
      prefetch(next + 64);
      prefetch(next + 128);
    }
    if (i + kNear < n) {
      // Its object's flags, and the line with its parent link and transform, which most ticks read.
      const Component* near = list[i + kNear];
      near->prefetchActive();
      prefetch(&near->object().transform());
    }
    Component* c = list[i];
    if (c->*has && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
    if (c->*has) list[kept++] = c;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::physicsTicks() {
  const float fixed = time_.fixedDeltaTime;
  physicsAccumulator_ += time_.deltaTime;
  int ticks = 0;
  while (physicsAccumulator_ + 1e-7 >= fixed) {
    if (++ticks > Time::maxPhysicsTicksPerFrame) { // never spiral: drop the backlog
      physicsAccumulator_ = 0;
      break;
    }
    physicsAccumulator_ -= fixed;
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = fixed;
    tick(fixedUpdaters_, &Component::hasFixedUpdate_, &Component::fixedUpdate);
    forEachSystem([&](WorldSystem& s) { s.afterPhysicsTick(*this); });
    time_.deltaTime = frameDelta;
  }
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

void World::runStarts() {
  // Components that are awake but not started. Those on inactive objects wait for activation;
  // components made by a start hook start in this same step.
  std::vector<Ref<Component>> waiting;
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->started_ || c->removed_ || c->object_->removed_) continue;
      if (!c->isActiveAndEnabled()) {
        waiting.push_back(ref);
        continue;
      }
      c->started_ = true;
      c->start();
    }
  }
  for (auto& r : waiting) pendingStart_.push_back(r);
}

// ---- Objects ---------------------------------------------------------------------------------

World::ConstructionScope::ConstructionScope(World& w) : world_(w) { ++world_.constructionDepth_; }
World::ConstructionScope::~ConstructionScope() {
  if (--world_.constructionDepth_ == 0) {
    CurrentScope running(world_);
    world_.closeConstruction();
  }
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.seq_ = objectSeq_++;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  if (constructionDepth_ > 0)
    constructing_.push_back(&o);
  else
    o.constructed_ = true;
  return o;
}

void World::closeConstruction() {
  auto list = std::move(constructing_);
  constructing_.clear();
  std::vector<Ref<SceneObject>> refs;
  refs.reserve(list.size());
  for (auto* o : list) {
    o->constructed_ = true;
    refs.emplace_back(o);
  }
  for (auto& r : refs) {
    SceneObject* o = r.get();
    if (o && !o->dead_ && o->activeInHierarchy_) activate(*o);
  }
}

void World::activate(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return; // a hook turned the object off again
    Component* c = o.components_[i].get();
    if (!c->removed_) awakeAndEnable(*c);
  }
}

void World::componentAttached(Component& c) {
  CurrentScope running(*this);
  c.seq_ = componentSeq_++;
  components_.push_back(&c);
  if (c.hasUpdate_) updaters_.push_back(&c);
  if (c.hasLateUpdate_) lateUpdaters_.push_back(&c);
  if (c.hasFixedUpdate_) fixedUpdaters_.push_back(&c);
  if (c.object_->constructed_ && c.object_->activeInHierarchy_) awakeAndEnable(c);
}

void World::awakeAndEnable(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
    pendingStart_.emplace_back(&c);
  }
  if (c.enabled_ && !c.enableSignalled_ && c.object_->activeInHierarchy_ && !c.removed_) {
    c.enableSignalled_ = true;
    c.onEnable();
  }
}

void World::disableComponent(Component& c) {
  if (!c.enableSignalled_) return;
  c.enableSignalled_ = false;
  c.onDisable();
}

void World::setComponentEnabled(Component& c, bool on) {
  CurrentScope running(*this);
  c.enabled_ = on;
  if (!c.object_->constructed_ || !c.object_->activeInHierarchy_ || c.object_->dead_) return;
  if (on)
    awakeAndEnable(c);
  else
    disableComponent(c);
}

void World::setObjectActive(SceneObject& o, bool on) {
  if (o.activeSelf_ == on || o.dead_) return;
  CurrentScope running(*this);
  o.activeSelf_ = on;
  refreshActive(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void World::refreshActive(SceneObject& o, bool parentActive) {
  const bool now = parentActive && o.activeSelf_;
  if (now == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = now;
  if (o.constructed_ && !o.dead_) {
    if (now) {
      activate(o);
    } else {
      for (size_t i = 0; i < o.components_.size(); ++i) disableComponent(*o.components_[i]);
      stopRoutinesOf(o);
    }
  }
  // A hook above may have flipped this object again; children follow its current state.
  for (size_t i = 0; i < o.children_.size(); ++i) refreshActive(*o.children_[i], o.activeInHierarchy_);
}

void World::reparent(SceneObject& o, SceneObject* parent) {
  if (parent == o.parent_) return;
  CurrentScope running(*this);
  for (SceneObject* p = parent; p; p = p->parent_)
    assert(p != &o && "an object cannot become a child of its own descendant");
  if (o.parent_) std::erase(o.parent_->children_, &o);
  o.parent_ = parent;
  if (parent) parent->children_.push_back(&o);
  refreshActive(o, parent ? parent->activeInHierarchy_ : true);
}

SceneObject* World::instantiate(const std::string& templ, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  const TemplateFactory* f = templates_.find(templ);
  if (!f) {
    log::error("Cannot clone template \"{}\": no template of that name is registered", templ);
    return nullptr;
  }
  ConstructionScope scope(*this);
  SceneObject& root = (*f)(*this);
  if (parent) reparent(root, parent);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  return &root;
}

void World::remove(SceneObject& o, float delay) {
  if (delay > 0)
    delayedRemovals_.push_back({Ref<SceneObject>(o), time_.time + delay});
  else
    markRemoved(o);
}

void World::removeComponent(Component& c) {
  if (!c.removed_) markedComponents_.push_back(&c);
  c.removed_ = true;
  anyRemoved_ = true;
}

void World::markRemoved(SceneObject& o) {
  if (o.removed_) return;
  o.removed_ = true;
  marked_.push_back(&o);
  anyRemoved_ = true;
  for (auto* ch : o.children_) markRemoved(*ch);
}

void World::processRemovals() {
  if (!delayedRemovals_.empty()) {
    const double now = time_.time;
    std::erase_if(delayedRemovals_, [&](const DelayedRemoval& d) {
      SceneObject* o = d.object.get();
      if (!o) return true;
      if (d.due > now) return false;
      markRemoved(*o);
      return true;
    });
  }
  // Removal hooks may remove more; a few passes settle it.
  for (int pass = 0; pass < 8 && anyRemoved_; ++pass) destroyMarked();
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner || r.routine.done() || r.stopped; });
}

void World::destroyMarked() {
  anyRemoved_ = false;
  // The marked objects and the components removed on their own, in creation order: the order a
  // walk over objects_ and components_ would meet them.
  std::vector<SceneObject*> marked = std::exchange(marked_, {});
  std::sort(marked.begin(), marked.end(), [](const SceneObject* a, const SceneObject* b) { return a->seq_ < b->seq_; });
  std::vector<Ref<SceneObject>> doomed;
  doomed.reserve(marked.size());
  for (SceneObject* o : marked)
    if (!o->dead_) doomed.emplace_back(o);
  std::vector<Component*> removedAlone = markedComponents_;
  std::sort(removedAlone.begin(), removedAlone.end(),
            [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
  std::vector<Ref<Component>> lone; // components removed on their own
  for (Component* c : removedAlone)
    if (!c->object_->removed_) lone.emplace_back(c);

  auto finish = [&](Component& c, bool objectActive) {
    if (objectActive) disableComponent(c);
    if (c.awoken_) {
      c.awoken_ = false;
      c.onDestroy();
    }
    cancelCalls(c);
    stopRoutines(c);
  };
  for (auto& r : doomed) {
    SceneObject* o = r.get();
    if (!o || o->dead_) continue;
    o->dead_ = true;
    const bool active = o->constructed_ && o->activeInHierarchy_;
    for (size_t i = 0; i < o->components_.size(); ++i) finish(*o->components_[i], active);
  }
  for (auto& r : lone) {
    Component* c = r.get();
    if (c) finish(*c, c->object_->constructed_ && c->object_->activeInHierarchy_);
  }

  // Unlink, then free. Children of a removed object are removed too, so only the roots of
  // removed subtrees leave a live parent.
  uint64_t firstObject = UINT64_MAX, firstComponent = UINT64_MAX;
  // What leaves the lists, by address: the components of the objects that die now and those
  // removed on their own (removed_ is set nowhere else, and dead_ only above).
  std::vector<const void*> goneObjects, goneComponents;
  for (auto& r : doomed) {
    SceneObject* o = r.get();
    if (!o) continue;
    if (o->parent_ && !o->parent_->dead_) std::erase(o->parent_->children_, o);
    if (o->dead_) {
      firstObject = std::min(firstObject, o->seq_);
      goneObjects.push_back(o);
      for (auto& c : o->components_) {
        firstComponent = std::min(firstComponent, c->seq_);
        goneComponents.push_back(c.get());
      }
    }
  }
  // Every component removed so far, alone or not, leaves components_ now; one removed by a hook
  // above is never finished on its own.
  for (Component* c : markedComponents_) {
    firstComponent = std::min(firstComponent, c->seq_);
    goneComponents.push_back(c);
  }
  markedComponents_.clear();
  if (firstComponent != UINT64_MAX) {
    std::sort(goneComponents.begin(), goneComponents.end(), std::less<const void*>());
    goneComponents.erase(std::unique(goneComponents.begin(), goneComponents.end()), goneComponents.end());
    const auto bySeq = [](const Component* c, uint64_t seq) { return c->seq_ < seq; };
    for (std::vector<Component*>* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) {
      auto from = std::lower_bound(list->begin(), list->end(), firstComponent, bySeq);
      eraseListed(*list, from, goneComponents, [](const Component* c) { return static_cast<const void*>(c); });
    }
  }
  for (auto& r : lone)
    if (Component* c = r.get())
      std::erase_if(c->object_->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  std::erase_if(constructing_, [](SceneObject* o) { return o->dead_; });
  if (firstObject != UINT64_MAX) {
    auto from = std::lower_bound(objects_.begin(), objects_.end(), firstObject,
                                 [](const std::unique_ptr<SceneObject>& o, uint64_t seq) { return o->seq_ < seq; });
    std::sort(goneObjects.begin(), goneObjects.end(), std::less<const void*>());
    goneObjects.erase(std::unique(goneObjects.begin(), goneObjects.end()), goneObjects.end());
    eraseListed(objects_, from, goneObjects,
                [](const std::unique_ptr<SceneObject>& o) { return static_cast<const void*>(o.get()); });
  }
}

SceneObject* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy_ && !o->removed_) return o.get();
  return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->removed_) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->removed_) out.push_back(o.get());
  return out;
}

// ---- Scenes ----------------------------------------------------------------------------------

bool World::loadSceneNow(const std::string& name) {
  CurrentScope running(*this);
  if (!scenes_.has(name)) {
    log::error("Cannot load scene \"{}\": no scene of that name is registered", name);
    return false;
  }
  performSceneLoad(name);
  return true;
}

void World::performSceneLoad(const std::string& name) {
  auto it = scenes_.builders_.find(name);
  if (it == scenes_.builders_.end()) return;
  forEachSystem([&](WorldSystem& s) { s.beforeSceneUnload(*this); });
  for (size_t i = 0; i < objects_.size(); ++i) {
    SceneObject& o = *objects_[i];
    if (!o.parent_ && !o.persistent_) markRemoved(o);
  }
  for (int pass = 0; pass < 8 && anyRemoved_; ++pass) destroyMarked();
  scenes_.active_ = name;
  ++scenes_.loads_;
  {
    ConstructionScope scope(*this);
    SceneBuilder builder = it->second; // the builder may register scenes
    builder(*this);
  }
  forEachSystem([&](WorldSystem& s) { s.afterSceneLoad(*this); });
}

// ---- Delayed calls -------------------------------------------------------------------------

void World::scheduleCall(Component& c, std::string_view op, float delay) {
  c.hadCalls_ = true;
  calls_.push_back({Ref<Component>(c), std::string(op), time_.time + std::max(0.0f, delay), callSeq_++});
}

void World::cancelCall(const Component& c, std::string_view op) {
  std::erase_if(calls_, [&](const DelayedCall& d) { return d.target.get() == &c && d.op == op; });
}

void World::cancelCalls(const Component& c) {
  if (!c.hadCalls_) return; // none of the list can be its
  std::erase_if(calls_, [&](const DelayedCall& d) { return d.target.get() == &c; });
}

bool World::isCallPending(const Component& c, std::string_view op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& d) { return d.target.get() == &c && d.op == op; });
}

void World::runDelayedCalls() {
  const double now = time_.time;
  const uint64_t seqLimit = callSeq_; // calls scheduled from here on wait for the next frame
  for (;;) {
    // The earliest due call; ties go in the order they were scheduled.
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->due > now || it->seq >= seqLimit) continue;
      if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == calls_.end()) break;
    DelayedCall call = std::move(*best);
    calls_.erase(best);
    if (Component* c = call.target.get(); c && !c->object_->dead_) {
      if (!c->callOp(call.op))
        log::warn("Delayed call \"{}\" on \"{}\": the component has no such operation", call.op, c->object_->name);
    }
  }
}

// ---- Routines --------------------------------------------------------------------------------

void World::startRoutine(Component& c, Routine routine, std::string name) {
  if (!routine.valid()) return;
  if (!c.object_->activeInHierarchy_) {
    log::warn("Routine \"{}\" not started: object \"{}\" is inactive", name, c.object_->name);
    return;
  }
  auto& p = routine.handle().promise();
  p.now = &time_.time;
  p.frame = &time_.frameCount;
  c.hadRoutines_ = true;
  routines_.push_back({Ref<Component>(c), c.object_, std::move(name), std::move(routine)});
  // Run at once up to the first wait.
  size_t index = routines_.size() - 1;
  resumeRoutine(routines_[index]);
}

bool World::resumeRoutine(RunningRoutine& r) {
  Routine::Handle h = r.routine.handle();
  h.resume(); // may start or stop other routines; r stays valid only until then
  return h.done();
}

void World::runRoutines() {
  const double now = time_.time;
  const long long frame = time_.frameCount;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = routines_[i];
    if (!r.owner || r.routine.done() || r.stopped) continue;
    auto& p = r.routine.handle().promise();
    if (frame < p.wakeFrame || now < p.wakeTime) continue;
    resumeRoutine(r);
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner || r.routine.done() || r.stopped; });
}

// Stopping only marks: a routine may stop itself while it runs, so frames are freed later.
void World::stopRoutine(const Component& c, std::string_view name) {
  for (auto& r : routines_)
    if (r.owner.get() == &c && r.name == name) r.stopped = true;
}

void World::stopRoutines(const Component& c) {
  if (!c.hadRoutines_) return; // none of the list can be its
  for (auto& r : routines_)
    if (r.owner.get() == &c) r.stopped = true;
}

void World::stopRoutinesOf(const SceneObject& o) {
  for (auto& r : routines_)
    if (r.object == &o) r.stopped = true;
}

} // namespace dr
