#pragma once
// The running game: every scene object, the frame loop, time, the random source, input, delayed
// calls, routines, object templates, scenes and the engine systems that join the frame. All the
// game's state lives in its world (no process-wide statics), so two worlds can run side by side,
// one per thread. A world belongs to the thread that made it.
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Templates.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/WorldLocal.hpp"
#include "platform/core/WorldSystem.hpp"
#include "platform/input/Input.hpp"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace dr {

class World {
public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this thread that is running a frame or a hook, else the newest live world made
  // on this thread; null when there is none. World values and instances (WorldLocal.hpp) and the
  // design's `GM::instance` and `Main::instance` resolve through it.
  static World* current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // Whether a frame is in its steps before the animation step (physics ticks, frame ticks,
  // delayed calls, routines): the engine's own movers (animation, navigation) have not run in it yet.
  bool beforeEngineMoves() const { return beforeEngineMoves_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Templates& templates() { return templates_; }
  SceneManager& scenes() { return scenes_; }

  // One frame of `unscaledDelta` real seconds: every step up to removals and a pending load.
  void step(float unscaledDelta);

  // Objects. An object made inside a construction scope gets its creation hooks when the
  // outermost scope closes; one made outside is live at once, so addComponent runs the
  // component's awake and onEnable right away (when the object is active).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Clones a template at a position and rotation; null (and an error) for an unknown name.
  SceneObject* instantiate(const std::string& templ, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                           SceneObject* parent = nullptr);
  // Removes the object and its children at the end of this frame, or once `delay` seconds of
  // scaled game time have passed.
  void remove(SceneObject& object, float delay = 0);
  void removeComponent(Component& component);

  // The first active object with this name or tag.
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  class ConstructionScope {
  public:
    explicit ConstructionScope(World& w);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

  private:
    World& world_;
  };

  // Loads a scene right now (used at boot and by tests, outside a frame).
  bool loadSceneNow(const std::string& name);

  // Adds a system in the place its slot gives it (SystemOrder.hpp); among equal slots, in the
  // order they were added.
  template <class T, class... Args> T& addSystem(Args&&... args) {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::kSlot)>, SystemSlot>,
                  "a world system names its place in the frame: static constexpr SystemSlot kSlot");
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    insertSystem({std::type_index(typeid(T)), T::kSlot, std::move(s)});
    return ref;
  }
  template <class T> T* system() const {
    for (auto& e : systems_)
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
    return nullptr;
  }
  // The systems' types in frame order (for tests and tools).
  std::vector<std::type_index> systemOrder() const;

  // The system of type T, made (with no arguments) on first use.
  template <class T> T& systemOrAdd() {
    if (T* s = system<T>()) return *s;
    return addSystem<T>();
  }

  // Delayed calls and routines (reached through Component).
  void scheduleCall(Component& c, std::string_view op, float delay);
  void cancelCall(const Component& c, std::string_view op);
  void cancelCalls(const Component& c);
  bool isCallPending(const Component& c, std::string_view op) const;
  void startRoutine(Component& c, Routine routine, std::string name);
  void stopRoutine(const Component& c, std::string_view name);
  void stopRoutines(const Component& c);
  void stopRoutinesOf(const SceneObject& o);
  size_t routineCount() const { return routines_.size(); }

  // Storage of world values (WorldLocal.hpp).
  worldlocal::Box& localSlot(size_t slot, std::unique_ptr<worldlocal::Box> (*make)());

  // Hook plumbing (used by SceneObject and Component).
  void componentAttached(Component& c);
  void setObjectActive(SceneObject& o, bool on);
  void setComponentEnabled(Component& c, bool on);
  void reparent(SceneObject& o, SceneObject* parent);

private:
  struct SystemEntry {
    std::type_index type;
    SystemSlot slot;
    std::unique_ptr<WorldSystem> system;
  };
  // Makes this world the thread's current one while it lives (a frame, a hook, teardown).
  class CurrentScope {
  public:
    explicit CurrentScope(World& w);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

  private:
    World* previous_;
  };

  struct DelayedCall {
    Ref<Component> target;
    std::string op;
    double due;
    uint64_t seq;
  };
  struct RunningRoutine {
    Ref<Component> owner;
    const SceneObject* object;
    std::string name;
    Routine routine;
    bool stopped = false;
  };
  struct DelayedRemoval {
    Ref<SceneObject> object;
    double due;
  };

  void insertSystem(SystemEntry entry);
  // Calls `hook` on every system in frame order. A system made by a hook joins from the next walk.
  template <class F> void forEachSystem(F&& hook) {
    walk_.clear();
    for (auto& e : systems_) walk_.push_back(e.system.get());
    std::vector<WorldSystem*> list = std::move(walk_);
    for (WorldSystem* s : list) hook(*s);
    walk_ = std::move(list);
  }
  void tick(std::vector<Component*>& list, bool Component::*has, void (Component::*hook)());
  void physicsTicks();
  void runStarts();
  void runDelayedCalls();
  void runRoutines();
  void processRemovals();
  void performSceneLoad(const std::string& name);
  void closeConstruction();
  void refreshActive(SceneObject& o, bool parentActive);
  void activate(SceneObject& o);
  void awakeAndEnable(Component& c);
  void disableComponent(Component& c);
  void markRemoved(SceneObject& o);
  void destroyMarked();
  bool resumeRoutine(RunningRoutine& r);

  Time time_;
  Random random_;
  Input input_;
  Templates templates_;
  SceneManager scenes_;
  std::vector<SystemEntry> systems_;
  std::vector<WorldSystem*> walk_; // reused by forEachSystem
  std::vector<std::unique_ptr<worldlocal::Box>> locals_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_; // creation order; compacted at the end of a frame
  // The components with each frame hook, in creation order (a subsequence of components_).
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<SceneObject*> constructing_;
  int constructionDepth_ = 0;

  std::vector<DelayedCall> calls_;
  uint64_t callSeq_ = 0;
  std::vector<RunningRoutine> routines_;
  std::vector<DelayedRemoval> delayedRemovals_;
  bool anyRemoved_ = false;
  // What was marked since the last removal pass, in marking order; objects_ and components_ stay
  // in seq order, so a pass sorts these by seq and compacts only from the oldest one.
  std::vector<SceneObject*> marked_;
  std::vector<Component*> markedComponents_;
  uint64_t objectSeq_ = 0;
  uint64_t componentSeq_ = 0;
  double physicsAccumulator_ = 0;
  bool inFrame_ = false;
  bool beforeEngineMoves_ = false;
};

} // namespace dr
