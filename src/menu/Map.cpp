/*
 * Writes the map labels and padlocks once, at the first frame, from the profile's day counts;
 * without a profile they keep their preset look. The back press needs only the transition, so it
 * works without a profile too, just silently.
 */
#include "menu/Map.hpp"

#include "menu/Button.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "ui/Transition.hpp"

Map::Map() {
  registerOp("BackBtnClick", [this] { BackBtnClick(); });
}

std::string Map::label(int days, bool open) { return open ? "DAY " + std::to_string(days) : "LOCKED"; }

void Map::start() {
  main = Main::instance;
  const Main* P = main.get();
  if (!P) return;
  // The comparison is strict: 14 days leave the next map locked and 15 open it. Map 3 looks at map
  // 2's days alone.
  const bool open2 = P->level1Days > Button::kUnlockAfter, open3 = P->level2Days > Button::kUnlockAfter;
  if (dr::Text* t = map1Info.get()) t->text = label(P->level1Days, true);
  if (dr::Text* t = map2Info.get()) t->text = label(P->level2Days, open2);
  if (dr::Text* t = map3Info.get()) t->text = label(P->level3Days, open3);
  if (dr::SceneObject* lock = map2Lock.get()) lock->setActive(!open2);
  if (dr::SceneObject* lock = map3Lock.get()) lock->setActive(!open3);
}

void Map::BackBtnClick() {
  if (const Main* P = main.get(); P && P->soundManager) SoundManager::Play(P->soundManager->click);
  if (Transition* wipe = transition.get()) wipe->Hide("Upgrades", Button::kSceneDelay);
}
