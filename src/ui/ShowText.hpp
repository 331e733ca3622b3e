#pragma once
// ShowText: a floating text that rises 1 unit per second, holds for `delay` seconds, then fades
// its text and outline to their target colours and removes itself once the text has got there.
// Spawned from a template by the pickups, which set its text, colours and targets.
//
// Hooks: start (its canvas takes the main camera), update (rise, fade, removal).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class Text;
class Outline;
} // namespace dr

class ShowText : public dr::Component {
public:
  dr::Ref<dr::Text> text;              // the floating text
  dr::Ref<dr::Outline> outline;        // its outline
  dr::Color targetText{1, 1, 1, 0};    // colour the text fades to
  dr::Color targetOutline{0, 0, 0, 0}; // colour the outline fades to
  float delay = 0.4f;                  // seconds before the fade starts, >= 0

protected:
  void start() override;
  void update() override;
};
