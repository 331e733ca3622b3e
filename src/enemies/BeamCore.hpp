#pragma once
// BeamCore: the white-hot line inside a beam. Each frame it takes `share` of its beam's width
// multiplier, so it swells and fades with the beam it sits in. Presentation only.
//
// Hooks: lateUpdate (after the beam has set its width this frame). Set by templates.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class LineRenderer;
}

class BeamCore : public dr::Component {
public:
  dr::Ref<dr::LineRenderer> beam; // the line it follows
  dr::Ref<dr::LineRenderer> core; // the line it drives
  float share = 0.4f;             // of the beam's width multiplier, >= 0

protected:
  void lateUpdate() override;
};
