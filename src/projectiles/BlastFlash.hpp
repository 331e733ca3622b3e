#pragma once
// BlastFlash: the bright ball of a blast. Its object grows from `startScale` to `endScale` over
// `duration` while its renderer's colour fades to transparent, then it hides.
//
// Hooks: start (takes the renderer's colour), update. Set by templates.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class MeshRenderer;
}

class BlastFlash : public dr::Component {
public:
  dr::Ref<dr::MeshRenderer> renderer; // the ball
  float startScale = 0.5f;            // units across at the start, >= 0
  float endScale = 4;                 // units across at the end, >= 0
  float duration = 0.3f;              // seconds, > 0

protected:
  void start() override;
  void update() override;

private:
  float age_ = 0;
  dr::Color color_{1, 1, 1, 1}; // the renderer's colour at the start
};
