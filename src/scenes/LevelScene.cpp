#include "scenes/LevelScene.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "profile/AdDisplay.hpp"
#include "run/GM.hpp"
#include "scenes/LevelContent.hpp"
#include "scenes/ProfileObject.hpp"

namespace scenes {

void buildLevel(dr::World& world, int stage) {
  dr::World::ConstructionScope scope(world);
  buildProfileObject(world);

  auto& ads = world.createObject("AdDisplay");
  auto& adDisplay = ads.addComponent<AdDisplay>();

  auto& manager = world.createObject("GM");
  auto& gm = manager.addComponent<GM>();
  gm.curStage = stage;
  gm.adDisplay = &adDisplay;
  gm.mixer = &world.systemOrAdd<dr::AudioSystem>().mixer();
  gm.upgradesText.assign(GM::kUpgradeCount, std::string());
  gm.c1 = {1, 0, 0, 0};
  gm.c2 = {0.85f, 0, 0, 0.3f}; // a hit washes the screen red for a moment: strong enough to notice, not to blind
  buildLevelContent(world, gm, stage);
}

} // namespace scenes
