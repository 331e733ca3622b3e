/*
 * Pays as many gems as the current map's number, or 1 without a run: on map 3 the text reads "+3"
 * and the profile and the run each gain 3. The text's colour and fade target are set here too.
 */
#include "projectiles/Gem.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "ui/ShowText.hpp"

#include <cstdint>
#include <string>

void Gem::Collect() {
  dr::SceneObject* shown = spawnText();
  GM* run = gm.get();
  const int32_t n = run ? run->curStage : 1;
  if (shown)
    if (ShowText* s = shown->getComponent<ShowText>()) {
      if (dr::Text* t = s->text.get()) {
        t->text = "+" + std::to_string(n);
        t->color = kTextColor;
      }
      s->targetText = kTextFade;
    }
  playCollectSound();
  if (Main* P = main.get()) P->gems += n;
  if (run) run->curGems += n;
  world().remove(object());
}
