#pragma once
// Lifetime: removes its object a fixed time after its first frame (blasts that nobody owns).
//
// Hooks: start. Set by templates.
#include "platform/core/Component.hpp"

class Lifetime : public dr::Component {
public:
  float seconds = 1; // scaled seconds from the first frame to the removal, > 0

protected:
  void start() override;
};
