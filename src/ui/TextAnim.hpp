#pragma once
// TextAnim: the big banner that types "DAY n", "VICTORY" or "YOU DIED" letter by letter in
// 0.3 seconds, plays the banner widget's "Day", "Victory" or "Death" animation and clears itself
// 1.7 seconds later. A day banner's end brings in the day's progress bar and lets the day's kills
// drive it (GM::canBoss).
//
// Hooks: start (links the profile and the run, listens for the widget's completes, shows day 1).
// Routine "Show" types the text; "Hide" is a delayed call.
// Called by: GM (InitText 1 at the next day, 2 after a won day, 3 at death).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Routine.hpp"

#include <string>

namespace dr {
class Text;
class Widget;
class TrackEntry;
} // namespace dr
class Main;
class GM;
class ProgressBar;

class TextAnim : public dr::Component {
public:
  TextAnim();

  dr::Ref<Main> main;
  dr::Ref<dr::Text> curText; // preset: the banner's text
  dr::Ref<dr::Widget> sk;    // preset: the banner's widget (on its own object)
  std::string targetString;  // the full text being typed
  std::string curString;     // the part typed so far
  dr::Ref<GM> gm;
  float textSpeed = 0.1f;           // seconds per typed character, > 0
  dr::Ref<ProgressBar> progressBar; // preset: the day's progress bar
  bool showProgress = false;        // a day banner: its end brings in the progress bar

  // Shows banner `t`: 1 the day ("DAY " and the spawner's day), 2 "VICTORY", 3 "YOU DIED".
  void InitText(int t);
  void Hide();

protected:
  void start() override;

private:
  dr::Routine Show();
  void onComplete(dr::TrackEntry& entry);
};
