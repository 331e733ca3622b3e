#pragma once
// A small level without content: a run manager, a spawner with spawn points, a stationary
// placeholder player and enemy templates of every kind (no bodies, no animations).
#include "enemies/Enemy.hpp"
#include "enemies/FixedTime.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/services/Services.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

class EnemyFixture : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  dr::World world{7};
  GM* gm = nullptr;
  Spawner* spawner = nullptr;
  dr::SceneObject* player = nullptr;
  std::vector<dr::SceneObject*> points;
  static constexpr float kPlayerHP = 1000; // the run's hit points, so that hits show as a loss
  float hpLost() const { return kPlayerHP - gm->curHP; }
  // Victory flag of each won-day stop the run manager began (each sends a level-complete event).
  std::vector<bool> stops() {
    std::vector<bool> out;
    for (const std::string& l : world.systemOrAdd<dr::Services>().log().lines())
      if (l.find("\"level_complete\"") != std::string::npos) out.push_back(true);
    return out;
  }

  // Kind of each template the spawner names.
  void SetUp() override {
    addEnemyTemplate("zombie1", 1);
    addEnemyTemplate("zombie2", 2);
    addEnemyTemplate("zombie3", 3);
    addEnemyTemplate("zombie4", 4);
    addEnemyTemplate("boss1", 100);
    addEnemyTemplate("boss2", 200, dr::Vec3(0, 0, 5));
    addEnemyTemplate("boss3", 300);
    addEnemyTemplate("snake", 61);
    addEnemyTemplate("egg", 201);

    player = &world.createObject("Player");
    player->tag = "Player";
    gm = &world.createObject("GM").addComponent<GM>();
    gm->curStage = 1;
    gm->curHP = gm->maxHP = kPlayerHP; // no profile here, so the run keeps these
  }

  void TearDown() override { Enemy::playerSpecialActive = false; }

  void addEnemyTemplate(const std::string& name, int type, dr::Vec3 at = dr::Vec3(0, 0, 0)) {
    world.templates().add(name, [type, at](dr::World& w) -> dr::SceneObject& {
      auto& o = w.createObject("Enemy");
      o.tag = "Enemy";
      o.transform().setPosition(at);
      auto& agent = o.addComponent<dr::NavAgent>();
      agent.speed = 3;
      agent.setEnabled(type != 201); // an egg's agent starts off; emergence turns it on
      auto& e = o.addComponent<Enemy>();
      e.type = type;
      e.agent = &agent;
      e.maxSpeed = 6;
      return o;
    });
  }

  // A spawner with `count` points on a ring of `radius` around the origin.
  Spawner& makeSpawner(int count = 12, float radius = 10) {
    auto& o = world.createObject("Spawner");
    auto& s = o.addComponent<Spawner>();
    for (int i = 0; i < count; ++i) {
      auto& p = world.createObject("SpawnPoint");
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      p.transform().setPosition(dr::Vec3(radius * std::cos(a), 0, radius * std::sin(a)));
      p.setActive(false);
      points.push_back(&p);
      s.spawnPoints.push_back(&p);
    }
    s.zombie1 = "zombie1";
    s.zombie2 = "zombie2";
    s.zombie3 = "zombie3";
    s.zombie4 = "zombie4";
    s.boss1 = "boss1";
    s.boss2 = "boss2";
    s.boss3 = "boss3";
    s.snake = "snake";
    s.egg = "egg";
    gm->spawner = &s;
    spawner = &s;
    return s;
  }

  // An enemy of `type` cloned and placed on `day` at `point` (or where it stands).
  Enemy& spawn(int type, int day = 1, dr::SceneObject* point = nullptr, dr::Vec3 at = dr::Vec3(0, 0, 0)) {
    const char* names[] = {"zombie1", "zombie2", "zombie3", "zombie4"};
    std::string name = type >= 1 && type <= 4 ? names[type - 1]
                       : type == 61           ? "snake"
                       : type == 201          ? "egg"
                       : type == 100          ? "boss1"
                       : type == 200          ? "boss2"
                                              : "boss3";
    dr::SceneObject* o = world.instantiate(name, at);
    auto* e = o->getComponent<Enemy>();
    e->SetPoint(point, day);
    return *e;
  }

  void step(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  std::vector<Enemy*> enemiesOfType(int type) const {
    std::vector<Enemy*> out;
    for (auto& o : world.objects())
      if (!o->pendingRemoval())
        if (auto* e = o->getComponent<Enemy>(); e && e->type == type) out.push_back(e);
    return out;
  }
  size_t enemyCount() const {
    size_t n = 0;
    for (auto& o : world.objects())
      if (!o->pendingRemoval() && o->getComponent<Enemy>()) ++n;
    return n;
  }
};
