#pragma once
// Pressable pieces: a button and a tab strip. A button is one scene object, named for what it
// does ("RestartButton"), with its face (Image), a PointerTarget for the caller's bindings and a
// Selectable for its hover, pressed and disabled looks. A text-only button carries its label
// (Text) on that same object, so hiding the label's object hides the whole button. A tab strip
// lays tabs out in a row or a column and keeps one of them selected (TabGroup).
#include "scenes/kit/Place.hpp"
#include "scenes/kit/Style.hpp"

#include <span>
#include <string>
#include <vector>

namespace dr {
class Image;
class PointerTarget;
class SceneObject;
class Selectable;
class TabGroup;
class Text;
class World;
} // namespace dr

namespace scenes::kit {

struct Button {
  dr::SceneObject& object;
  dr::PointerTarget& target; // bind the button's operations here; interactable false disables it
  dr::Selectable& look;
  dr::Image& face;
  dr::Text& label;
};

// A button in a look of the table (its fill is the face, its ink and size the label; a label too
// long for the face shrinks to fit, down to half that size). With an
// icon, the picture sits at the left end and the label on a child "Label" beside it, or the
// picture alone in the middle when the text is empty. `selected` gives the selected look's
// colours (tabs).
Button button(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, Look look, std::string text,
              const char* icon = "", Look selected = Look::TabSelected);

struct TabSpec {
  std::string name; // the tab's object, e.g. "GunsTab"
  std::string text;
  const char* icon = "";
};

struct TabStrip {
  dr::SceneObject& object;
  dr::TabGroup& group;
  std::vector<Button> tabs; // in the order given; bind what each tab opens to its target
};

enum class Flow { Row, Column };

// The centre of slot `index` of `count` equal slots across `length` with `gap` between them,
// from the strip's centre along its flow (a column counts down from the top).
float stripSlot(int index, int count, float length, float gap);

// Tabs in equal slots across the strip's size; clicking one selects it. None is selected at first.
TabStrip tabStrip(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place,
                  std::span<const TabSpec> tabs, Flow flow = Flow::Row, Look look = Look::Tab,
                  Look selected = Look::TabSelected);

} // namespace scenes::kit
