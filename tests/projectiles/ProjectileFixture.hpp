#pragma once
// A small headless level for the player's projectiles: the real profile and run manager, the real
// projectile templates (each clone counted by name), enemies that stand where they are put with
// their hitPoint 1 unit above their feet and a body volume, and a player that is only a place and
// the special's flag.
#include "enemies/Enemy.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/ProfileFixture.hpp"
#include "profile/SoundManager.hpp"
#include "projectiles/PistolBullet.hpp"
#include "run/GM.hpp"
#include "scenes/LevelProjectiles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace test {

class Projectiles : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kHP = 1000; // an enemy's health unless a test asks otherwise

  App app;
  Main* P = nullptr;
  GM* gm = nullptr;
  Player* player = nullptr;
  std::map<std::string, int> made; // clones per template name

  void SetUp() override {
    P = &app.boot();
    dr::World& w = app.world;
    scenes::registerProjectileTemplates(w);
    for (const char* name : {scenes::kRocketTemplate, scenes::kFireBurstTemplate, scenes::kBulletHitTemplate,
                             scenes::kGrenadeBlastTemplate, scenes::kExplosionTemplate})
      count(name);
    w.templates().add("drop", [](dr::World& world) -> dr::SceneObject& { return world.createObject("Drop"); });

    // A headless app loads no clips; these three sources get theirs so that playing them shows.
    SoundManager& sounds = *P->soundManager;
    sounds.crit->clip = dr::SoundBank::get("crit_hit");
    sounds.explosion->clip = dr::SoundBank::get("explosion");
    sounds.rocketWhoosh->clip = dr::SoundBank::get("rocket_whoosh");

    gm = &w.createObject("GM").addComponent<GM>();
    dr::SceneObject& body = w.createObject("Player");
    body.setActive(false); // no hooks: its place and its special are all that count here
    player = &body.addComponent<Player>();
    gm->player = player;
    frames(1);
    // Plain stats, so that every number below is easy to follow.
    gm->damage = 10;
    gm->moreDamage = 1;
    gm->critChange = 0;
    gm->critDamage = 2;
    gm->knockback = 0;
    gm->bulletSpeed = 1;
    gm->pierceChance = 0;
    gm->range = 1;
    gm->canRocket = false;
    gm->rocketChance = 0;
  }

  // Wraps template `name` so that each clone is counted in `made`.
  void count(const std::string& name) {
    dr::Templates& t = app.world.templates();
    dr::TemplateFactory inner = *t.find(name);
    t.add(name, [this, inner, name](dr::World& w) -> dr::SceneObject& {
      ++made[name];
      return inner(w);
    });
  }
  // Rockets that are counted and do nothing else.
  void stubRockets() {
    app.world.templates().add(scenes::kRocketTemplate, [this](dr::World& w) -> dr::SceneObject& {
      ++made[scenes::kRocketTemplate];
      return w.createObject(scenes::kRocketTemplate);
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.world.step(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // A registered enemy standing at `feet` (its hitPoint 1 unit above) with `hp` health.
  Enemy& enemy(dr::Vec3 feet, float hp = kHP) {
    dr::World& w = app.world;
    dr::SceneObject& o = w.createObject("Enemy");
    o.tag = "Enemy";
    o.layer = 9;
    o.transform().setPosition(feet);
    auto& box = o.addComponent<dr::CapsuleCollider>();
    box.center = {0, 1, 0};
    box.radius = 0.45f;
    dr::SceneObject& hit = w.createObject("HitPoint", &o);
    hit.transform().localPosition = {0, 1, 0};
    Enemy& e = o.addComponent<Enemy>();
    e.hitPoint = &hit;
    e.baseHP = hp;
    e.coinGO = e.gemGO = "drop";
    e.SetPoint(nullptr, 1);
    e.ShowEnd();
    return e;
  }
  static float lost(const Enemy& e) { return e.maxHP - e.curHP; }

  // A projectile cloned from `templ` at `at`, heading along +x (yaw 90) unless told.
  dr::SceneObject& shoot(const std::string& templ, dr::Vec3 at, float yaw = 90) {
    dr::SceneObject* o = app.world.instantiate(templ, at, dr::eulerToQuat({0, yaw, 0}));
    EXPECT_NE(o, nullptr) << templ;
    return *o;
  }
  // A bullet of `templ` at `at` flying at `speed` units per second (0 keeps it where it is put).
  PistolBullet& bullet(const std::string& templ, dr::Vec3 at, float speed = 0, float yaw = 90) {
    PistolBullet* b = shoot(templ, at, yaw).getComponent<PistolBullet>();
    b->speed = speed;
    return *b;
  }
  // Live clones of `name` still in the world.
  int live(const std::string& name) const {
    int n = 0;
    for (auto& o : app.world.objects())
      if (!o->pendingRemoval() && o->name == name && !o->parent()) ++n;
    return n;
  }
  // Clones of `name` on the screen: live and active (a pooled effect is kept hidden).
  int shown(const std::string& name) const {
    int n = 0;
    for (auto& o : app.world.objects())
      if (!o->pendingRemoval() && o->name == name && !o->parent() && o->activeInHierarchy()) ++n;
    return n;
  }
};

} // namespace test
