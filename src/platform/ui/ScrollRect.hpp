#pragma once
// ScrollRect: scrolls a list up and down inside its viewport, the object it sits on (which also
// carries a RectMask, so rows outside are clipped and cannot be pressed). The content is a child
// anchored to the viewport's top edge whose height (sizeDelta.y) is the whole list; the offset is
// how far the content is moved up, from 0 (the first row at the top) to the height the viewport
// cannot show. A press on the viewport or anything inside it followed by a drag moves the content
// with the pointer; once the drag has gone dragThreshold, the press no longer clicks what lies
// under it. Game code scrolls by an amount or to an offset.
//
// Hooks: awake (makes sure the world has a UiSystem, which also keeps the layout current),
// lateUpdate (the drag, after the frame's pointer step; keeps the offset in bounds as rows come
// and go).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class RectTransform;

class ScrollRect : public Component {
public:
  Ref<RectTransform> content; // the scrolled child, anchored to the viewport's top edge
  float dragThreshold = 12;   // canvas units the pointer moves before a press becomes a drag, >= 0

  // Canvas units the content is moved up, in [0, maxOffset()].
  float offset() const;
  // The content's height less the viewport's (as last laid out), >= 0.
  float maxOffset() const;
  void setOffset(float units);
  // Positive shows rows further down the list.
  void scrollBy(float units) { setOffset(offset() + units); }

protected:
  void awake() override;
  void lateUpdate() override;

private:
  float screenToCanvas() const; // canvas units per screen pixel
  bool tracking_ = false;       // the pointer went down inside and is still held
  bool dragging_ = false;
  float pressY_ = 0; // screen pixels
  float offsetAtPress_ = 0;
};

} // namespace dr
