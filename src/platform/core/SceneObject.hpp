#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components. The world
// owns every object; game code holds Ref<SceneObject> across frames.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Slab.hpp"

#include <memory>
#include <string>
#include <vector>

namespace dr {

class World;
class SceneObject;

enum class Space { Self, World };

class Transform {
  SceneObject* owner_; // first, on its object's cache line with the parent link

public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  SceneObject& object() const { return *owner_; }
  SceneObject* parent() const;
  // Re-parents; with keepWorld the world position and rotation stay as they were.
  void setParent(SceneObject* parent, bool keepWorld = true);

  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const Vec3& d) { setRotation(eulerToQuat(d)); }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation); }
  void setLocalEulerAngles(const Vec3& d) { localRotation = eulerToQuat(d); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void setForward(const Vec3& f) { setRotation(lookRotation(f, kUp)); }

  void lookAt(const Vec3& target, const Vec3& up = kUp);
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void translate(const Vec3& v, Space space = Space::Self);

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformPoint(const Vec3& p) const;
};

class SceneObject : public HandleTarget {
  // What the frame's walks read of every object, first: the layer and the flags (contact and ray
  // tests, a component's active test, a cache of its components) beside the handle, then on a
  // cache line of their own (see kWalkedFrom) the parent link, the transform and the world.
  // Finding a world position up a chain of parents then reads one line per object.
public:
  int layer = 0;

private:
  uint32_t componentsAdded_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool constructed_ = false; // hooks run only once the object's construction scope has closed
  bool removed_ = false;
  bool dead_ = false;
  bool persistent_ = false;
  SceneObject* parent_ = nullptr;
  Transform transform_;
  World* world_;

public:
  // Where parent_ lies in the object; the object's slab starts a cache line there.
  static constexpr size_t kWalkedFrom = 32;

  SceneObject(World& world, std::string name);
  ~SceneObject() override;
  DR_SLAB_ALLOCATED_AT(SceneObject, kWalkedFrom)

  std::string name;
  std::string tag = "Untagged";

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool pendingRemoval() const { return removed_; }

  // Keeps this root object (and its children) across scene loads.
  void markPersistent() { persistent_ = true; }
  bool persistent() const { return persistent_; }

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  SceneObject* findChild(std::string_view path) const;

  template <class T, class... Args> T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    ref.template noteTickHooks<T>();
    attach(std::move(c));
    return ref;
  }
  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed_) return t;
    return nullptr;
  }
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed_) out.push_back(t);
    for (auto* ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // How many components were ever added to this object: a cache of what its components are
  // holds while this stays the same (removal only takes some away).
  uint32_t componentsAdded() const { return componentsAdded_; }

  // Calls the named operation on every component of this object that has it; returns how many.
  int sendMessage(std::string_view op);

  // Delivered by the physics step to every active, enabled component.
  void dispatchTriggerEnter(SceneObject& other);
  void dispatchTriggerExit(SceneObject& other);

private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> c);

  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t seq_ = 0; // creation order within the world
};

} // namespace dr
