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

  // Shows the flash again from its first frame, as a new clone would (an effect reused): its
  // object on, its size and colour those of the start. Its first step comes with the next frame.
  void Restart();

protected:
  void start() override;
  void update() override;

private:
  float age_ = 0;
  long long restartFrame_ = -1; // the frame Restart was called in
  dr::Color color_{1, 1, 1, 1}; // the renderer's colour at the start
};
