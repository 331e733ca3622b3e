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
#include "player/CameraController.hpp"
#include "player/Player.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/LevelCards.hpp"
#include "scenes/LevelEndWindow.hpp"
#include "scenes/LevelEnemies.hpp"
#include "scenes/LevelEnemyShots.hpp"
#include "scenes/LevelHud.hpp"
#include "scenes/LevelPickups.hpp"
#include "scenes/LevelPlayer.hpp"
#include "scenes/LevelProjectiles.hpp"
#include "scenes/LevelTuning.hpp"
#include "scenes/MapDressing.hpp"
#include "scenes/PlayerTable.hpp"
#include "scenes/ScreenEffects.hpp"
#include "ui/ShakeTransform.hpp"

#include <string>

namespace scenes {

using namespace dr;

constexpr float kCameraFollow = 4; // the camera's follow rate, fraction of the way per second
// The camera's shake on a hit or a kill (GM::ShakeScreen): units of sway, noise speed, seconds.
constexpr float kShakeAmplitude = 0.35f;
constexpr float kShakeFrequency = 12;
constexpr float kShakeDuration = 0.35f;

void buildLevelContent(World& w, GM& gm, int stage) {
  const MapLayout layout = layoutFor(stage);
  const MapTuning& map = layout.map;
  const MapLook& look = layout.look;

  RenderSettings& rs = RenderSettings::of(w);
  rs.ambientLight = look.ambientLight;
  rs.fog = true;
  rs.fogColor = look.skyColor;
  rs.fogStartDistance = look.fogStart;
  rs.fogEndDistance = look.fogEnd;

  SceneObject& sun = w.createObject("Sun");
  sun.transform().setEulerAngles(look.sunAngles);
  sun.addComponent<DirectionalLight>().color = look.sunColor;

  // The camera looks down on the player from behind and follows it within the map's bounds. The
  // rig follows; the run manager's object under it carries the shaker, whose rest pose is the
  // rig's; the camera itself sits on that.
  SceneObject& rig = w.createObject("CameraRig");
  rig.transform().localPosition = map.playerStart + look.cameraOffset;
  rig.transform().lookAt(map.playerStart);
  gm.object().transform().setParent(&rig, false);
  gm.object().transform().localPosition = {0, 0, 0};
  gm.object().transform().localRotation = Quat(1, 0, 0, 0);
  gm.object().addComponent<ShakeTransform>();
  gm.shake01 = std::make_shared<ShakeTransformEventData>();
  gm.shake01->Init(kShakeAmplitude, kShakeFrequency, kShakeDuration, gm.shake01->blendOverLifetime,
                   ShakeTransformEventData::Target::Position);
  SceneObject& cam = w.createObject("Main Camera", &gm.object());
  cam.tag = "MainCamera";
  auto& camera = cam.addComponent<Camera>();
  camera.fieldOfView = look.fieldOfView;
  camera.backgroundColor = look.skyColor;

  // Ground: layer 12 is what the aiming ray hits; its rectangle is the navigation ground.
  SceneObject& ground = w.createObject("Ground");
  ground.layer = 12;
  ground.transform().localScale = {map.groundSize.x / 10, 1, map.groundSize.y / 10};
  auto& gr = ground.addComponent<MeshRenderer>("plane", look.groundColor);
  gr.castShadows = false;
  ground.addComponent<PlaneCollider>().isTrigger = false; // a ray target, not a volume
  ground.addComponent<NavGround>().size = {10, 10};
  buildMapDressing(w, stage, gr);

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
  for (const Vec3& p : layout.spawnPoints) {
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
  registerEnemyShotTemplates(w);
  registerProjectileTemplates(w);
  registerPickupTemplates(w);
  gm.rewardChest = kChestTemplate;
  spawner.zombie1 = std::string(layout.regulars[0]->name);
  spawner.zombie2 = std::string(layout.regulars[1]->name);
  spawner.zombie3 = std::string(layout.regulars[2]->name);
  spawner.zombie4 = std::string(layout.regulars[3]->name);
  spawner.snake = std::string(sharedEnemy(61).name);
  spawner.egg = std::string(sharedEnemy(201).name);
  const std::string boss(layout.boss.name);
  if (stage == 1) spawner.boss1 = boss;
  if (stage == 2) {
    spawner.boss2 = boss;
    // The second boss is placed where its template stands: wrap its template so it does.
    const TemplateFactory* f = w.templates().find(boss);
    TemplateFactory inner = *f;
    const Vec3 at = map.boss2Position;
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

  // The character; nothing listens to its body touching an enemy's, or to its own flames.
  Physics::of(w).setLayersCollide(kPlayerLayer, kEnemyLayer, false);
  Physics::of(w).setLayersCollide(kPlayerLayer, kPlayerAttackLayer, false);
  registerPlayerTemplates(w);
  SceneObject& player = *w.instantiate(kPlayerTemplate, map.playerStart);
  gm.player = player.getComponent<Player>();
  auto& follow = rig.addComponent<CameraController>();
  follow.target = &player;
  follow.offsetPos = look.cameraOffset;
  follow.moveSpeed = kCameraFollow;
  follow.x1 = map.cameraBounds[0];
  follow.x2 = map.cameraBounds[1];
  follow.z1 = map.cameraBounds[2];
  follow.z2 = map.cameraBounds[3];

  buildLevelHud(w, gm);
  buildLevelEndWindow(w, gm);
  buildLevelCards(w, gm);
  buildScreenEffects(w, gm);
}

void reportLevel(World& w, Report& out) {
  GM* gm = GM::instance.get();
  Spawner* spawner = gm ? gm->spawner.get() : nullptr;
  if (!spawner) return;
  long long alive = 0;
  for (auto& o : w.objects())
    if (!o->pendingRemoval())
      if (auto* e = o->getComponent<Enemy>(); e && e->isAlive) ++alive;
  const Player* player = gm->player.get();
  if (player) { // where the character stands on the ground, for scripts that steer it
    out.set("playerX", static_cast<double>(player->transform().position().x));
    out.set("playerZ", static_cast<double>(player->transform().position().z));
  }
  out.set("day", static_cast<long long>(spawner->curDay));
  out.set("enemiesAlive", alive);
  out.set("enemiesSpawned", static_cast<long long>(spawner->spawnedCount()));
  out.set("alive", player ? player->alive : !gm->runOver());
  out.set("hp", static_cast<double>(gm->curHP));
  out.set("maxHP", static_cast<double>(gm->maxHP));
  out.set("kills", static_cast<long long>(gm->kills));
  out.set("coinsRun", static_cast<long long>(gm->curCoins));
  out.set("gemsRun", static_cast<long long>(gm->curGems));
  out.set("shots", static_cast<long long>(gm->shots));
  out.set("hitsTaken", static_cast<long long>(gm->hitsTaken));
  out.set("cardsTaken", static_cast<long long>(gm->cardsTaken));
  out.set("specialsUsed", static_cast<long long>(gm->specialsUsed));
  const EndWnd* wnd = gm->endWnd.get();
  out.set("endWindow", wnd && wnd->object().activeInHierarchy());
}

} // namespace scenes
