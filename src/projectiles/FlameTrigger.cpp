#include "projectiles/FlameTrigger.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "projectiles/Strikes.hpp"
#include "run/GM.hpp"

void FlameTrigger::start() {
  gm = GM::instance;
  main = Main::instance;
}

void FlameTrigger::onTriggerEnter(dr::SceneObject& other) {
  if (object().pendingRemoval() || other.tag != "Enemy") return;
  Enemy* e = other.getComponentInParent<Enemy>();
  // A contact before the first frame still finds the run and the profile.
  GM* run = gm ? gm.get() : GM::instance.get();
  const Main* P = main ? main.get() : Main::instance.get();
  if (e && run) strikes::Strike(world(), *run, P, rocket, *e);
}
