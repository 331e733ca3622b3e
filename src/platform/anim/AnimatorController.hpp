#pragma once
// The shared definition of an animation controller: parameters, clips and layers of states
// joined by transitions. Content builds one in code, calls build() once, and hands the result
// to any number of Animator components (which hold a shared, read-only reference).
//
//   AnimatorController c;
//   c.parameters = {{"fire", AnimatorParameterType::Bool}, {"fireRate", AnimatorParameterType::Float, 1}};
//   c.clips = {idleClip, fireClip};
//   c.layers = {{"Base", 1, "Idle", {{"Idle", "idle"}, {"Fire", "fire", 1, "fireRate"}}}};
//   c.layers[0].states[0].transitions = {{"Fire", {{AnimatorConditionMode::If, "fire"}}}};
//   auto shared = AnimatorController::make(std::move(c)); // checks and resolves names
#include "platform/anim/AnimationClip.hpp"
#include "platform/core/Math.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dr {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  AnimatorParameter() = default;
  AnimatorParameter(std::string name, AnimatorParameterType type = AnimatorParameterType::Float, float defaultValue = 0)
      : name(std::move(name)), type(type), defaultValue(defaultValue) {}
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0; // Int: truncated; Bool/Trigger: set when non-zero
};

enum class AnimatorConditionMode {
  If,       // bool or trigger is set
  IfNot,    // bool is clear
  Greater,  // float or int > threshold
  Less,     // float or int < threshold
  Equals,   // int == threshold
  NotEqual, // int != threshold
};

struct AnimatorCondition {
  AnimatorCondition() = default;
  AnimatorCondition(AnimatorConditionMode mode, std::string parameter, float threshold = 0)
      : mode(mode), parameter(std::move(parameter)), threshold(threshold) {}
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
  int parameterIndex = -1; // resolved by build()
};

struct AnimatorTransition {
  AnimatorTransition() = default;
  AnimatorTransition(std::string to, std::vector<AnimatorCondition> conditions, float duration = 0.1f)
      : to(std::move(to)), conditions(std::move(conditions)), duration(duration) {}
  std::string to;                            // destination state in the same layer
  std::vector<AnimatorCondition> conditions; // all must hold; triggers among them are consumed
  bool hasExitTime = false;
  // Normalized time of the source state at which the transition may start. Below 1 on a
  // looping state it is tried once per loop, at that fraction; otherwise once reached.
  float exitTime = 1;
  float duration = 0.1f;            // seconds of cross-fade, >= 0
  float offset = 0;                 // normalized time the destination starts at, [0, 1)
  bool canTransitionToSelf = false; // any-state transitions only
  int toIndex = -1;                 // resolved by build()
};

// A child of a blend: the clip shown when the blend parameters sit at `position` (x only for a
// blend by one parameter).
struct BlendChild {
  BlendChild() = default;
  BlendChild(std::string clip, Vec2 position) : clip(std::move(clip)), position(position) {}
  std::string clip;
  Vec2 position{0, 0};
  int clipIndex = -1; // resolved by build()
};

struct AnimatorState {
  AnimatorState() = default;
  AnimatorState(std::string name, std::string clip = {}, float speed = 1, std::string speedParameter = {})
      : name(std::move(name)), clip(std::move(clip)), speed(speed), speedParameter(std::move(speedParameter)) {}
  std::string name;
  std::string clip; // the state's clip, unless `blend` is filled
  float speed = 1;  // playback speed multiplier
  // A float parameter that multiplies the speed (e.g. "fireRate"); empty for none.
  std::string speedParameter;
  std::vector<AnimatorTransition> transitions; // tried in order

  // A blend of clips by one float parameter (blendX) or two (blendX, blendY). With one, the
  // children are sorted by position.x and the two neighbours blend linearly; with two, children
  // are weighted by inverse squared distance. Children play in step (same normalized time).
  std::vector<BlendChild> blend;
  std::string blendX, blendY;

  // Added to the normalized time when the state first plays: `cycleOffset`, or the float
  // parameter named here (read at that moment).
  float cycleOffset = 0;
  std::string cycleOffsetParameter;

  // Resolved by build().
  int clipIndex = -1;
  int speedParameterIndex = -1;
  int blendXIndex = -1, blendYIndex = -1;
  int cycleOffsetParameterIndex = -1;
};

struct AnimatorLayer {
  AnimatorLayer() = default;
  AnimatorLayer(std::string name, float weight, std::string defaultState, std::vector<AnimatorState> states,
                std::vector<AnimatorTransition> anyState = {})
      : name(std::move(name)), weight(weight), defaultState(std::move(defaultState)), states(std::move(states)),
        anyState(std::move(anyState)) {}
  std::string name;
  float weight = 1; // how much this layer's parts override the layers below, [0, 1]
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState; // tried before the current state's transitions
  int defaultStateIndex = -1;               // resolved by build()
};

class AnimatorController {
public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;

  // Resolves every name to an index and checks the definition. Returns an empty string when
  // the controller is sound, else a message naming the first bad entry.
  std::string build();
  bool built() const { return built_; }

  // Builds a copy and shares it; a bad definition is a content error (logged, then asserted).
  static std::shared_ptr<const AnimatorController> make(AnimatorController def);

  int parameterIndex(std::string_view name) const;
  int parameterIndexByHash(int hash) const;
  int clipIndex(std::string_view name) const;
  int stateIndex(int layer, std::string_view name) const;
  // Every part some clip moves, in first-seen order; the order of Pose::parts.
  const std::vector<std::string>& partNames() const { return partNames_; }
  // Part index of curve `curve` of clip `clip`.
  int curvePart(int clip, int curve) const { return curveParts_[clip][curve]; }
  const std::vector<int>& parameterHashes() const { return parameterHashes_; }

private:
  bool built_ = false;
  std::vector<std::string> partNames_;
  std::vector<std::vector<int>> curveParts_;
  std::vector<int> parameterHashes_;
};

} // namespace dr
