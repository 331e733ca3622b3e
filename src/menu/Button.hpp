#pragma once
// Button: a button that changes the scene: the title's play button (type 1), the map button
// (type 2) and the map choice's level buttons (types 3 to 5). It fires once: the first accepted
// click starts the wipe to its scene and spends the button. The level 2 and level 3 buttons stay
// locked until the previous map's best day passes 14, and say so on their label.
//
// Hooks: awake (the operations), start (takes the profile, sets the lock and the label).
// Operations by name, for the pointer: "Over", "Out", "PlayClick".
// Reads Main::firstTime (and clears it on the first play), level1Days, level2Days.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class Text;
class Widget;
} // namespace dr
class Main;
class Transition;

class Button : public dr::Component {
public:
  static constexpr float kSceneDelay = 0.1f; // seconds before the wipe starts to cover, >= 0
  static constexpr int kUnlockAfter = 14;    // a map opens once the previous one's best day is above this

  Button();

  dr::Ref<dr::Widget> mainSK;     // preset: "Over" and "Out" on track 0, "Click" on track 1 (may be none)
  dr::Ref<Transition> transition; // preset: the screen wipe
  bool canPlay = true;            // cleared by the first accepted click
  dr::Ref<Main> main;             // the profile, taken at the first frame
  int type = 1;                   // preset: 1 play, 2 map, 3 level 1, 4 level 2, 5 level 3
  dr::Ref<dr::Text> info;         // preset: the label of a level 2 or level 3 button
  bool locked = true;             // ignores the pointer and clicks

  void Over();
  void Out();
  void PlayClick();

  // The scene a click of this type leads to ("" for a type that leads nowhere); type 1 reads the
  // profile's first-play flag.
  static const char* destination(int type, bool firstTime);

protected:
  void start() override;

private:
  void setLocked(bool on);
};
