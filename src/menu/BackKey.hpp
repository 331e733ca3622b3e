#pragma once
// BackKey: the Escape key (and the gamepad's B) as a screen's back control. Each frame the key goes down it calls the
// bound operation by name ("BackBtnClick" of the screen's Upgrades or Map), once per press.
//
// Hooks: update. Reads the keyboard.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>

class BackKey : public dr::Component {
public:
  static constexpr const char* kKey = "escape";

  dr::Ref<dr::Component> target;   // preset: the screen whose back control the key stands for
  std::string op = "BackBtnClick"; // preset: the operation called on it

protected:
  void update() override;
};
