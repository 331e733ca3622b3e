#pragma once
// Map: the map choice's labels and its back control. Each map's label shows the best day
// completed there, or "LOCKED" (with its padlock shown) while the previous map's best day is 14
// or less.
//
// Hooks: awake (the operation), start (takes the profile, writes the labels).
// Operations by name: "BackBtnClick" (the back control; the Escape key reaches it too).
// Reads Main::level1Days, level2Days, level3Days.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>

namespace dr {
class SceneObject;
class Text;
} // namespace dr
class Main;
class Transition;

class Map : public dr::Component {
public:
  Map();

  dr::Ref<Transition> transition;                 // preset: the screen wipe
  dr::Ref<dr::Text> map1Info, map2Info, map3Info; // preset: one label per map
  dr::Ref<dr::SceneObject> map2Lock, map3Lock;    // preset: the padlocks, shown while a map is locked (may be none)
  dr::Ref<Main> main;                             // the profile, taken at the first frame

  void BackBtnClick();

  // The label of a map whose best day is `days`, opened or not by the map before it.
  static std::string label(int days, bool open);

protected:
  void start() override;
};
