/*
 * Computes world poses from the local values that each Transform stores, and passes calls on to an
 * object's components. World values are worked out by walking the parent links on every call, so
 * there is no cached pose to invalidate when a parent moves. The world setters go the other way,
 * turning a world value into a local one through the parent. Re-parenting, activation and news of
 * an attached component go through the World.
 */
#include "platform/core/SceneObject.hpp"

#include "platform/core/Prefetch.hpp"
#include "platform/core/World.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>

namespace dr {

// ---- Transform -----------------------------------------------------------------------------

SceneObject* Transform::parent() const { return owner_->parent_; }

// The world pose has to be read before reparent(), because it depends on the parent chain. Scale
// is not restored: lossyScale() may differ under the new parent.
void Transform::setParent(SceneObject* parent, bool keepWorld) {
  Vec3 p = position();
  Quat r = rotation();
  owner_->world().reparent(*owner_, parent);
  if (keepWorld) {
    setPosition(p);
    setRotation(r);
  }
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

Mat4 Transform::localToWorld() const {
  Mat4 m = localMatrix();
  for (SceneObject* p = owner_->parent_; p; p = p->parent_) m = p->transform_.localMatrix() * m;
  return m;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
  // Up the chain one parent at a time (scale, rotate, translate): the same point as the parents'
  // matrices give, without building them; hit tests ask this of hundreds of objects a frame.
  Vec3 p = localPosition;
  // A local x of 1 under an unrotated parent at x = 10 with scale 2 comes out as 10 + 2 * 1 = 12.
  for (const SceneObject* a = owner_->parent_; a; a = a->parent_) {
    const Transform& t = a->transform_;
    p = t.localPosition + t.localRotation * (t.localScale * p);
  }
  return p;
}

void Transform::setPosition(const Vec3& p) {
  if (!owner_->parent_) {
    localPosition = p;
    return;
  }
  // The inverse undoes the parents' scale as well as their rotation and offset, so it needs every
  // ancestor's scale to be non-zero on each axis.
  localPosition = Vec3(owner_->parent_->transform_.worldToLocal() * Vec4(p, 1));
}

Quat Transform::rotation() const {
  Quat q = localRotation;
  for (SceneObject* p = owner_->parent_; p; p = p->parent_) q = p->transform_.localRotation * q;
  return q;
}

void Transform::setRotation(const Quat& q) {
  if (!owner_->parent_) {
    localRotation = glm::normalize(q);
    return;
  }
  // Taking off the parent's world rotation leaves the local part; normalizing keeps rounding
  // errors from building up over repeated calls.
  localRotation = glm::normalize(glm::inverse(owner_->parent_->transform_.rotation()) * q);
}

// Multiplies axis by axis and ignores rotation, so a rotated child of an unevenly scaled parent
// gets only an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (SceneObject* p = owner_->parent_; p; p = p->parent_) s *= p->transform_.localScale;
  return s;
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - position();
  // A target at this very position gives no direction, so the rotation is left alone.
  if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, up));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  Quat q = eulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes and needs no parent; on the left it
  // turns about the world's axes.
  if (space == Space::Self)
    localRotation = glm::normalize(localRotation * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
  Quat q = angleAxis(degrees, axis);
  if (space == Space::Self)
    localRotation = glm::normalize(localRotation * q);
  else
    setRotation(q * rotation());
}

void Transform::translate(const Vec3& v, Space space) {
  // Self follows the object's rotation but not its scale: (0, 0, 2) moves 2 world units along
  // forward.
  setPosition(position() + (space == Space::Self ? rotation() * v : v));
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

// ---- SceneObject ---------------------------------------------------------------------------

SceneObject::SceneObject(World& world, std::string n) : transform_(*this), world_(&world), name(std::move(n)) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  // The slab places objects by kWalkedFrom, a number written by hand, so adding or moving a field
  // ahead of parent_ must stop the build here.
  static_assert(offsetof(SceneObject, parent_) == kWalkedFrom, "kWalkedFrom names where parent_ lies");
#pragma GCC diagnostic pop
}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) { world_->setObjectActive(*this, on); }

// Takes one name per pass, and the first child that matches wins, inactive ones included; there is
// no going back to try a later namesake. A missing name or an empty path gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* c : cur->children_)
      if (c->name == part && !c->removed_) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

// The back links are set before the world is told, so it receives a component that already knows
// its object. `ref` is taken first because the move empties `c`.
void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->objectActive_ = &activeInHierarchy_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  ++componentsAdded_;
  world_->componentAttached(ref);
}

int SceneObject::sendMessage(std::string_view op) {
  // The components and their operation tables lie apart in memory: ask for them all at once
  // rather than waiting on each in turn (animation events reach a thousand enemies a second).
  for (const auto& c : components_) prefetch(c.get());
  // A separate pass, so that the components asked for above have had time to arrive before they
  // are read.
  for (const auto& c : components_) c->prefetchOps();
  int n = 0;
  // Index loop: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The component stays put when the vector grows, so this pointer outlives an addition made
    // inside callOp; components added that way are reached by this same loop.
    Component* c = components_[i].get();
    if (!c->removed_ && c->callOp(op)) ++n;
  }
  return n;
}

// Indexing allows a hook to add components, and the flags are tested right before each call, so a
// component disabled by an earlier hook is skipped.
void SceneObject::dispatchTriggerEnter(SceneObject& other) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->removed_ && c->isActiveAndEnabled()) c->onTriggerEnter(other);
  }
}

void SceneObject::dispatchTriggerExit(SceneObject& other) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->removed_ && c->isActiveAndEnabled()) c->onTriggerExit(other);
  }
}

} // namespace dr
