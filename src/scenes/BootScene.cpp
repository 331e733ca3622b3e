#include "scenes/BootScene.hpp"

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
  auto& marker = world.createObject("Marker");
  marker.addComponent<Spinner>();
}

} // namespace scenes
