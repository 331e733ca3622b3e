// The real character in "Level1", played headless with each gun: the profile's gun and head are
// the ones shown, the hands hold that gun, the camera follows within the map's bounds, and once
// an enemy is in reach and faced the gun's firing animation reaches its GunTrigger operations,
// which spawn the gun's projectiles (or light the flame).
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "player/CameraController.hpp"
#include "player/GunTrigger.hpp"
#include "player/IKHandler.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"
#include "scenes/MapTable.hpp"
#include "scenes/PlayerTable.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct GunCase {
  int gun;
  int skin;
  const char* projectile; // the template its shots clone; empty for the flame
};

class Character : public ::testing::TestWithParam<GunCase> {
protected:
  test::App app;
  std::map<std::string, int> clones;

  // Counts the clones of `name`, wrapping the level's template (or standing in for one the level
  // does not have).
  void count(const std::string& name) {
    dr::Templates& t = app.world.templates();
    const dr::TemplateFactory* f = t.find(name);
    dr::TemplateFactory inner = f ? *f : [name](dr::World& w) -> dr::SceneObject& { return w.createObject(name); };
    t.add(name, [this, name, inner](dr::World& w) -> dr::SceneObject& {
      ++clones[name];
      return inner(w);
    });
  }
  // The mouse rests on the character, so it stands and lets the horde come.
  void restPointer(const Player& p) {
    const dr::Camera* cam = dr::Camera::main(app.world);
    const dr::Vec3 s = cam->worldToScreenPoint(p.transform().position());
    app.world.input().pointerMove({s.x, s.y});
  }
};

TEST_P(Character, ShowsItsGunAndHeadAndFiresOnceAnEnemyIsFaced) {
  const GunCase& c = GetParam();
  Main& P = app.boot();
  P.curGun = c.gun;
  P.curSkin = c.skin;
  app.world.input().setScreenSize(1280, 720);
  ASSERT_TRUE(app.world.loadSceneNow("Level1"));
  GM& gm = *GM::instance;
  Player& player = *gm.player;
  ASSERT_EQ(&player.object(), app.world.findWithTag("Player"));
  if (*c.projectile) count(c.projectile);
  const scenes::GunTuning& row = scenes::gunTuning(c.gun);
  app.frames(2);

  // The chosen gun's model alone, and the worn skin's head alone.
  for (const scenes::GunTuning& g : scenes::kGunTable) {
    const dr::SceneObject* model = player.object().findChild(std::string(g.model));
    ASSERT_NE(model, nullptr) << g.model;
    EXPECT_EQ(model->activeSelf(), g.gun == c.gun) << g.model;
  }
  for (size_t h = 0; h < player.heads.size(); ++h)
    EXPECT_EQ(player.heads[h]->activeSelf(), static_cast<int>(h) == c.skin - 1) << "head " << h + 1;
  dr::SceneObject& model = *player.object().findChild(std::string(row.model));
  EXPECT_EQ(player.pistolsAnimator.get(), model.getComponent<dr::Animator>());
  // Both hands on that gun.
  const IKHandler& ik = *player.object().getComponent<IKHandler>();
  const dr::Animator& body = *player.animator;
  ASSERT_NE(ik.leftTarget(), nullptr);
  ASSERT_NE(ik.rightTarget(), nullptr);
  EXPECT_NEAR(glm::length(body.ikGoal(dr::IKGoal::LeftHand).position - ik.leftTarget()->transform().position()), 0,
              1e-3f);
  EXPECT_EQ(body.ikGoal(dr::IKGoal::RightHand).positionWeight, 1);
  dr::SceneObject* right = ik.rightTarget();
  while (right && right != &model) right = right->parent();
  EXPECT_EQ(right, &model) << "the right hand's target belongs to the gun shown";

  GunTrigger& trigger = *model.getComponent<GunTrigger>();
  bool fired = false, faced = false;
  for (int f = 0; f < 60 * 25 && !fired; ++f) {
    restPointer(player);
    app.world.step(kFrame);
    faced = faced || (player.target() && player.facesTarget());
    fired = *c.projectile ? clones[c.projectile] > 0 : trigger.flameCol1->enabled();
  }
  EXPECT_TRUE(faced) << "an enemy came into reach and the body turned to it";
  EXPECT_TRUE(fired) << "the firing animation reached the GunTrigger";

  // The camera keeps its offset from the character, within the map's bounds (its rig follows).
  const auto& bounds = scenes::kMapTable[0].cameraBounds;
  const CameraController& follow = *dr::Camera::main(app.world)->object().getComponentInParent<CameraController>();
  EXPECT_EQ(follow.target.get(), &player.object());
  const dr::Vec3 goal = follow.goal();
  EXPECT_TRUE(goal.x >= bounds[0] && goal.x <= bounds[1] && goal.z <= bounds[2] && goal.z >= bounds[3]);
  EXPECT_NEAR(goal.y - player.transform().position().y, scenes::kMapLookTable[0].cameraOffset.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Guns, Character,
                         ::testing::Values(GunCase{1, 1, "pistolBullet"}, GunCase{2, 6, "shotgunBullet"},
                                           GunCase{3, 3, "smgBullet"}, GunCase{4, 7, "sniperBullet"}, GunCase{5, 8, ""},
                                           GunCase{6, 11, "launcherRocket"}),
                         [](const auto& info) { return "Gun" + std::to_string(info.param.gun); });

} // namespace

namespace {
// The flames and the muzzles point where the body faces, whichever way it has turned.
TEST(CharacterAim, FlamesAndMuzzlesFollowTheBody) {
  test::App app;
  Main& P = app.boot();
  for (int gun : {5, 3}) {
    P.curGun = gun;
    ASSERT_TRUE(app.world.loadSceneNow("Level1"));
    app.frames(2);
    Player& player = *GM::instance->player;
    player.transform().setEulerAngles({0, 90, 0}); // facing +x
    const GunTrigger& t =
        *player.object().findChild(std::string(scenes::gunTuning(gun).model))->getComponent<GunTrigger>();
    dr::ParticleSystem* vfx = gun == 5 ? t.flameVFX.get() : t.smgVFX.get();
    ASSERT_NE(vfx, nullptr);
    vfx->clear();
    vfx->emit(1);
    const dr::Vec3 heading = gun == 5 ? glm::normalize(vfx->particles()[0].velocity) : vfx->transform().forward();
    EXPECT_GT(heading.x, 0.95f) << "gun " << gun;
  }
}

// With one extra-bullet upgrade only the two side flames burn: their volumes still reach an enemy
// standing anywhere on the line of aim, from close by out to the flame's full reach (a fan too
// wide left a gap straight ahead where an enemy stood unhurt).
TEST(CharacterAim, TheSideFlamesLeaveNoGapOnTheLineOfAim) {
  test::App app;
  Main& P = app.boot();
  P.curGun = 5;
  ASSERT_TRUE(app.world.loadSceneNow("Level1"));
  app.frames(2);
  Player& player = *GM::instance->player;
  const GunTrigger& t = *player.object().findChild(std::string(scenes::gunTuning(5).model))->getComponent<GunTrigger>();
  const dr::BoxCollider& centre = *t.flameCol1;
  // The distance from a world point to a box volume, measured in the world.
  const auto gap = [](const dr::BoxCollider& box, dr::Vec3 p) {
    const dr::Transform& tr = box.transform();
    const dr::Vec3 local = tr.inverseTransformPoint(p);
    const dr::Vec3 closest = glm::clamp(local, box.center - box.size * 0.5f, box.center + box.size * 0.5f);
    return glm::length(tr.transformPoint(closest) - p);
  };
  constexpr float kEnemyRadius = 0.3f; // the smallest enemy's hit capsule
  const float nearZ = centre.center.z - centre.size.z * 0.5f, farZ = centre.center.z + centre.size.z * 0.5f;
  for (float f = 0.25f; f <= 1.0f; f += 0.05f) {
    const dr::Vec3 onAim = centre.transform().transformPoint({0, centre.center.y, nearZ + (farZ - nearZ) * f});
    const float nearest = std::min(gap(*t.flameCol2, onAim), gap(*t.flameCol3, onAim));
    EXPECT_LE(nearest, kEnemyRadius) << "at " << f << " of the reach";
  }
}

// Wherever the character can walk, the camera keeps it on screen: at each corner and edge of the
// walkable ground of every map, once the camera has caught up.
class CameraReach : public ::testing::TestWithParam<int> {};

TEST_P(CameraReach, TheCharacterStaysInViewAtEveryEdgeOfTheGround) {
  const int map = GetParam();
  test::App app;
  app.boot();
  app.world.input().setScreenSize(1280, 720);
  app.world.scenes().load("Level" + std::to_string(map));
  app.frames(2);
  Player& player = *GM::instance->player;
  player.Pause(); // stands where it is put
  const dr::Vec2 half = scenes::kMapTable[static_cast<size_t>(map - 1)].groundSize * 0.5f;
  const dr::Camera& cam = *dr::Camera::main(app.world);
  for (float fx : {-1.0f, 0.0f, 1.0f})
    for (float fz : {-1.0f, 0.0f, 1.0f}) {
      // The walkable spot nearest to that corner or edge (the character cannot stand on an obstacle).
      player.transform().setPosition({fx * (half.x - 1.5f), 0, fz * (half.y - 1.5f)});
      app.frames(3 * 60);
      const dr::Vec3 s = cam.worldToScreenPoint(player.transform().position() + dr::Vec3(0, 1, 0));
      EXPECT_TRUE(s.z > 0 && s.x > 40 && s.x < 1240 && s.y > 40 && s.y < 680)
          << "map " << map << ", spot (" << fx << ", " << fz << "): screen point " << s.x << ", " << s.y;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMap, CameraReach, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
