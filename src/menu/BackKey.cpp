#include "menu/BackKey.hpp"

#include "platform/core/World.hpp"
#include "ui/Options.hpp"

void BackKey::update() {
  if (!world().input().keyDown(kKey)) return;
  // An open options panel takes Escape to close itself; the screen stays.
  if (const Options* o = Options::instance.get(); o && o->HoldsEscape()) return;
  if (dr::Component* c = target.get()) c->callOp(op);
}
