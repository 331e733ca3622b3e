#pragma once
// The physics world: trigger contacts between volumes and ray casts against every collider.
//
// Contract:
// - Colliders (BoxCollider, SphereCollider, CapsuleCollider, PlaneCollider) join and leave on
//   their own as they are enabled and disabled; the system is made on first use
//   (`Physics::of(world)`).
// - After every physics tick's fixedUpdate hooks, two trigger volumes on different objects whose
//   shapes began to overlap deliver onTriggerEnter(other) to the active, enabled components of
//   both objects, and pairs that stopped overlapping (moved apart, a volume disabled, an object
//   deactivated) deliver onTriggerExit(other). Shapes are tested where their objects are at that
//   moment. A volume that is disabled and enabled again, even between two ticks, meets what is
//   inside it anew (exit, then enter). Contacts are delivered in a fixed order for a given run.
// - An object marked for removal takes part in nothing: its pairs end without any call, and once
//   a handler marks either object of a pair, the rest of that pair's calls are skipped.
// - Layers: two volumes meet unless their layers were told not to (setLayersCollide). A layer
//   outside 0..31 is never hit by a masked ray and meets every layer.
// - Ray casts see every enabled collider on an active object (triggers too) on a layer in the
//   mask, except those that contain the ray's origin, and report the nearest surface point:
//     RaycastHit hit;
//     if (Physics::of(world()).raycast(ray, 100, 1u << 12, hit)) lookPos = hit.point;
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/WorldSystem.hpp"
#include "platform/physics/BroadphaseGrid.hpp"
#include "platform/physics/Collider.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace dr {

class SceneObject;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0}; // unit, facing back along the ray
  float distance = 0;   // units from the ray's origin
  Ref<SceneObject> object;
  Ref<Collider> collider;
};

class Physics : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Physics;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Physics() { layerMatrix_.fill(kAllLayers); }

  // The world's physics system, made on first use.
  static Physics& of(World& world);

  // Nearest collider along the ray within maxDistance (inclusive) on a layer in layerMask
  // (bit n = layer n). The direction need not be unit length; a zero direction hits nothing.
  // `out` is written only on a hit.
  bool raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& out) const;
  // Any distance, every layer.
  bool raycast(const Ray& ray, RaycastHit& out) const { return raycast(ray, kInfinity, kAllLayers, out); }

  // Whether volumes on layers a and b meet (symmetric; every pair meets by default).
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  size_t colliderCount() const { return colliders_.size(); }
  size_t contactCount() const { return contacts_.size(); }

  void afterPhysicsTick(World& world) override;

private:
  friend class Collider; // joins in onEnable and leaves in onDisable
  void add(Collider& c);
  void remove(Collider& c);

  struct Volume { // one trigger volume as tested this tick
    Collider* collider;
    SceneObject* object;
    uint32_t id;
    int layer;
    Shape shape;
  };
  struct Contact {
    uint64_t key; // lower contact id in the high half
    Ref<Collider> a, b;
    Ref<SceneObject> objectA, objectB;
  };

  void findContacts();
  void deliver(const std::vector<Contact>& exits, const std::vector<Contact>& enters);

  std::vector<Ref<Collider>> colliders_;
  uint32_t nextId_ = 1;
  std::array<uint32_t, 32> layerMatrix_;

  // Per-tick buffers, kept to reuse their storage.
  std::vector<Volume> volumes_;
  std::vector<Aabb> bounds_;
  std::vector<uint8_t> groups_; // each volume's layer as a broadphase group
  std::vector<BroadphaseGrid::Pair> candidates_;
  std::vector<Contact> found_;
  std::vector<Contact> contacts_; // overlapping pairs after the last tick, sorted by key
  std::vector<Contact> exits_, enters_;
  BroadphaseGrid broadphase_;
};

} // namespace dr
