/*
 * Checks a controller definition and turns the names in it into indices. The lookup methods are
 * linear scans that return the first match or -1, and build() relies on this both to resolve names
 * and to spot duplicates. It works through parameters, then clips, then layers, because states and
 * transitions refer to the first two, and it stops at the first bad entry with a message. make()
 * moves a definition into shared storage, builds it there and reports a failure.
 */
#include "platform/anim/AnimatorController.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"

#include <algorithm>
#include <cassert>

namespace dr {

namespace {

bool isNumeric(AnimatorParameterType t) { return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int; }

} // namespace

int AnimatorController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Works on the hash table that build() fills in parameter order, so the position found is also the
// parameter's index. Until build() has filled it, the result is -1.
int AnimatorController::parameterIndexByHash(int hash) const {
  for (size_t i = 0; i < parameterHashes_.size(); ++i)
    if (parameterHashes_[i] == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::clipIndex(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

// State names are looked up within one layer, so two layers may use the same name. A layer out of
// range gives -1 instead of indexing past the vector.
int AnimatorController::stateIndex(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string AnimatorController::build() {
  // Cleared first, so an early return leaves built() false even if an earlier build succeeded.
  built_ = false;
  parameterHashes_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) {
    const auto& p = parameters[i];
    if (p.name.empty()) return "parameter " + std::to_string(i) + " has no name";
    // The lookup finds the first entry of that name: a second "fire" at index 2 yields 0, and 0 !=
    // 2 reveals the duplicate.
    if (parameterIndex(p.name) != static_cast<int>(i)) return "parameter \"" + p.name + "\" is declared twice";
    parameterHashes_.push_back(Animator::stringToHash(p.name));
  }

  partNames_.clear();
  // Gives each clip its own list, even one without curves, and drops the results of an earlier
  // build.
  curveParts_.assign(clips.size(), {});
  for (size_t c = 0; c < clips.size(); ++c) {
    auto& clip = clips[c];
    if (clip.name.empty()) return "clip " + std::to_string(c) + " has no name";
    if (clipIndex(clip.name) != static_cast<int>(c)) return "clip \"" + clip.name + "\" is declared twice";
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(clip.length > 0)) return "clip \"" + clip.name + "\" needs a length above 0";
    for (const auto& e : clip.events)
      if (e.time < 0 || e.time > clip.length || e.op.empty())
        return "clip \"" + clip.name + "\" has an event \"" + e.op + "\" outside [0, length] or without a name";
    for (auto& curve : clip.parts) {
      // Keys are put in time order in place; the stable sort keeps keys with equal times in their
      // declared order.
      std::stable_sort(curve.keys.begin(), curve.keys.end(),
                       [](const PartKey& a, const PartKey& b) { return a.time < b.time; });
      // Clips that move the same part share one index. If clip 0 moves body and head, and clip 1
      // moves head and gun, the names are body, head, gun and the curve lists are {0, 1} and {1,
      // 2}.
      auto it = std::find(partNames_.begin(), partNames_.end(), curve.part);
      if (it == partNames_.end()) {
        partNames_.push_back(curve.part);
        // The iterator is taken again because push_back may have reallocated the vector.
        it = partNames_.end() - 1;
      }
      curveParts_[c].push_back(static_cast<int>(it - partNames_.begin()));
    }
  }

  // Returns an error text, or an empty string on success. An empty name counts as success and
  // leaves the index at -1, so callers that require a parameter must check for that themselves.
  auto resolveParam = [&](const std::string& name, int& index, const std::string& where,
                          bool needFloat) -> std::string {
    index = -1;
    if (name.empty()) return {};
    index = parameterIndex(name);
    if (index < 0) return where + " names an unknown parameter \"" + name + "\"";
    if (needFloat && parameters[index].type != AnimatorParameterType::Float)
      return where + " needs \"" + name + "\" to be a float parameter";
    return {};
  };
  auto resolveTransition = [&](int layer, AnimatorTransition& t, const std::string& where) -> std::string {
    t.toIndex = stateIndex(layer, t.to);
    if (t.toIndex < 0) return where + " leads to an unknown state \"" + t.to + "\"";
    if (t.duration < 0) return where + " has a negative duration";
    if (!t.hasExitTime && t.conditions.empty()) return where + " has neither conditions nor an exit time";
    for (auto& c : t.conditions) {
      if (auto err = resolveParam(c.parameter, c.parameterIndex, where, false); !err.empty()) return err;
      // Needed because resolveParam accepts an empty name, and the index is used on the next line.
      if (c.parameterIndex < 0) return where + " has a condition without a parameter";
      const auto type = parameters[c.parameterIndex].type;
      // A trigger can be tested with If alone: IfNot takes only Bool, the ordered comparisons take
      // Float or Int, and equality takes only Int.
      const bool ok = [&] {
        switch (c.mode) {
        case AnimatorConditionMode::If:
          return !isNumeric(type);
        case AnimatorConditionMode::IfNot:
          return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
          return isNumeric(type);
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
          return type == AnimatorParameterType::Int;
        }
        return false;
      }();
      if (!ok) return where + " tests \"" + c.parameter + "\" with a mode that does not fit its type";
    }
    return {};
  };

  if (layers.empty()) return "the controller has no layer";
  for (size_t l = 0; l < layers.size(); ++l) {
    auto& layer = layers[l];
    const std::string lname = "layer \"" + layer.name + "\"";
    if (layer.states.empty()) return lname + " has no state";
    // Without a named default the first state is used; it exists because an empty layer was
    // rejected above.
    layer.defaultStateIndex = layer.defaultState.empty() ? 0 : stateIndex(static_cast<int>(l), layer.defaultState);
    if (layer.defaultStateIndex < 0) return lname + " has an unknown default state \"" + layer.defaultState + "\"";
    for (size_t s = 0; s < layer.states.size(); ++s) {
      auto& st = layer.states[s];
      const std::string sname = "state \"" + st.name + "\" of " + lname;
      if (stateIndex(static_cast<int>(l), st.name) != static_cast<int>(s)) return sname + " is declared twice";
      // Stays -1 for a state with a blend, whose own clip name is then neither used nor checked.
      st.clipIndex = -1;
      if (st.blend.empty()) {
        st.clipIndex = clipIndex(st.clip);
        if (st.clipIndex < 0) return sname + " plays an unknown clip \"" + st.clip + "\"";
      } else {
        for (auto& child : st.blend) {
          child.clipIndex = clipIndex(child.clip);
          if (child.clipIndex < 0) return sname + " blends an unknown clip \"" + child.clip + "\"";
        }
        if (st.blendX.empty()) return sname + " blends without a parameter";
        if (auto e = resolveParam(st.blendX, st.blendXIndex, sname, true); !e.empty()) return e;
        if (auto e = resolveParam(st.blendY, st.blendYIndex, sname, true); !e.empty()) return e;
        // blendY is optional, and its index of -1 marks a blend by one parameter. Sorting by x
        // puts neighbours side by side; each child's resolved clipIndex moves along with it.
        if (st.blendYIndex < 0)
          std::stable_sort(st.blend.begin(), st.blend.end(),
                           [](const BlendChild& a, const BlendChild& b) { return a.position.x < b.position.x; });
      }
      if (auto e = resolveParam(st.speedParameter, st.speedParameterIndex, sname, true); !e.empty()) return e;
      if (auto e = resolveParam(st.cycleOffsetParameter, st.cycleOffsetParameterIndex, sname, true); !e.empty())
        return e;
    }
    // A separate pass, so every state name in the layer is known to be unique before a transition
    // is resolved by name.
    for (size_t s = 0; s < layer.states.size(); ++s) {
      auto& st = layer.states[s];
      for (size_t t = 0; t < st.transitions.size(); ++t)
        if (auto e = resolveTransition(static_cast<int>(l), st.transitions[t],
                                       "transition " + std::to_string(t) + " of state \"" + st.name + "\"");
            !e.empty())
          return e;
    }
    for (size_t t = 0; t < layer.anyState.size(); ++t)
      if (auto e = resolveTransition(static_cast<int>(l), layer.anyState[t],
                                     "any-state transition " + std::to_string(t) + " of " + lname);
          !e.empty())
        return e;
  }
  // Reached only when every check above has passed.
  built_ = true;
  return {};
}

// The controller is returned even when the build fails. Where assertions are compiled out, the
// caller then gets one whose built() is false.
std::shared_ptr<const AnimatorController> AnimatorController::make(AnimatorController def) {
  auto c = std::make_shared<AnimatorController>(std::move(def));
  const std::string err = c->build();
  if (!err.empty()) log::error("Animation controller: {}", err);
  assert(err.empty() && "fix the animation controller definition named in the log");
  return c;
}

} // namespace dr
