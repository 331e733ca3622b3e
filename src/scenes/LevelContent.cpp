#include "scenes/LevelContent.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/FixedTime.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/DirectionalLight.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/nav/NavGround.hpp"
#include "platform/nav/NavObstacle.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/LevelEndWindow.hpp"
#include "scenes/LevelEnemies.hpp"
#include "scenes/LevelHud.hpp"
#include "scenes/LevelTuning.hpp"

#include <cmath>
#include <string>

namespace scenes {

using namespace dr;

std::vector<Vec3> spawnPointsFor(const MapLayout& layout) {
  std::vector<Vec3> out;
  const float pitch = layout.spawnSpacing;
  const float hx = layout.groundSize.x * 0.5f - 2, hz = layout.groundSize.y * 0.5f - 2;
  const int nx = static_cast<int>(std::floor(hx / pitch)), nz = static_cast<int>(std::floor(hz / pitch));
  auto add = [&](float x, float z) {
    for (const Obstacle& o : layout.obstacles)
      if (std::abs(x - o.center.x) < o.size.x * 0.5f + 1.5f && std::abs(z - o.center.y) < o.size.z * 0.5f + 1.5f)
        return;
    const Vec3 p(x, 0, z);
    if (glm::length(p - layout.playerStart) < 4) return; // never on top of the player
    for (const Vec3& q : out)
      if (glm::length(p - q) < pitch * 0.5f) return;
    out.push_back(p);
  };
  for (int ix = -nx; ix <= nx; ++ix)
    for (int iz = -nz; iz <= nz; ++iz) {
      // Every other row is shifted half a pitch, so the points cover the ground evenly.
      const float x = (static_cast<float>(ix) + (iz % 2 ? 0.5f : 0.0f)) * pitch;
      const float z = static_cast<float>(iz) * pitch;
      if (std::abs(x) <= hx && std::abs(z) <= hz) add(x, z);
    }
  // The corners, where the grid thins out.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) add(sx * hx, sz * hz);
  return out;
}

void buildLevelContent(World& w, GM& gm, int stage) {
  const MapLayout layout = layoutFor(stage);

  RenderSettings& rs = RenderSettings::of(w);
  rs.ambientLight = {0.42f, 0.44f, 0.5f, 1};
  rs.fog = true;
  rs.fogColor = layout.skyColor;
  rs.fogStartDistance = 28;
  rs.fogEndDistance = 75;

  SceneObject& sun = w.createObject("Sun");
  sun.transform().setEulerAngles({55, -30, 0});
  sun.addComponent<DirectionalLight>();

  // The camera looks down on the player from behind; the follow within the map's bounds comes
  // with the player's camera controller.
  SceneObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().localPosition = layout.playerStart + Vec3(0, 17, -11);
  cam.transform().lookAt(layout.playerStart);
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 50;
  camera.backgroundColor = layout.skyColor;

  // Ground: layer 12 is what the aiming ray hits; its rectangle is the navigation ground.
  SceneObject& ground = w.createObject("Ground");
  ground.layer = 12;
  ground.transform().localScale = {layout.groundSize.x / 10, 1, layout.groundSize.y / 10};
  auto& gr = ground.addComponent<MeshRenderer>("plane", layout.groundColor);
  gr.castShadows = false;
  ground.addComponent<PlaneCollider>().isTrigger = false; // a ray target, not a volume
  ground.addComponent<NavGround>().size = {10, 10};

  // Enemies' volumes are there for the player's beams and flames; enemy against enemy is a
  // crowd's worth of contacts nobody listens to.
  Physics::of(w).setLayersCollide(kEnemyLayer, kEnemyLayer, false);

  // Obstacles shape the fights: agents walk around them.
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    const Obstacle& ob = layout.obstacles[i];
    SceneObject& o = w.createObject("Obstacle" + std::to_string(i));
    o.transform().localPosition = {ob.center.x, ob.size.y * 0.5f, ob.center.y};
    o.transform().localScale = ob.size;
    o.addComponent<MeshRenderer>(std::string(ob.mesh), ob.color);
    o.addComponent<NavObstacle>().size = {1, 1, 1};
    auto& box = o.addComponent<BoxCollider>();
    box.isTrigger = false;
  }

  // Spawn points: shown (a dark patch of broken earth) only while an enemy climbs out there.
  SceneObject& spawnerObj = w.createObject("Spawner");
  auto& spawner = spawnerObj.addComponent<Spawner>();
  auto dirt = std::make_shared<Material>(Color{0.22f, 0.16f, 0.1f, 1});
  int n = 0;
  for (const Vec3& p : spawnPointsFor(layout)) {
    SceneObject& point = w.createObject("SpawnPoint" + std::to_string(n++), &spawnerObj);
    point.transform().localPosition = p;
    SceneObject& patch = w.createObject("Patch", &point);
    patch.transform().localPosition = {0, 0.02f, 0};
    patch.transform().localScale = {1.8f, 0.04f, 1.8f};
    patch.addComponent<MeshRenderer>("cylinder", dirt).castShadows = false;
    point.setActive(false);
    spawner.spawnPoints.push_back(&point);
  }
  registerEnemyTemplates(w, layout);
  spawner.zombie1 = std::string(layout.regulars[0]->name);
  spawner.zombie2 = std::string(layout.regulars[1]->name);
  spawner.zombie3 = std::string(layout.regulars[2]->name);
  spawner.zombie4 = std::string(layout.regulars[3]->name);
  spawner.snake = std::string(kSnake.name);
  spawner.egg = std::string(kEgg.name);
  const std::string boss(bossFor(stage).name);
  if (stage == 1) spawner.boss1 = boss;
  if (stage == 2) {
    spawner.boss2 = boss;
    // The second boss is placed where its template stands: wrap its template so it does.
    const TemplateFactory* f = w.templates().find(boss);
    TemplateFactory inner = *f;
    const Vec3 at = layout.boss2Position;
    w.templates().add(boss, [inner, at](World& world) -> SceneObject& {
      SceneObject& o = inner(world);
      o.transform().localPosition = at;
      return o;
    });
  }
  if (stage == 3) spawner.boss3 = boss;
  gm.spawner = &spawner;

  SceneObject& ticks = w.createObject("FixedTime");
  ticks.addComponent<FixedTime>();

  // A stand-in for the player until the character arrives: a target the horde chases.
  SceneObject& player = w.createObject("Player");
  player.tag = "Player";
  player.transform().localPosition = layout.playerStart;
  SceneObject& body = w.createObject("Body", &player);
  body.transform().localPosition = {0, 1, 0};
  body.transform().localScale = {0.8f, 0.9f, 0.8f};
  body.addComponent<MeshRenderer>("capsule", Color{0.2f, 0.45f, 0.85f, 1});

  buildLevelHud(w, gm);
  buildLevelEndWindow(w, gm);
}

void reportLevel(World& w, Report& out) {
  GM* gm = GM::instance.get();
  Spawner* spawner = gm ? gm->spawner.get() : nullptr;
  if (!spawner) return;
  long long alive = 0;
  for (auto& o : w.objects())
    if (!o->pendingRemoval())
      if (auto* e = o->getComponent<Enemy>(); e && e->isAlive) ++alive;
  out.set("day", static_cast<long long>(spawner->curDay));
  out.set("enemiesAlive", alive);
  out.set("enemiesSpawned", static_cast<long long>(spawner->spawnedCount()));
}

} // namespace scenes
