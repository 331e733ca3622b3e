#pragma once
// A small headless level for the pickups and the chest: the real profile, a run manager, a
// character standing at the origin and the real pickup templates, whose floating text is a plain
// ShowText here.
#include "platform/audio/SoundBank.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/ProfileFixture.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"
#include "scenes/LevelPickups.hpp"
#include "ui/ShowText.hpp"

#include <gtest/gtest.h>

#include <vector>

class PickupFixture : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  test::App app;
  dr::World& world = app.world;
  Main* P = nullptr;
  GM* gm = nullptr;
  Player* player = nullptr;
  std::vector<dr::Ref<ShowText>> texts; // every floating text spawned, in order

  void SetUp() override {
    P = &app.boot();
    // Headless sources have no clips and so never play; these get theirs to show when they do.
    SoundManager& sounds = *P->soundManager;
    sounds.coin->clip = dr::SoundBank::get("coin");
    sounds.coin2->clip = dr::SoundBank::get("coin_2");
    sounds.metal->clip = dr::SoundBank::get("chest_land");
    sounds.open->clip = dr::SoundBank::get("chest_open");
    scenes::registerPickupTemplates(world);
    world.templates().add(scenes::kPickupTextTemplate, [this](dr::World& w) -> dr::SceneObject& {
      dr::SceneObject& o = w.createObject("Text");
      auto& s = o.addComponent<ShowText>();
      s.text = &o.addComponent<dr::Text>();
      texts.emplace_back(&s);
      return o;
    });
    gm = &world.createObject("GM").addComponent<GM>();
    dr::SceneObject& body = world.createObject("Player");
    body.tag = "Player";
    player = &body.addComponent<Player>();
    gm->player = player;
    frames(1); // the run derives its stats (a magnet radius of 5.5 on a fresh profile)
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  void step(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A pickup from its template at `at` (its hooks run with the next frame).
  template <class T> dr::Ref<T> spawn(const char* templ, dr::Vec3 at) {
    dr::SceneObject* o = world.instantiate(templ, at);
    EXPECT_NE(o, nullptr) << templ;
    return dr::Ref<T>(o ? o->getComponent<T>() : nullptr);
  }
  // The point pickups fly to: the character's chest.
  dr::Vec3 chest() const { return player->transform().position() + dr::Vec3(0, 1, 0); }
  // Removed, or marked to go at the end of this frame.
  template <class T> static bool gone(const dr::Ref<T>& c) { return !c || c->object().pendingRemoval(); }
};
