#pragma once
// FlameTrigger: on each of the Flamethrower's three flame volumes. An object tagged "Enemy" that
// enters an enabled volume is struck: the damage roll with its rocket call, then Enemy::Hit. The
// gun's controller disables and enables the volumes while it fires, and every enabling meets the
// enemies inside anew, which sets how often the flame burns.
//
// Hooks: start (the profile and the run), onTriggerEnter. Reads GM (the damage roll's stats) and
// Main (powers, the crit sound). Built into the player's character by its gun set-up; lives with
// it.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>

class GM;
class Main;

class FlameTrigger : public dr::Component {
public:
  std::string rocket; // template: the falling rocket a strike may call

private:
  dr::Ref<GM> gm;
  dr::Ref<Main> main;

protected:
  void start() override;
  void onTriggerEnter(dr::SceneObject& other) override;
};
