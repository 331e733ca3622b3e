/*
 * Moves each layer's playhead through its state, tests the transitions and works out the resulting
 * part transforms on demand. In advance() the order matters: the playheads move and gather clip
 * events, the events are sent, then transitions are tested, the pose is marked due and the IK
 * passes run, so a parameter set by an event handler counts in the same frame. Parameters live in
 * params_ at the controller's own indices, and paramsVersion_ tells each layer when its last
 * transition test is out of date. Sampling waits until pose() is read, so a change that would leak
 * into a due pose settles it first.
 */
#include "platform/anim/Animator.hpp"

#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/IKPass.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Prefetch.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace dr {

namespace {

// The name getters return by reference, so the "no state" answer needs storage that outlives the
// call.
const std::string kNoState;

const char* typeName(AnimatorParameterType t) {
  switch (t) {
  case AnimatorParameterType::Float:
    return "float";
  case AnimatorParameterType::Int:
    return "int";
  case AnimatorParameterType::Bool:
    return "bool";
  case AnimatorParameterType::Trigger:
    return "trigger";
  }
  return "?";
}

// floor rounds down, so a negative playhead wraps forward: -0.25 gives 0.75, and 2.25 gives 0.25.
double fraction(double n) { return n - std::floor(n); }

// Critically damped spring toward `target` that settles in about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The lower bound keeps omega finite when smoothTime is zero or tiny.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the value was rising and came out above the target, or was not rising and came out
  // at or below it. Zeroing the velocity stops the next call from carrying on past the target.
  if ((target - current > 0) == (out > target)) { // never overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

PartTransform mix(const PartTransform& a, const PartTransform& b, float t) {
  return {a.position + (b.position - a.position) * t, slerp(a.rotation, b.rotation, t)};
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

int Animator::stringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast stops a signed char from being sign-extended: byte 0xE9 would otherwise flip the
    // upper 24 bits as well and give ids that differ between platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// A null or unbuilt controller leaves no layers and no parameters, so layerCount() is 0 and the
// layer methods fall back to their "nothing" answers. The warning lists are emptied too, since the
// ids and operations reported for the old controller say nothing about the new one.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  if (controller && !controller->built()) {
    log::error("Animator: the controller was never built (call AnimatorController::make); it is ignored");
    controller.reset();
  }
  controller_ = std::move(controller);
  params_.clear();
  paramsChanged();
  layers_.clear();
  pose_ = {};
  warned_.clear();
  warnedOps_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) {
    // One Param per controller parameter, in the same order, which is what lets
    // parameterIndexByHash and the indices stored in states and conditions address params_
    // directly. A default of 2.5 fills f with 2.5, i with 2 and b with true; the type decides
    // which one the accessors use.
    Param v{p.type};
    v.f = p.defaultValue;
    v.i = static_cast<int>(p.defaultValue);
    v.b = p.defaultValue != 0;
    params_.push_back(v);
  }
  pose_.names = controller_->partNames();
  pose_.parts.assign(pose_.names.size(), PartTransform{});
  enterDefaults();
  markPose();
}

void Animator::awake() {
  // setController has already entered the default states, so filled layers are left alone;
  // entering them again would undo a play() made before awake.
  if (controller_ && layers_.empty()) {
    settlePose();
    enterDefaults();
  }
}

void Animator::onEnable() { world().systemOrAdd<AnimationSystem>().add(*this); }

void Animator::onDisable() {
  // Looks the system up without making one: if none exists there is nothing to leave.
  if (auto* s = world().system<AnimationSystem>()) s->remove(*this);
}

// ---- Parameters ------------------------------------------------------------------------------

void Animator::warnMissing(int id, const char* kind) const {
  // Keyed by id alone, so after one warning the same id stays silent for other types too, until
  // setController clears the list.
  if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
  warned_.push_back(id);
  log::warn("Animator on \"{}\": no {} parameter with id {}", object().name, kind, id);
}

const Animator::Param* Animator::param(int id, AnimatorParameterType type) const {
  if (!controller_) return nullptr;
  const int index = controller_->parameterIndexByHash(id);
  // A parameter of another type is treated like a missing one: warned about and reported as null,
  // so setters do nothing and getters return their zero value. With no controller the null comes
  // back without a warning.
  if (index < 0 || params_[index].type != type) {
    warnMissing(id, typeName(type));
    return nullptr;
  }
  return &params_[index];
}

Animator::Param* Animator::param(int id, AnimatorParameterType type) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->param(id, type));
}

bool Animator::hasParameter(int id) const { return controller_ && controller_->parameterIndexByHash(id) >= 0; }

void Animator::setFloat(int id, float value) {
  settlePose(); // a blend reads float parameters: the pose already due keeps the old value
  if (Param* p = param(id, AnimatorParameterType::Float)) {
    // Comparing bits rather than values means that writing the same NaN again is no change,
    // whereas != would report one each time and keep every layer retesting its transitions.
    if (std::bit_cast<uint32_t>(p->f) != std::bit_cast<uint32_t>(value)) paramsChanged();
    p->f = value;
    // A direct write ends any easing in progress, so a later damped call starts from rest.
    p->velocity = 0;
  }
}

void Animator::setFloat(int id, float value, float dampTime, float deltaTime) {
  settlePose();
  Param* p = param(id, AnimatorParameterType::Float);
  if (!p) return;
  const uint32_t before = std::bit_cast<uint32_t>(p->f);
  if (dampTime <= 0) {
    p->f = value;
    p->velocity = 0;
  } else if (deltaTime > 0) {
    // With a positive dampTime and no elapsed time neither branch runs: value and velocity stay as
    // they are.
    p->f = smoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
  }
  if (std::bit_cast<uint32_t>(p->f) != before) paramsChanged();
}

float Animator::getFloat(int id) const {
  const Param* p = param(id, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}

void Animator::setBool(int id, bool value) {
  // No settlePose here, nor in the integer and trigger setters: sampling reads only the float
  // member of a parameter, so these writes cannot alter a pose that is already due.
  if (Param* p = param(id, AnimatorParameterType::Bool)) {
    if (p->b != value) paramsChanged();
    p->b = value;
  }
}

bool Animator::getBool(int id) const {
  if (!controller_) return false;
  const int index = controller_->parameterIndexByHash(id);
  // Two types are accepted, so the lookup is done here instead of through param(), which checks
  // for exactly one.
  if (index < 0 ||
      (params_[index].type != AnimatorParameterType::Bool && params_[index].type != AnimatorParameterType::Trigger)) {
    warnMissing(id, "bool");
    return false;
  }
  return params_[index].b;
}

void Animator::setInteger(int id, int value) {
  if (Param* p = param(id, AnimatorParameterType::Int)) {
    if (p->i != value) paramsChanged();
    p->i = value;
  }
}

int Animator::getInteger(int id) const {
  const Param* p = param(id, AnimatorParameterType::Int);
  return p ? p->i : 0;
}

void Animator::setTrigger(int id) {
  if (Param* p = param(id, AnimatorParameterType::Trigger)) {
    // Setting a trigger that is already set is no change: several calls before a transition
    // consumes it count as one.
    if (!p->b) paramsChanged();
    p->b = true;
  }
}

void Animator::resetTrigger(int id) {
  if (Param* p = param(id, AnimatorParameterType::Trigger)) {
    if (p->b) paramsChanged();
    p->b = false;
  }
}

// ---- States ----------------------------------------------------------------------------------

void Animator::enterDefaults() {
  // Fresh LayerRuns also drop any fade and any settled result, so the next update tests the
  // transitions in full. The caller must have checked controller_.
  layers_.assign(controller_->layers.size(), LayerRun{});
  for (size_t l = 0; l < layers_.size(); ++l) {
    layers_[l].weight = controller_->layers[l].weight;
    enter(layers_[l].current, static_cast<int>(l), controller_->layers[l].defaultStateIndex, 0);
  }
}

void Animator::enter(Playback& p, int /*layer*/, int state, float normalizedTime) {
  p.state = state;
  // With both times equal no stretch has been played yet; fresh then makes the first advance
  // include the starting instant itself. The cycle offset is left pending for advancePlayback, so
  // a state entered at 0.2 with an offset of 0.5 starts playing from 0.7.
  p.normalized = p.previous = normalizedTime;
  p.fresh = true;
  p.wasFresh = false;
  p.offsetPending = true;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_ || layer < 0 || layer >= layerCount()) return false;
  const int index = controller_->stateIndex(layer, state);
  if (index < 0) {
    log::warn("Animator on \"{}\": no state \"{}\" in layer {}", object().name, state, layer);
    return false;
  }
  LayerRun& L = layers_[layer];
  // Drops a running fade, its destination included; the layer then shows the new state alone.
  L.inTransition = false;
  enter(L.current, layer, index, normalizedTime);
  markPose();
  return true;
}

int Animator::layerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t l = 0; l < controller_->layers.size(); ++l)
    if (controller_->layers[l].name == name) return static_cast<int>(l);
  return -1;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return kNoState;
  return controller_->layers[layer].states[layers_[layer].current.state].name;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return static_cast<float>(layers_[layer].current.normalized);
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

const std::string& Animator::nextStateName(int layer) const {
  if (!isInTransition(layer)) return kNoState;
  return controller_->layers[layer].states[layers_[layer].next.state].name;
}

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
  // The pose already due keeps the old weight; the new one shows once the pose is next marked due.
  settlePose();
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = clamp01(weight);
}

// Fills w with one weight per child. With one axis the children must be in ascending x order: x is
// held to the end children outside their range and shared between the two neighbours inside it.
// With two axes each child weighs in by the inverse square of its distance.
void Animator::blendWeights(int, const AnimatorState& s, std::vector<float>& w) const {
  const size_t n = s.blend.size();
  w.assign(n, 0.0f);
  if (n == 0) return;
  const float x = params_[s.blendXIndex].f;
  if (s.blendYIndex < 0) {
    if (x <= s.blend.front().position.x) {
      w.front() = 1;
      return;
    }
    if (x >= s.blend.back().position.x) {
      w.back() = 1;
      return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      const float a = s.blend[i].position.x, b = s.blend[i + 1].position.x;
      if (x >= a && x <= b) {
        // Children at 0, 2 and 6 with x = 3 give t = 0.25, so the weights are 0, 0.75 and 0.25.
        // Two children at the same position would divide by zero; the second takes it all.
        const float t = b > a ? (x - a) / (b - a) : 1.0f;
        w[i] = 1 - t;
        w[i + 1] = t;
        return;
      }
    }
    return;
  }
  const Vec2 at{x, params_[s.blendYIndex].f};
  float total = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 d = s.blend[i].position - at;
    const float d2 = d.x * d.x + d.y * d.y;
    if (d2 < 1e-8f) { // exactly on a child: that child alone
      std::fill(w.begin(), w.end(), 0.0f);
      w[i] = 1;
      return;
    }
    w[i] = 1.0f / d2;
    total += w[i];
  }
  // Scales the weights to a sum of 1: children at distances 1 and 2 have raw weights 1 and 0.25,
  // which become 0.8 and 0.2.
  for (float& v : w) v /= total;
}

double Animator::stateLength(int layer, const Playback& p) const {
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  if (s.blend.empty()) return controller_->clips[s.clipIndex].length;
  // blendScratch_ is shared with collectEvents and samplePlayback, so the weights hold only until
  // the next blendWeights call that uses it.
  std::vector<float>& w = blendScratch_;
  blendWeights(layer, s, w);
  double len = 0;
  // A blend's children share one normalized playhead, so their lengths are averaged by weight:
  // 0.75 of a 1 s clip and 0.25 of a 2 s clip make a 1.25 s loop. The floor below keeps
  // advancePlayback from dividing by zero.
  for (size_t i = 0; i < w.size(); ++i) len += w[i] * controller_->clips[s.blend[i].clipIndex].length;
  return std::max(len, 1e-6);
}

float Animator::stateSpeed(int layer, const Playback& p) const {
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  float speed = s.speed;
  if (s.speedParameterIndex >= 0) speed *= params_[s.speedParameterIndex].f;
  return speed;
}

// ---- Advancing -------------------------------------------------------------------------------

void Animator::advancePlayback(int layer, Playback& p, float dt, std::vector<PendingEvent>& events) {
  if (p.offsetPending) {
    p.offsetPending = false;
    // The cycle offset is read when the state first plays, so a parameter set in the same
    // frame's ticks (a crowd of walkers out of step) still counts.
    const AnimatorState& s = controller_->layers[layer].states[p.state];
    const float offset = s.cycleOffsetParameterIndex >= 0 ? params_[s.cycleOffsetParameterIndex].f : s.cycleOffset;
    // Added before previous is taken, so the jump does not count as played time and fires none of
    // the events it skips.
    p.normalized += offset;
  }
  // Seconds become a share of the state's length: 0.1 s at speed 2 over 0.5 s is a step of 0.4.
  const double step = dt * stateSpeed(layer, p) / stateLength(layer, p);
  p.previous = p.normalized;
  p.wasFresh = p.fresh;
  p.normalized += step;
  // A state held still or run backwards by its speed fires nothing, and stays fresh so that its
  // starting instant is still to come.
  if (step > 0) {
    collectEvents(layer, p, events);
    p.fresh = false;
  }
}

// Every event whose time the playhead passed between `previous` and `normalized`: loop n of a
// looping clip places event e at n + e / length, so each loop's events fire once and in order,
// however many loops one advance covers. The start of a fresh playback is inclusive, so an
// event at time 0 fires when the state is entered.
void Animator::collectEvents(int layer, const Playback& p, std::vector<PendingEvent>& events) const {
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  int clipIndex = s.clipIndex;
  if (!s.blend.empty()) { // a blend fires the events of its strongest child only
    std::vector<float>& w = blendScratch_;
    blendWeights(layer, s, w);
    clipIndex = s.blend[std::max_element(w.begin(), w.end()) - w.begin()].clipIndex;
  }
  const AnimationClip& clip = controller_->clips[clipIndex];
  if (clip.events.empty()) return;
  const size_t first = events.size();
  const double prev = p.previous, cur = p.normalized;
  for (const ClipEvent& e : clip.events) {
    const double en = e.time / clip.length;
    if (!clip.loop) {
      // A clip that does not loop has a single pass, so each event can fall in the played stretch
      // once; the playhead may run past 1 without firing it again.
      if ((p.wasFresh ? prev <= en : prev < en) && en <= cur) events.push_back({en, 0, &e.op});
      continue;
    }
    // The first loop whose event lies after prev, or at prev for a fresh start. An event at en =
    // 0.25 with prev = 0.9 and cur = 2.3 starts at n = 1 and fires at 1.25 and 2.25. Had prev been
    // exactly 1.25, floor + 1 gives 2, so it does not fire twice.
    double n = p.wasFresh ? std::ceil(prev - en) : std::floor(prev - en) + 1;
    n = std::max(n, 0.0);
    for (; n + en <= cur; n += 1) events.push_back({n + en, n, &e.op});
  }
  if (events.size() - first < 2) return; // one event is in order already (and a sort would allocate)
  // Sorts only what this call added, leaving the events of other playbacks in place. An event at
  // the end of loop 0 and one at the start of loop 1 both have when = 1; the loop index puts the
  // end first.
  std::stable_sort(events.begin() + static_cast<long>(first), events.end(),
                   [](const PendingEvent& a, const PendingEvent& b) {
                     return a.when != b.when ? a.when < b.when : a.loop < b.loop;
                   });
}

// All conditions must hold, so a transition without any passes. Triggers are only read here;
// consumeTriggers clears them once the transition is really taken.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param& p = params_[c.parameterIndex];
    const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
    case AnimatorConditionMode::If:
      ok = p.b;
      break;
    case AnimatorConditionMode::IfNot:
      ok = !p.b;
      break;
    case AnimatorConditionMode::Greater:
      ok = value > c.threshold;
      break;
    case AnimatorConditionMode::Less:
      ok = value < c.threshold;
      break;
    case AnimatorConditionMode::Equals:
      ok = p.i == static_cast<int>(c.threshold);
      break;
    case AnimatorConditionMode::NotEqual:
      ok = p.i != static_cast<int>(c.threshold);
      break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    Param& p = params_[c.parameterIndex];
    if (p.type != AnimatorParameterType::Trigger) continue;
    // The new version makes settled layers test again. Layers update in order, so a trigger
    // consumed by a lower layer is already off when a higher one looks.
    if (p.b) paramsChanged();
    p.b = false;
  }
}

// Called from updateTransitions with a transition whose tests passed. A fade starts at elapsed 0,
// so this frame's pose still shows the source alone; a duration of zero or less switches state at
// once.
void Animator::startTransition(int layer, const AnimatorTransition& t) {
  consumeTriggers(t);
  LayerRun& L = layers_[layer];
  if (L.inTransition) L.current = L.next; // interrupted: fade from where the fade was going
  if (t.duration <= 0) {
    L.inTransition = false;
    enter(L.current, layer, t.toIndex, t.offset);
    return;
  }
  enter(L.next, layer, t.toIndex, t.offset);
  L.inTransition = true;
  L.transitionElapsed = 0;
  L.transitionDuration = t.duration;
}

void Animator::updateTransitions(int layer) {
  const AnimatorLayer& def = controller_->layers[layer];
  LayerRun& L = layers_[layer];
  // During a fade the layer counts as being in the state it is heading for.
  const Playback& from = L.inTransition ? L.next : L.current;
  if (L.settledState == from.state && L.settledInTransition == L.inTransition && L.settledParams == paramsVersion_)
    return;
  // Unsettled until proven otherwise, so the returns after startTransition leave the layer to be
  // tested in full next frame.
  L.settledState = -1;
  const AnimatorState& fromState = def.states[from.state];
  const AnimationClip& fromClip =
      controller_->clips[fromState.blend.empty() ? fromState.clipIndex : fromState.blend.front().clipIndex];

  bool timed = false; // a transition tested waits on an exit time: the answer moves with the playhead
  auto exitReached = [&](const AnimatorTransition& t) {
    timed = timed || t.hasExitTime;
    if (!t.hasExitTime) return true;
    const double e = t.exitTime, prev = from.previous, cur = from.normalized;
    if (e < 1 && fromClip.loop) { // once per loop, when the playhead passes the fraction
      const double n = std::floor(cur - e);
      // For e = 0.75, going from 1.7 to 1.8 gives n = 1 and 1.75 > 1.7: reached. From 1.8 to 1.9
      // it is not, so conditions that turn true later wait for the next loop. An exit time of 1 or
      // more, or a clip that does not loop, stays reached once passed.
      return n >= 0 && (n + e > prev || (from.wasFresh && n + e >= prev));
    }
    return cur >= e;
  };

  for (const auto& t : def.anyState) {
    // During a fade this skips the state already being faded to, whatever canTransitionToSelf
    // says; otherwise a condition that stays true would restart the fade every frame.
    if (t.toIndex == from.state && (!t.canTransitionToSelf || L.inTransition)) continue;
    if (exitReached(t) && conditionsHold(t)) {
      startTransition(layer, t);
      return;
    }
  }
  auto settle = [&] {
    if (timed) return;
    L.settledParams = paramsVersion_;
    L.settledState = from.state;
    L.settledInTransition = L.inTransition;
  };
  if (L.inTransition) { // a fade is interrupted only by any-state transitions
    settle();
    return;
  }
  for (const auto& t : fromState.transitions) {
    if (exitReached(t) && conditionsHold(t)) {
      startTransition(layer, t);
      return;
    }
  }
  settle();
}

void Animator::prefetchAdvance() const {
  // The hot fields lie together from controller_ to the layers' end: ask for each of their lines
  // (reading nothing, so that the hint itself never waits).
  const char* from = reinterpret_cast<const char*>(&controller_);
  // Relies on the declaration order in the class: a hot field moved outside controller_ to layers_
  // is no longer covered.
  const char* to = reinterpret_cast<const char*>(&layers_ + 1);
  for (const char* p = from; p < to; p += 64) prefetch(p);
  // The start need not lie on a line boundary, so steps of 64 can miss the last line. From offset
  // 40 over 100 bytes they touch 40 and 104, while the end, 139, lies one line further.
  prefetch(to - 1);
}

void Animator::advance(float deltaTime) {
  if (!controller_ || layers_.empty()) return;
  const float dt = deltaTime * speed;
  // Written as a negation so that a NaN delta is refused too.
  if (!(dt > 0)) return; // frozen: no time, no events, no transitions

  // Taken out of the member because a handler may destroy this animator while the list is being
  // walked; the buffer goes back afterwards to keep its capacity.
  std::vector<PendingEvent> events = std::move(events_);
  events.clear();
  for (int l = 0; l < layerCount(); ++l) {
    LayerRun& L = layers_[l];
    // During a fade both playbacks run and both gather events, the source first.
    advancePlayback(l, L.current, dt, events);
    if (L.inTransition) {
      advancePlayback(l, L.next, dt, events);
      L.transitionElapsed += dt;
      if (L.transitionElapsed >= L.transitionDuration) {
        // The destination keeps its playhead, so the state goes on without a jump.
        L.current = L.next;
        L.inTransition = false;
      }
    }
  }

  if (events.empty()) { // no event: nothing else can change the controller or remove this animator
    events_ = std::move(events);
    for (int l = 0; l < layerCount(); ++l) updateTransitions(l);
    markPose();
    runIKPasses();
    return;
  }
  const auto keep = controller_; // an event may replace the controller; its strings stay alive
  Ref<Animator> self(this);
  for (const PendingEvent& e : events) {
    // Events left over after a disable are dropped, not kept for later.
    if (!self || !isActiveAndEnabled()) break; // an earlier event turned this animator off
    if (object().sendMessage(*e.op) == 0 &&
        std::find(warnedOps_.begin(), warnedOps_.end(), *e.op) == warnedOps_.end()) {
      warnedOps_.push_back(*e.op);
      log::warn("Animation event \"{}\" on \"{}\": no component has that operation", *e.op, object().name);
    }
  }
  // The animator is gone, so no member may be touched from here on.
  if (!self) return;
  events_ = std::move(events);
  if (controller_ != keep) return; // replaced by an event: it starts fresh

  for (int l = 0; l < layerCount(); ++l) updateTransitions(l);
  // Marked before the IK passes, so a pass that reads pose() gets this frame's result.
  markPose();
  runIKPasses();
}

// ---- Pose ------------------------------------------------------------------------------------

void Animator::samplePlayback(int layer, const Playback& p, std::vector<PartTransform>& out,
                              std::vector<float>& mask) const {
  // mask tells which parts the state keys; evaluatePose leaves the others as the layers below made
  // them.
  const size_t parts = pose_.names.size();
  out.assign(parts, PartTransform{});
  mask.assign(parts, 0.0f);
  const AnimatorState& s = controller_->layers[layer].states[p.state];
  auto clipTime = [&](const AnimationClip& clip) {
    // A looping clip wraps, 2.25 becoming 0.25 of its length; one that does not loop holds its
    // first or last frame.
    const double n = clip.loop ? fraction(p.normalized) : std::clamp(p.normalized, 0.0, 1.0);
    return static_cast<float>(n * clip.length);
  };
  if (s.blend.empty()) {
    const AnimationClip& clip = controller_->clips[s.clipIndex];
    const float t = clipTime(clip);
    for (size_t c = 0; c < clip.parts.size(); ++c) {
      const int part = controller_->curvePart(s.clipIndex, static_cast<int>(c));
      out[part] = AnimationClip::sample(clip.parts[c], t);
      mask[part] = 1;
    }
    return;
  }
  // A weighted blend; a part a child does not key counts as the rest pose for that child.
  std::vector<float>& w = blendScratch_;
  blendWeights(layer, s, w);
  std::vector<Vec3>& pos = posScratch_;
  std::vector<Quat>& rot = rotScratch_;
  std::vector<float>& restWeight = restScratch_;
  std::vector<char>& keyed = keyedScratch_;
  pos.assign(parts, Vec3(0));
  // All zeros rather than identity, because the weighted rotations are summed into it and
  // normalized at the end.
  rot.assign(parts, Quat(0, 0, 0, 0));
  restWeight.assign(parts, 0.0f);
  for (size_t i = 0; i < s.blend.size(); ++i) {
    if (w[i] <= 0) continue;
    const int ci = s.blend[i].clipIndex;
    const AnimationClip& clip = controller_->clips[ci];
    const float t = clipTime(clip);
    keyed.assign(parts, 0);
    for (size_t c = 0; c < clip.parts.size(); ++c) {
      const int part = controller_->curvePart(ci, static_cast<int>(c));
      const PartTransform pt = AnimationClip::sample(clip.parts[c], t);
      pos[part] += pt.position * w[i];
      Quat q = pt.rotation;
      // q and -q are the same rotation; bringing them to the same side keeps the sum from
      // cancelling out.
      if (glm::dot(rot[part], q) < 0) q = -q;
      rot[part] = rot[part] + q * w[i];
      keyed[part] = 1;
      mask[part] = 1;
    }
    for (size_t part = 0; part < parts; ++part)
      if (!keyed[part]) restWeight[part] += w[i];
  }
  for (size_t part = 0; part < parts; ++part) {
    if (mask[part] == 0) continue;
    Quat q = rot[part];
    const Quat rest(1, 0, 0, 0);
    if (glm::dot(q, rest) < 0) q = -q;
    q = q + rest * restWeight[part];
    const float len = glm::length(q);
    // Opposed rotations can sum to almost nothing; dividing by that length would give garbage, so
    // the rest rotation is used.
    out[part] = {pos[part], len > 1e-6f ? q / len : rest};
  }
}

void Animator::evaluatePose() const {
  poseStale_ = false;
  if (!controller_) return;
  const size_t parts = pose_.names.size();
  pose_.parts.assign(parts, PartTransform{});
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& L = layers_[l];
    samplePlayback(l, L.current, scratchA_, maskA_);
    layerPose_ = scratchA_;
    layerMask_ = maskA_;
    if (L.inTransition) {
      samplePlayback(l, L.next, scratchB_, maskB_);
      // 0.05 s into a 0.2 s fade gives w = 0.25. A part keyed on one side only fades to or from
      // the default transform.
      const float w = L.transitionDuration > 0 ? clamp01(L.transitionElapsed / L.transitionDuration) : 1.0f;
      for (size_t i = 0; i < parts; ++i) {
        if (maskA_[i] == 0 && maskB_[i] == 0) continue;
        layerPose_[i] =
            mix(maskA_[i] != 0 ? scratchA_[i] : PartTransform{}, maskB_[i] != 0 ? scratchB_[i] : PartTransform{}, w);
        layerMask_[i] = 1;
      }
    }
    for (size_t i = 0; i < parts; ++i)
      if (layerMask_[i] != 0) pose_.parts[i] = mix(pose_.parts[i], layerPose_[i], L.weight);
  }
}

void Animator::runIKPasses() {
  SceneObject& o = object();
  const uint32_t added = o.componentsAdded();
  if (added == noIKPassesAt_) return; // none then, and none added since
  Ref<Animator> self(this);
  bool any = false;
  // Goes by index and reads the size each time, since a pass may add or remove components during
  // the walk.
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    auto* pass = dynamic_cast<IKPass*>(c);
    // Disabled passes count as well: enabling one later adds no component, so a cached "none"
    // would never notice it.
    any = any || pass;
    if (!pass || !c->isActiveAndEnabled()) continue;
    pass->onAnimatorIK(*this);
    if (!self || !isActiveAndEnabled()) return;
  }
  // Remembered only if nothing was added during the walk, or a new pass could be overlooked from
  // then on.
  if (!any && o.componentsAdded() == added) noIKPassesAt_ = added;
}

} // namespace dr
