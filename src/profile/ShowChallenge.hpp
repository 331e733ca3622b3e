#pragma once
// ShowChallenge: the pop-up that announces a challenge level reached. It is a child of the
// profile object, so it exists in every scene; it waits hidden until a challenge step shows it.
//
// Hooks: start (takes the profile, listens for the widget's completions, hides itself).
// Reads: the profile's challenge levels and targets. Called by: Main::ChallengeStep, which sets
// `type`, activates the object and calls Init before it raises the level.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <cstdint>

namespace dr {
class Text;
class Widget;
} // namespace dr

class Main;

class ShowChallenge : public dr::Component {
public:
  // Track time of a full "bar" gauge (100 frames at 30 frames per second).
  static constexpr float kFullBar = 3.3333333f;

  int32_t type = 0;           // challenge to announce, 1..15; others show a full bar only
  dr::Ref<dr::Widget> mainSK; // preset: the pop-up widget with the animations "show" and "bar"
  dr::Ref<dr::Text> lv;       // preset: the level text
  dr::Ref<dr::Text> info;     // preset: the challenge text

  // Shows the pop-up for `type`: the "show" animation on track 0, a full bar on track 1, the
  // challenge's current level and its text with the current target.
  void Init();

protected:
  void start() override;

private:
  dr::Ref<Main> main;
  bool started_ = false;
  bool shownEarly_ = false; // Init ran before the first frame: stay visible
};
