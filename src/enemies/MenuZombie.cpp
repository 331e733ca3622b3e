/*
 * Gives the animation a random offset once, then answers trigger contacts by resetting position
 * alone, so the zombie keeps its facing.
 */
#include "enemies/MenuZombie.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

void MenuZombie::start() {
  if (dr::Animator* a = object().getComponent<dr::Animator>()) a->setFloat("Offset", world().random().range(0, 1));
}

void MenuZombie::onTriggerEnter(dr::SceneObject& /*other*/) { transform().setPosition(startPos); }
