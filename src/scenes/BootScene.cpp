#include "scenes/BootScene.hpp"

#include "scenes/ProfileObject.hpp"

namespace scenes {
namespace {
// Turns its object about the world's up axis.
class Spinner : public dr::Component {
public:
  float degreesPerSecond = 90; // degrees per second, any sign
protected:
  void update() override { transform().rotate(dr::kUp, degreesPerSecond * world().time().deltaTime, dr::Space::World); }
};
} // namespace

void buildBoot(dr::World& world) {
  buildProfileObject(world); // the first scene brings the app's profile
  auto& marker = world.createObject("Marker");
  marker.addComponent<Spinner>();
}

} // namespace scenes
