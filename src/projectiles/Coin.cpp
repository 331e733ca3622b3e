/*
 * Draws the worth once on collection and uses that number for the text, the profile, the run's
 * total and the challenge, then removes the pickup.
 */
#include "projectiles/Coin.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "ui/ShowText.hpp"

#include <string>

int32_t Coin::Value(dr::Random& random, int32_t stage, int32_t moreCoins) {
  int32_t n = random.rangeInclusive(kMinValue, kMaxValue);
  if (stage == 3)
    n *= 3;
  else if (stage == 2)
    n *= 2;
  // The extra is added after the map's factor: a draw of 2 on map 3 with moreCoins 1 gives 2 * 3 +
  // 1 = 7.
  return n + moreCoins;
}

void Coin::Collect() {
  dr::SceneObject* shown = spawnText();
  GM* run = gm.get();
  const int32_t n = Value(world().random(), run ? run->curStage : 1, run ? run->moreCoins : 0);
  if (shown)
    if (ShowText* s = shown->getComponent<ShowText>(); s && s->text) s->text->text = "+" + std::to_string(n);
  playCollectSound();
  if (Main* P = main.get()) P->coins += n;
  if (run) run->curCoins += n;
  if (Main* P = main.get()) P->ChallengeStep(5, static_cast<float>(n));
  world().remove(object());
}
