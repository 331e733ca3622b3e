/*
 * Flattens the scene into the lists that drawing reads. build() empties the lists, then a Walker
 * descends from each root object, combining placements on the way and turning enabled components
 * into mesh instances, line strips, particles or ground cover matrices. Animators add a PoseChain
 * link that the objects below them search for their own pose entry. Meshes are grouped by blending
 * kind and then by mesh name, while a wipe material sets the queue's wipe fields instead.
 */
#include "platform/gfx/model/RenderQueue.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/GroundCover.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace dr {
namespace {

// The poses in force for a subtree: the nearest animator's first, then those further up.
struct PoseChain {
  const void* pose = nullptr;     // const Pose*, when animation is built in
  const void* animator = nullptr; // const Animator*: its hand IK goals
  // Points into the stack frame of a visit() further up, so a chain is valid only during that
  // walk.
  const PoseChain* outer = nullptr;
};

// Turns `from` onto `to` (both unit length).
Quat rotationBetween(const Vec3& from, const Vec3& to) {
  const float c = glm::dot(from, to);
  // Nearly parallel vectors have a cross product too short to normalise, so no turn is made.
  if (c > 0.99999f) return Quat(1, 0, 0, 0);
  if (c < -0.99999f) {
    // For opposite vectors any perpendicular axis will do. Crossing with x fails when from lies
    // along x itself, and z then takes over.
    Vec3 axis = glm::cross(from, Vec3(1, 0, 0));
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(from, Vec3(0, 0, 1));
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(from, to)));
}

struct Walker {
  RenderQueue& q;
  const int stepId = Material::propertyToId("_Step");
  const int edgeId = Material::propertyToId("_EdgeColor");

  Mat4 localMatrix(const SceneObject& o, const PoseChain* chain) const {
    const Transform& t = o.transform();
    Vec3 pos = t.localPosition;
    Quat rot = t.localRotation;
    // The nearest pose with an entry for this name wins; poses further out are searched only when
    // it has none.
    for (const PoseChain* c = chain; c; c = c->outer) {
      if (const PartTransform* part = static_cast<const Pose*>(c->pose)->find(o.name)) {
        pos += part->position;
        rot = rot * part->rotation;
        break;
      }
    }
    // translate * rotate * scale, built directly.
    Mat4 m = glm::mat4_cast(rot);
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts before
    // rotation.
    m[0] *= t.localScale.x;
    m[1] *= t.localScale.y;
    m[2] *= t.localScale.z;
    m[3] = Vec4(pos, 1);
    return m;
  }

  void visit(const SceneObject& o, const Mat4& parent, const PoseChain* chain) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.activeInHierarchy() || o.pendingRemoval()) return;
    Mat4 model = parent * localMatrix(o, chain);
    // Done before the components and children are handled, so that both follow the turned arm.
    if (chain && (o.name == "armL" || o.name == "armR")) reach(o, *chain, model);
    PoseChain mine;
    for (auto& c : o.components()) {
      if (!c->enabled()) continue;
      Component* comp = c.get();
      if (auto* mr = dynamic_cast<MeshRenderer*>(comp))
        addMesh(*mr, model);
      else if (auto* lr = dynamic_cast<LineRenderer*>(comp))
        addLine(*lr);
      else if (auto* ps = dynamic_cast<ParticleSystem*>(comp))
        addParticles(*ps);
      else if (auto* an = dynamic_cast<Animator*>(comp))
        mine = {&an->pose(), an, chain};
      else if (auto* gc = dynamic_cast<GroundCover*>(comp))
        q.groundCovers.push_back(model * glm::scale(Mat4(1.0f), Vec3(gc->halfSize.x, 1, gc->halfSize.y)));
    }
    // Only the children see this object's animator; its own matrix was built with the outer chain.
    const PoseChain* inner = mine.pose ? &mine : chain;
    for (const SceneObject* ch : o.children()) visit(*ch, model, inner);
  }

  // Hand IK: an arm part hangs along its local -y; with a hand goal set, the arm turns about its
  // joint so that this axis points at the goal, as far as the goal's position weight says.
  static void reach(const SceneObject& arm, const PoseChain& chain, Mat4& model) {
    const auto* an = static_cast<const Animator*>(chain.animator);
    const IKGoalState& goal = an->ikGoal(arm.name == "armL" ? IKGoal::LeftHand : IKGoal::RightHand);
    if (goal.positionWeight <= 0) return;
    const Vec3 joint(model[3]);
    const Vec3 toGoal = goal.position - joint;
    // The w of 0 keeps the translation out, leaving a pure direction.
    const Vec3 down = Vec3(model * Vec4(0, -1, 0, 0));
    // A goal at the joint or an arm scaled to nothing has no direction to normalise.
    if (glm::dot(toGoal, toGoal) < 1e-8f || glm::dot(down, down) < 1e-12f) return;
    // The weight scales the turn: at 0.5, a 90 degree turn becomes 45.
    const Quat turn =
        slerp(Quat(1, 0, 0, 0), rotationBetween(glm::normalize(down), glm::normalize(toGoal)), goal.positionWeight);
    // Read from the right: the joint moves to the origin, the arm turns, and the joint moves back,
    // so it stays in place.
    model = glm::translate(Mat4(1.0f), joint) * glm::mat4_cast(turn) * glm::translate(Mat4(1.0f), -joint) * model;
  }

  void addMesh(const MeshRenderer& mr, const Mat4& model) {
    static const Material kWhite;
    const Material& m = mr.drawMaterial() ? *mr.drawMaterial() : kWhite;
    // A wipe adds no mesh instance, and if there are several, the last one visited wins.
    if (m.shader == ShaderKind::Wipe) {
      q.wipe = true;
      q.wipeColor = m.color;
      q.wipeEdgeColor = m.getColor(edgeId, m.color);
      q.wipeStep = m.getFloat(stepId, 0);
      return;
    }
    MeshInstance inst;
    inst.model = model;
    inst.color = m.color;
    inst.emission = m.emission();
    inst.shader = m.shader;
    inst.castShadows = mr.castShadows;
    inst.receiveShadows = mr.receiveShadows;
    // Additive is decided first, whatever the alpha; otherwise an alpha below 0.999 counts as
    // see-through.
    auto& bucket = m.shader == ShaderKind::Additive ? q.additive : (m.color.a < 0.999f ? q.blended : q.opaque);
    bucket[mr.mesh].push_back(inst);
  }

  void addLine(const LineRenderer& lr) {
    if (lr.positionCount() < 2) return;
    const float sw = lr.startWidth * lr.widthMultiplier, ew = lr.endWidth * lr.widthMultiplier;
    if (sw <= 0 && ew <= 0) return;
    LineStrip s;
    s.points = lr.worldPositions();
    const Material* m = lr.sharedMaterial.get();
    const Color tint = m ? m->color : Color{1, 1, 1, 1};
    const Color glow = m ? m->emission() : Color{0, 0, 0, 0};
    s.additive = m && m->shader == ShaderKind::Additive;
    const size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
      // Follows the point's index, not the distance along the line: the middle one of three points
      // gets 0.5 wherever it lies.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      s.widths.push_back(std::max(0.0f, lerp(sw, ew, t)));
      const Color c = lerp(lr.startColor, lr.endColor, t);
      // The glow is added after the tint, so it shows even where the line's own colour is black;
      // alpha gets no glow.
      s.colors.push_back({c.r * tint.r + glow.r, c.g * tint.g + glow.g, c.b * tint.b + glow.b, c.a * tint.a});
    }
    q.lines.push_back(std::move(s));
  }

  void addParticles(const ParticleSystem& ps) {
    auto& out = ps.additive ? q.additiveParticles : q.blendedParticles;
    for (const Particle& p : ps.particles()) out.push_back({p.position, ps.sizeOf(p), ps.colorOf(p)});
  }
};

} // namespace

// Mesh names stay as keys, so a mesh no longer drawn leaves an empty bucket behind.
void RenderQueue::clear() {
  // Keep the buckets' storage from frame to frame; only their contents go.
  for (auto& [k, v] : opaque) v.clear();
  for (auto& [k, v] : blended) v.clear();
  for (auto& [k, v] : additive) v.clear();
  lines.clear();
  blendedParticles.clear();
  additiveParticles.clear();
  groundCovers.clear();
  wipe = false;
  wipeColor = {0, 0, 0, 1};
  wipeEdgeColor = {0, 0, 0, 1};
  wipeStep = 0;
}

void RenderQueue::build(World& world) {
  clear();
  Walker w{*this};
  // Starts at the roots only, since visit() reaches the others through their parents and would
  // otherwise add them twice.
  for (auto& o : world.objects())
    if (!o->parent()) w.visit(*o, Mat4(1.0f), nullptr);
}

// Counts mesh instances alone, without lines, particles or ground covers.
int RenderQueue::instanceCount() const {
  size_t n = 0;
  for (auto* m : {&opaque, &blended, &additive})
    for (auto& [k, v] : *m) n += v.size();
  return static_cast<int>(n);
}

} // namespace dr
