#pragma once
// ProgressBar: the day's progress bar. It shows the day label and the share of the day's wave
// already killed, in percent. Animations of its widget on track 0: "Start" (comes in; carries
// the event "Start"), "Progress" (the fill, frozen: track time = percent / 30) and "End".
//
// Hooks: start (rests on "Start"'s first frame, listens to the widget's events), update (the fill
// eases to its target).
// Called by: TextAnim (Init after a day banner, Hide at a won day or death), the day-end rule
// (UpdateState with enemies left and wave size). "Show" is a delayed call of Init.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"

namespace dr {
class Widget;
class Text;
class SceneObject;
struct WidgetEvent;
} // namespace dr
class GM;

class ProgressBar : public dr::Component {
public:
  ProgressBar();

  dr::Ref<dr::Widget> mainSK;       // preset: the bar's widget
  dr::Ref<dr::SceneObject> infoBox; // preset: the InfoBox shown at the start of days after the first
  dr::TrackEntryPtr mainTrack;      // what plays on track 0
  dr::Ref<dr::Text> progressText;   // the percentage, e.g. "35%"
  dr::Ref<dr::Text> curDay;         // the day label, e.g. "Day 3"
  dr::Ref<GM> gm;
  bool updateBar = false; // the fill follows targetFrame
  float targetFrame = 0;  // track time the fill moves to: percent / 30

  // The fill target and text for `cur` enemies left of a wave of `max`.
  void UpdateState(float cur, float max);
  // Shows the bar 0.2 seconds from now.
  void Init();
  void Show();
  void Hide();
  void HandleEvent(dr::TrackEntry& entry, const dr::WidgetEvent& e);

protected:
  void start() override;
  void update() override;
};
