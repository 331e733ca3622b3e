#pragma once
// EffectPool: short-lived effects shown by template name (a bullet's sparks and flash where it
// strikes). A clone is shown for a set time, then hidden and kept, and the next call for the same
// template shows it again instead of building a new one: a volley's hundreds of strikes then
// neither build nor free objects. A hidden clone takes no part in the frame: its emitters and
// renderers leave their systems while it is inactive.
//
// Suits templates made of particle emitters and blast flashes, which start afresh at each showing
// as in a new clone (emitters emptied and played if they play on awake, flashes from their first
// frame). Other components keep the state they were left in.
//
// Hooks: update (hides the clones whose time is up, as a removal at that time would take them off
// the screen). The pool sits on an object of its own that Show makes in the current scene when
// there is none, and goes with the scene, its clones with it.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace dr {
class ParticleSystem;
class SceneObject;
class World;
} // namespace dr

class BlastFlash;

class EffectPool : public dr::Component {
public:
  // Shows a clone of `templ` at `at`, turned by `rotation`, for `life` seconds; null for an empty
  // or unknown name.
  static dr::SceneObject* Show(dr::World& w, const std::string& templ, const dr::Vec3& at, const dr::Quat& rotation,
                               float life);

  // Clones shown now, and hidden ones kept for reuse.
  size_t shownCount() const { return shown_.size(); }
  size_t idleCount() const;

protected:
  void update() override;

private:
  struct Clone {
    dr::Ref<dr::SceneObject> root;
    std::vector<dr::Ref<dr::ParticleSystem>> emitters;
    std::vector<dr::Ref<BlastFlash>> flashes;
  };
  struct Shown {
    Clone clone;
    double due = 0;  // scene time it is hidden at
    size_t kind = 0; // index into kinds_
  };
  dr::SceneObject* show(const std::string& templ, const dr::Vec3& at, const dr::Quat& rotation, float life);

  std::vector<std::string> kinds_;       // template names met so far
  std::vector<std::vector<Clone>> idle_; // hidden clones by kind
  std::vector<Shown> shown_;
};
