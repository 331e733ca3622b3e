#pragma once
// Animator: the animation controller component. It plays a shared AnimatorController: each
// layer is in one state (or cross-fading between two), parameters choose the transitions, clip
// events call named operations on this object, and the result is a Pose the renderer draws.
//
// Hooks: awake (enters the default states), onEnable / onDisable (joins / leaves the
// AnimationSystem, which advances it in the frame's animation step on scaled time, or unscaled
// time with useUnscaledTime). Game code sets parameters and IK goals; the renderer reads pose(),
// ikGoal() and the state read-outs.
//
// Events are exact: the playhead's path over a frame is walked loop by loop, so a long frame or a
// high speed neither skips nor doubles an event, and a looping clip fires each event once per
// loop. Triggers stay set until a transition that tests them fires.
#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/Pose.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Slab.hpp"
#include "platform/core/SmallVector.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

enum class IKGoal { LeftHand = 0, RightHand = 1 };

struct IKGoalState {
  Vec3 position{0, 0, 0};    // world position of the goal
  Quat rotation{1, 0, 0, 0}; // world rotation of the goal
  float positionWeight = 0;  // [0, 1]
  float rotationWeight = 0;  // [0, 1]
};

class Animator : public Component {
public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  DR_SLAB_ALLOCATED(Animator)

  // A stable id for a parameter or state name (32-bit FNV-1a); compute it once and keep it.
  static int stringToHash(std::string_view name);

  // Replaces the controller: parameters take their defaults and every layer enters its default
  // state.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  float speed = 1;              // playback multiplier for the whole controller, >= 0
  bool useUnscaledTime = false; // advance on real time (runs while the game is paused)

  // Parameters by name or by stringToHash id. Setting or reading a parameter the controller
  // lacks changes nothing and logs one warning per name.
  void setFloat(std::string_view name, float value) { setFloat(stringToHash(name), value); }
  void setFloat(int id, float value);
  // Eases the float toward `value` with a critically damped spring that takes about `dampTime`
  // seconds to settle; call it every frame with the frame delta.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    setFloat(stringToHash(name), value, dampTime, deltaTime);
  }
  void setFloat(int id, float value, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
  float getFloat(int id) const;

  void setBool(std::string_view name, bool value) { setBool(stringToHash(name), value); }
  void setBool(int id, bool value);
  bool getBool(std::string_view name) const { return getBool(stringToHash(name)); }
  bool getBool(int id) const; // also reads whether a trigger is set

  void setInteger(std::string_view name, int value) { setInteger(stringToHash(name), value); }
  void setInteger(int id, int value);
  int getInteger(std::string_view name) const { return getInteger(stringToHash(name)); }
  int getInteger(int id) const;

  void setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
  void setTrigger(int id);
  void resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
  void resetTrigger(int id);

  bool hasParameter(int id) const;

  // Jumps a layer to a state at once (no cross-fade), at a normalized time.
  bool play(std::string_view state, int layer = 0, float normalizedTime = 0);

  // Read-outs for drawing and tests. During a cross-fade the current state is the source and
  // the next state the destination.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int layerIndex(std::string_view name) const;
  const std::string& currentStateName(int layer = 0) const;
  bool isInState(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }
  // Normalized time of the current state: whole loops plus the fraction of the current one.
  float normalizedTime(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  const std::string& nextStateName(int layer = 0) const; // empty when not in a transition
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // The pose made by the last advance (or by a state change made since). It is worked out when
  // first read after that change, so animators nobody draws (headless, off-screen) skip the work.
  const Pose& pose() const {
    if (poseStale_) evaluatePose();
    return pose_;
  }

  // IK goals, stored for the renderer; IKPass components set them each advance.
  void setIKPosition(IKGoal goal, const Vec3& position) { ik_[int(goal)].position = position; }
  void setIKRotation(IKGoal goal, const Quat& rotation) { ik_[int(goal)].rotation = rotation; }
  void setIKPositionWeight(IKGoal goal, float w) { ik_[int(goal)].positionWeight = clamp01(w); }
  void setIKRotationWeight(IKGoal goal, float w) { ik_[int(goal)].rotationWeight = clamp01(w); }
  const IKGoalState& ikGoal(IKGoal goal) const { return ik_[int(goal)]; }

  // Advances by `deltaTime` seconds (before `speed`): states, events, transitions, IK pass; the
  // pose is due from then on. The AnimationSystem calls it each frame; tests may call it directly.
  void advance(float deltaTime);
  // Asks the cache for what advance() reads first: this animator's fields and its parameters and
  // layers (a hint for the AnimationSystem's walk; see platform/core/Prefetch.hpp).
  void prefetchAdvance() const;

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  struct Playback {
    int state = -1;
    double normalized = 0;     // unwrapped: whole loops + fraction
    double previous = 0;       // normalized time before this frame's advance
    bool fresh = true;         // nothing played yet: an event at the very start still fires
    bool wasFresh = false;     // `fresh` as it stood before this frame's advance
    bool offsetPending = true; // the state's cycle offset is still to be added
  };
  struct LayerRun {
    Playback current;
    Playback next; // valid while inTransition
    bool inTransition = false;
    float transitionElapsed = 0;
    float transitionDuration = 0;
    float weight = 1;
    // The layer as its transitions last found it with none firing and none waiting on an exit
    // time: while the parameters, the state tested from and the fade stay as they were, the same
    // tests give the same answer and are skipped. settledState -1: not settled.
    uint64_t settledParams = 0;
    int settledState = -1;
    bool settledInTransition = false;
  };
  struct Param {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0; // of the damped setFloat
  };
  struct PendingEvent {
    double when; // normalized time of the instant, for ordering
    double loop; // loop index: the end of one loop comes before the start of the next
    const std::string* op;
  };

  Param* param(int id, AnimatorParameterType type);
  const Param* param(int id, AnimatorParameterType type) const;
  void warnMissing(int id, const char* kind) const;
  void enterDefaults();
  void enter(Playback& p, int layer, int state, float normalizedTime);
  double stateLength(int layer, const Playback& p) const;
  float stateSpeed(int layer, const Playback& p) const;
  void advancePlayback(int layer, Playback& p, float dt, std::vector<PendingEvent>& events);
  void collectEvents(int layer, const Playback& p, std::vector<PendingEvent>& events) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  void paramsChanged() { ++paramsVersion_; }
  void consumeTriggers(const AnimatorTransition& t);
  void startTransition(int layer, const AnimatorTransition& t);
  void updateTransitions(int layer);
  void blendWeights(int layer, const AnimatorState& s, std::vector<float>& weights) const;
  void samplePlayback(int layer, const Playback& p, std::vector<PartTransform>& out, std::vector<float>& mask) const;
  // The pose of the state as it stands now; markPose makes it due, settlePose works out a due pose
  // before a change that would otherwise show in it (a blend parameter, a layer weight).
  void evaluatePose() const;
  void markPose() { poseStale_ = true; }
  void settlePose() const {
    if (poseStale_) evaluatePose();
  }
  void runIKPasses();

  // What every frame's advance and parameter writes read, together at the front and held inside
  // the animator (a thousand enemies' animators are walked each frame; see SmallVector).
  std::shared_ptr<const AnimatorController> controller_;
  uint64_t paramsVersion_ = 0;  // moves on whenever a parameter's value changes
  uint32_t noIKPassesAt_ = ~0u; // the object's componentsAdded() when it was found with no IK pass
  mutable bool poseStale_ = false;
  std::vector<PendingEvent> events_; // reused each advance
  SmallVector<Param, 8> params_;
  SmallVector<LayerRun, 2> layers_;

  mutable Pose pose_;
  IKGoalState ik_[2];
  mutable std::vector<int> warned_;
  std::vector<std::string> warnedOps_; // operations no component had, warned once
  // Scratch buffers for evaluatePose.
  mutable std::vector<PartTransform> scratchA_, scratchB_, layerPose_;
  mutable std::vector<float> maskA_, maskB_, layerMask_;
  // Scratch buffers for blends (the animator is only touched from the main thread).
  mutable std::vector<float> blendScratch_, restScratch_;
  mutable std::vector<Vec3> posScratch_;
  mutable std::vector<Quat> rotScratch_;
  mutable std::vector<char> keyedScratch_;
};

} // namespace dr
