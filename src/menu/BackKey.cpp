#include "menu/BackKey.hpp"

#include "platform/core/World.hpp"

void BackKey::update() {
  if (!world().input().keyDown(kKey)) return;
  if (dr::Component* c = target.get()) c->callOp(op);
}
