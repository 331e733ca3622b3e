#pragma once
// The plain pieces of a screen: a canvas at the 1920 x 1080 reference resolution, an empty
// element, a panel, a label, an icon and a bar. Each factory makes a scene object (named, as
// given, under its parent) with the engine's UI components, styled by a row of the style table.
#include "platform/ui/Text.hpp"
#include "scenes/kit/Place.hpp"
#include "scenes/kit/Style.hpp"

#include <functional>
#include <string>

namespace dr {
class Image;
class SceneObject;
class World;
} // namespace dr

namespace scenes::kit {

// The pictures of `rows` (each row's `name`) as one animated picture: its frame i shows row i.
template <class Rows, class Name = std::identity> std::string pictureStrip(const Rows& rows, Name name = {}) {
  std::string s;
  for (const auto& row : rows) {
    if (!s.empty()) s += '|';
    s += std::invoke(name, row);
  }
  return s;
}

// A screen-overlay canvas; higher sorting orders draw on top and catch the pointer first.
dr::SceneObject& canvas(dr::World& w, std::string name, int sortingOrder, dr::SceneObject* parent = nullptr);
// An element with a rect and nothing to draw (a group to move or hide together).
dr::SceneObject& element(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place);
// A box in the look's picture and colour; it catches the pointer, so what lies below is not pressed.
dr::Image& panel(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, Look look = Look::Panel);
// A text in the look's size, weight, colour and outline.
dr::Text& label(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, Look look,
                std::string text = {}, dr::TextAnchor align = dr::TextAnchor::MiddleCenter);
// Styles an existing object as a label: adds its Text (and Outline when the look has one).
dr::Text& addLabel(dr::SceneObject& o, Look look, std::string text = {},
                   dr::TextAnchor align = dr::TextAnchor::MiddleCenter);
// A picture of the atlas kept in its own proportions; the pointer passes through it.
dr::Image& icon(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, const char* sprite,
                dr::Color tint = {1, 1, 1, 1});
// The same with the look's picture in the look's colour.
dr::Image& icon(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, Look look);

// A bar: its back in one look and, inset by the back's space, a fill from the left in another.
struct Bar {
  dr::SceneObject& object;
  dr::Image& fill; // fillAmount 0..1
};
Bar bar(dr::World& w, dr::SceneObject& parent, std::string name, const Place& place, Look back = Look::BarBack,
        Look fill = Look::BarFill);

} // namespace scenes::kit
