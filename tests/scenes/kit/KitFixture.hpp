#pragma once
// A headless world with one kit canvas on a 1920 x 1080 screen (canvas units are pixels, origin
// at the bottom-left), and a pointer to drive it.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiLayout.hpp"
#include "scenes/kit/Elements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kittest {

// Records the operations bound to it by name.
class Calls : public dr::Component {
public:
  std::vector<std::string> made;
  void listen(const std::string& op) {
    registerOp(op, [this, op] { made.push_back(op); });
  }
};

struct Screen : ::testing::Test {
  dr::World w;
  dr::SceneObject& canvas = scenes::kit::canvas(w, "Screen", 0);
  Calls& calls = w.createObject("Calls").addComponent<Calls>();

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) w.step(1 / 60.0f);
  }
  void click(dr::Vec2 at) {
    w.input().pointerMove(at);
    w.input().pointerPress(at);
    frames();
    w.input().pointerRelease(at);
    frames();
  }
  // The centre of an element on the screen, laid out as it stands.
  dr::Vec2 centreOf(const dr::SceneObject& o) {
    dr::UiLayout::update(w, w.input().screenSize());
    const auto corners = o.getComponent<dr::RectTransform>()->canvasCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
};

} // namespace kittest
