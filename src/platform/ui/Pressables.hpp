#pragma once
// Pressables: the UI elements a person can press right now (active elements of screen-overlay
// canvases with an enabled PointerTarget), found by the name of their scene object, for tools and
// test scripts: --list-ui prints them, an input script's "press NAME" clicks one.
//
// Rects and centres are in window pixels with the origin at the top-left corner. An element is
// enabled when its target is interactable and a press at its centre reaches it (nothing drawn
// over it catches the pointer first).
#include "platform/input/ScreenSpace.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class InputFeed;
class PointerTarget;
class SceneObject;
class World;

struct Pressable {
  SceneObject* object = nullptr; // valid until the world's next frame
  PointerTarget* target = nullptr;
  std::string name;              // the scene object's name
  std::string text;              // its label: the first text in its subtree, without colour tags
  std::array<long long, 4> rect; // x, y, width, height in window pixels (top-left origin)
  glm::dvec2 centre{0, 0};       // window pixels
  bool enabled = false;
};

class Pressables {
public:
  // Every pressable element, bottom-most first (the order they draw in), laid out for the world's
  // screen size.
  static std::vector<Pressable> list(World& world, const ScreenSpace& screen);
  // The element to press for `name`: the topmost enabled one of that name, else the topmost of it.
  static std::optional<Pressable> find(World& world, const ScreenSpace& screen, std::string_view name);
  // Moves the pointer to the element's centre and clicks it (left button down and up within the
  // frame) through the feed. With no such element it logs a line and clicks nothing: false.
  static bool press(World& world, InputFeed& feed, std::string_view name);
};

} // namespace dr
