#pragma once
// MenuLayout: a screen laid out twice, for a wide window and for a narrow one (a phone held
// upright). Each frame it measures its canvas's width in canvas units and, when that crosses
// kNarrowWidth, puts each listed element in the place of the new shape. An element whose
// anchored position another component drives (a sliding panel) keeps its position: only its
// anchor, pivot and size change. An element may also shrink as a whole in the narrow shape.
//
// Hooks: update. Reads the screen size and the canvas on its own object.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "scenes/kit/Place.hpp"

#include <vector>

namespace dr {
class RectTransform;
}

namespace scenes {

class MenuLayout : public dr::Component {
public:
  static constexpr float kNarrowWidth = 1500; // canvas units; narrower takes the narrow places

  struct Entry {
    dr::Ref<dr::RectTransform> rect;
    kit::Place wide, narrow;
    bool keepPosition = false;
    float narrowScale = 1; // the element's scale in the narrow shape (its children with it), > 0
  };
  std::vector<Entry> entries; // preset

  // Lists an element under its built (wide) place and its narrow one.
  void add(dr::RectTransform& rect, const kit::Place& wide, const kit::Place& narrow, bool keepPosition = false,
           float narrowScale = 1);
  bool narrow() const { return narrow_ == 1; }

protected:
  void update() override;

private:
  int narrow_ = -1; // -1 before the first measure
};

} // namespace scenes
