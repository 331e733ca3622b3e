#pragma once
// Throb: how a hazard's marks live on the ground. Its object swells and shrinks by `amount` of
// its own scale `rate` times a second, and over the last `fadeTime` of `life` seconds its
// renderers fade out and it shrinks to nothing (a puddle drying up). Presentation only: it draws
// no random numbers and changes nothing that plays.
//
// Hooks: start (the scale and the renderers' colours), update. Set by templates.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <vector>

namespace dr {
class MeshRenderer;
}

class Throb : public dr::Component {
public:
  std::vector<dr::Ref<dr::MeshRenderer>> renderers; // the parts that fade
  float amount = 0.1f;                              // share of the scale it swells by, >= 0
  float rate = 2;                                   // throbs a second, >= 0
  float life = 0;     // seconds from the first frame to the end of the fade; 0 never fades
  float fadeTime = 1; // seconds of fading at the end of `life`, > 0

protected:
  void start() override;
  void update() override;

private:
  dr::Vec3 size_{1, 1, 1};
  std::vector<dr::Color> colors_;
  float age_ = 0;
};
