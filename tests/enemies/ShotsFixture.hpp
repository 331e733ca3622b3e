#pragma once
// The first map's real run with the enemy shot templates, the player standing still (paused, no
// wave) and a large health pool, so that every hit the tests count is one of theirs and shows
// in GM::hitsTaken and GM::curHP.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "player/Player.hpp"
#include "run/RunFixture.hpp"

#include <string>

namespace test {

class Shots : public Run {
protected:
  static constexpr float kHP = 1000;
  dr::SceneObject* player = nullptr;

  void SetUp() override {
    Run::SetUp();
    gm->player->Pause();
    gm->spawner->object().setActive(false);
    gm->maxHP = gm->curHP = kHP;
    gm->canBlock = false;
    gm->hpTimer = 0; // no regeneration
    player = &gm->player->object();
  }
  dr::Vec3 at() const { return player->transform().position(); }
  void moveTo(dr::Vec3 p) { player->transform().setPosition(p); }
  // Damage taken before the player's reductions.
  float lost() const { return (kHP - gm->curHP) * gm->lessDamage; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.world.step(kFrame);
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& o : app.world.objects()) n += o->name == name && !o->pendingRemoval();
    return n;
  }
  dr::SceneObject* find(const std::string& name) const {
    for (auto& o : app.world.objects())
      if (o->name == name && !o->pendingRemoval()) return o.get();
    return nullptr;
  }
  // A placed, emerged and registered enemy of the template.
  Enemy& enemy(const std::string& templ, dr::Vec3 where) {
    dr::SceneObject* o = app.world.instantiate(templ, where);
    EXPECT_NE(o, nullptr) << templ;
    Enemy& e = *o->getComponent<Enemy>();
    e.SetPoint(nullptr, 1);
    app.world.step(kFrame);
    e.ShowEnd();
    return e;
  }
};

} // namespace test
