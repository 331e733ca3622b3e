#pragma once
// Widget: a keyframe-animated 2D widget (icon atlas, gauge, banner, button look). It owns an
// AnimationState over shared WidgetData and keeps the posed parts the renderer draws.
//
// Hooks: onEnable / onDisable (joins / leaves the WidgetSystem, which advances it in the frame's
// animation step). Game code plays animations through state() and sets timeScale; the renderer
// reads parts(). With useUnscaledTime it runs on real time, so it keeps playing while the game's
// time scale is 0 (a pause panel).
#include "platform/core/Component.hpp"
#include "platform/core/Slab.hpp"
#include "platform/widgets/AnimationState.hpp"
#include "platform/widgets/WidgetData.hpp"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace dr {

class Widget : public Component {
public:
  Widget() = default;
  DR_SLAB_ALLOCATED(Widget)
  explicit Widget(std::shared_ptr<const WidgetData> data);

  void setData(std::shared_ptr<const WidgetData> data);
  const WidgetData* data() const { return state_.data(); }

  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }

  float timeScale = 1;          // multiplies every track's playback, >= 0
  bool useUnscaledTime = false; // advance on real time instead of scaled game time

  // Draws part `name` in `rgb` (its alpha still as posed) whatever the data and animations say,
  // until cleared; a palette choice of the player's recolours a shared widget this way. An
  // unknown name changes nothing.
  void setPartColor(std::string_view name, Color rgb);
  void clearPartColor(std::string_view name);

  // Posed parts, one per WidgetData part in its order, as of the last advance or evaluate().
  const std::vector<WidgetPartState>& parts() const { return parts_; }
  // A posed part by name, or null.
  const WidgetPartState* part(std::string_view name) const;

  // Advances by `deltaTime` seconds (before timeScale), delivers callbacks, then poses the
  // parts. The WidgetSystem calls it each frame; tests may call it directly.
  void advance(float deltaTime);
  // Asks the cache for what advance() reads first (a hint for the WidgetSystem's walk; see
  // platform/core/Prefetch.hpp): the tracks, then, once they have arrived, their entries.
  void prefetchTracks() const;
  void prefetchEntries() const { state_.prefetchEntries(); }
  // Poses the parts from the tracks as they stand, without advancing.
  void evaluate();

protected:
  void onEnable() override;
  void onDisable() override;

private:
  AnimationState state_;
  std::vector<WidgetPartState> parts_;
  std::vector<std::pair<int, Color>> partColors_; // part index, colour in place of the posed one
  // What the last evaluate() posed from: an advance that leaves them as they were (a frozen
  // gauge, a finished banner) keeps the parts as they are instead of posing them again.
  std::shared_ptr<const WidgetData> posedData_;
  std::vector<AnimationState::PoseInput> posedInputs_, inputs_;
  bool posed_ = false;
};

} // namespace dr
