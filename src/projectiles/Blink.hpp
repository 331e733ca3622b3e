#pragma once
// Blink: a light that flashes: its renderer's "_Emission" switches between `on` and `off`,
// spending `duty` of every `period` on. A bomb's warning lamp, a landing marker's pulse.
//
// Hooks: update. Set by templates.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class MeshRenderer;
}

class Blink : public dr::Component {
public:
  dr::Ref<dr::MeshRenderer> renderer; // the lamp
  dr::Color on{1, 0.1f, 0.05f, 1};    // emission while lit
  dr::Color off{0, 0, 0, 1};          // emission while dark
  float period = 0.6f;                // seconds of one flash cycle, > 0
  float duty = 0.5f;                  // lit share of a cycle, 0..1

  bool lit() const { return lit_; }

protected:
  void update() override;

private:
  float clock_ = 0; // seconds into the current cycle
  bool lit_ = false;
  bool applied_ = false; // the emission has been written once
};
