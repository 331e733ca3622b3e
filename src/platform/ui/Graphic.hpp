#pragma once
// Graphic: what Text and Image share, a colour (multiplied into what they draw) and whether the
// element catches the pointer. A disabled graphic or one on an inactive object draws nothing and
// catches nothing.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class RectTransform;

class Graphic : public Component {
public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true; // catches the pointer (and so blocks what lies below it)

  RectTransform* rectTransform() const;
};

} // namespace dr
