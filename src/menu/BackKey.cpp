#include "menu/BackKey.hpp"

#include "platform/core/World.hpp"
#include "ui/Options.hpp"

void BackKey::update() {
  const dr::Input& in = world().input();
  if (!in.keyDown(kKey) && !in.padButton(dr::PadButton::B).down) return;
  // An open options panel takes Escape to close itself; the screen stays.
  if (const Options* o = Options::instance.get(); o && o->HoldsEscape()) return;
  if (dr::Component* c = target.get()) c->callOp(op);
}
