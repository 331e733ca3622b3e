#include "scenes/BootScene.hpp"

#include "scenes/ProfileObject.hpp"

namespace scenes {
namespace {

// Leaves the boot scene on its first frame, once the profile has come up: for the title screen
// when the game has one, otherwise straight into the first map.
class BootLoader : public dr::Component {
protected:
  void start() override {
    auto& scenes = world().scenes();
    scenes.load(scenes.has("MainMenu") ? "MainMenu" : "Level1");
  }
};

} // namespace

void buildBoot(dr::World& world) {
  buildProfileObject(world); // the first scene brings the app's profile
  world.createObject("Boot").addComponent<BootLoader>();
}

} // namespace scenes
