#include "platform/physics/Physics.hpp"

#include "platform/core/Prefetch.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace dr {
namespace {

bool validLayer(int layer) { return layer >= 0 && layer < 32; }
uint32_t layerBit(int layer) { return validLayer(layer) ? (1u << layer) : 0u; }
// Broadphase groups: layers 0..31 are themselves; a layer outside that range meets every layer.
constexpr uint8_t kAnyLayerGroup = 32;
constexpr uint64_t kAnyLayerBit = uint64_t(1) << kAnyLayerGroup;
uint8_t groupOf(int layer) { return validLayer(layer) ? static_cast<uint8_t>(layer) : kAnyLayerGroup; }

uint64_t pairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

} // namespace

Physics& Physics::of(World& world) { return world.systemOrAdd<Physics>(); }

// ---- Registry -------------------------------------------------------------------------------

void Physics::add(Collider& c) {
  assert(c.contactId_ == 0 && "collider joined the physics world twice");
  c.contactId_ = nextId_++;
  if (nextId_ == 0) nextId_ = 1; // 0 means "not in the world"
  c.slot_ = static_cast<uint32_t>(colliders_.size());
  colliders_.emplace_back(c);
}

void Physics::remove(Collider& c) {
  if (c.contactId_ == 0) return;
  c.contactId_ = 0;
  const uint32_t slot = c.slot_;
  assert(slot < colliders_.size() && colliders_[slot].get() == &c && "collider registry out of step");
  colliders_[slot] = colliders_.back();
  colliders_.pop_back();
  if (slot < colliders_.size())
    if (Collider* moved = colliders_[slot].get()) moved->slot_ = slot;
}

// ---- Layers ---------------------------------------------------------------------------------

void Physics::setLayersCollide(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) return;
  if (collide) {
    layerMatrix_[a] |= layerBit(b);
    layerMatrix_[b] |= layerBit(a);
  } else {
    layerMatrix_[a] &= ~layerBit(b);
    layerMatrix_[b] &= ~layerBit(a);
  }
}

bool Physics::layersCollide(int a, int b) const {
  if (!validLayer(a) || !validLayer(b)) return true;
  return (layerMatrix_[a] & layerBit(b)) != 0;
}

// ---- Trigger contacts -----------------------------------------------------------------------

void Physics::afterPhysicsTick(World&) {
  findContacts();

  // Pairs only in the old set stopped overlapping; pairs only in the new set began. A volume
  // enabled again has a new id, so its pairs count as new even if it was off only briefly.
  exits_.clear();
  enters_.clear();
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < found_.size()) {
    if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
      exits_.push_back(contacts_[i++]);
    } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
      enters_.push_back(found_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  contacts_.swap(found_);
  deliver(exits_, enters_);
}

void Physics::findContacts() {
  // Every trigger volume where it is now.
  volumes_.clear();
  bounds_.clear();
  groups_.clear();
  // The colliders and their objects lie scattered in memory: each step asks for the handle slot,
  // the collider and then its object of the ones a few steps on, so that they have arrived by
  // their turn.
  const size_t n = colliders_.size();
  constexpr size_t kNear = kPrefetchAhead / 2;
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kPrefetchAhead < n) colliders_[i + 2 * kPrefetchAhead].prefetchSlot();
    if (i + kPrefetchAhead < n)
      if (const Collider* next = colliders_[i + kPrefetchAhead].get()) {
        prefetch(next);
        prefetch(&next->isTrigger);
      }
    if (i + kNear < n)
      if (const Collider* near = colliders_[i + kNear].get()) {
        near->prefetchActive();
        prefetch(&near->object().transform());
      }
    Collider* c = colliders_[i].get();
    if (!c || !c->isTrigger) continue;
    SceneObject& o = c->object();
    if (o.pendingRemoval()) continue;
    Shape shape = c->worldShape();
    if (shape.kind == ShapeKind::Plane) continue; // endless: never a trigger
    volumes_.push_back({c, &o, c->contactId_, o.layer, shape});
    bounds_.push_back(geometry::bounds(shape));
    groups_.push_back(groupOf(o.layer));
  }

  // Layers that never meet are kept apart before any pair is made.
  BroadphaseGrid::Meets meets{};
  for (int l = 0; l < 32; ++l) meets[static_cast<size_t>(l)] = layerMatrix_[static_cast<size_t>(l)] | kAnyLayerBit;
  meets[kAnyLayerGroup] = kAnyLayerBit | kAllLayers;
  broadphase_.findPairs(bounds_, groups_, meets, candidates_);

  found_.clear();
  for (const auto& [ia, ib] : candidates_) {
    const Volume& a = volumes_[ia];
    const Volume& b = volumes_[ib];
    if (a.object == b.object || !layersCollide(a.layer, b.layer)) continue;
    if (!geometry::overlaps(a.shape, b.shape)) continue;
    const bool aFirst = a.id < b.id;
    const Volume& lo = aFirst ? a : b;
    const Volume& hi = aFirst ? b : a;
    found_.push_back({pairKey(a.id, b.id), Ref<Collider>(lo.collider), Ref<Collider>(hi.collider),
                      Ref<SceneObject>(lo.object), Ref<SceneObject>(hi.object)});
  }
  std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void Physics::deliver(const std::vector<Contact>& exits, const std::vector<Contact>& enters) {
  // Handlers run game code that may remove objects, toggle volumes or make new ones; each call
  // re-reads the pair through its handles first. Nothing is freed before the end of the frame.
  auto live = [](const Ref<SceneObject>& r) -> SceneObject* {
    SceneObject* o = r.get();
    return o && !o->pendingRemoval() ? o : nullptr;
  };

  for (const Contact& c : exits) {
    SceneObject* a = live(c.objectA);
    SceneObject* b = live(c.objectB);
    if (!a || !b) continue; // a removed object's pairs end silently
    a->dispatchTriggerExit(*b);
    if (live(c.objectA) && live(c.objectB)) b->dispatchTriggerExit(*a);
  }

  std::vector<uint64_t> dropped;
  auto stillThere = [](const Ref<Collider>& r, uint64_t id) {
    const Collider* c = r.get();
    return c && c->contactId_ == id;
  };
  for (const Contact& c : enters) {
    SceneObject* a = live(c.objectA);
    SceneObject* b = live(c.objectB);
    // An earlier handler in this tick may have turned one side off: then the pair never began.
    if (!a || !b || !a->activeInHierarchy() || !b->activeInHierarchy() || !stillThere(c.a, c.key >> 32) ||
        !stillThere(c.b, c.key & 0xffffffffu)) {
      dropped.push_back(c.key);
      continue;
    }
    a->dispatchTriggerEnter(*b);
    if (live(c.objectA) && live(c.objectB)) b->dispatchTriggerEnter(*a);
  }
  for (uint64_t key : dropped) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    if (it != contacts_.end() && it->key == key) contacts_.erase(it);
  }
}

// ---- Ray casts ------------------------------------------------------------------------------

bool Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& out) const {
  const float len = glm::length(ray.direction);
  if (!(len > 0) || !std::isfinite(len) || !(maxDistance >= 0)) return false;
  if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z)) return false;
  const Vec3 dir = ray.direction / len;

  const Collider* best = nullptr;
  ShapeHit bestHit;
  float bestDistance = maxDistance;
  for (const Ref<Collider>& ref : colliders_) {
    const Collider* c = ref.get();
    if (!c) continue;
    const SceneObject& o = c->object();
    if (!(layerBit(o.layer) & layerMask) || o.pendingRemoval()) continue;
    ShapeHit hit;
    if (!geometry::raycast(c->worldShape(), ray.origin, dir, bestDistance, hit)) continue;
    // Equal distances go to the older collider, so the answer does not depend on registry order.
    if (best &&
        (hit.distance > bestHit.distance || (hit.distance == bestHit.distance && c->contactId_ > best->contactId_)))
      continue;
    best = c;
    bestHit = hit;
    bestDistance = hit.distance;
  }
  if (!best) return false;
  out.point = ray.origin + dir * bestHit.distance;
  out.normal = bestHit.normal;
  out.distance = bestHit.distance;
  out.object = Ref<SceneObject>(const_cast<SceneObject&>(best->object()));
  out.collider = Ref<Collider>(const_cast<Collider*>(best));
  return true;
}

} // namespace dr
