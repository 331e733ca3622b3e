// The player in a small headless level: the real profile and run manager, a camera over a ground
// plane, and enemies placed by hand in the run's list. Targeting, facing, mouse, touch, key and
// stick steering, the special's keys, bombs, pause and the camera's bounds.
#include "player/Player.hpp"
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "player/CameraController.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PlayerTest : public ::testing::Test {
protected:
  test::App app;
  Main* P = nullptr;
  GM* gm = nullptr;
  Player* player = nullptr;
  dr::Camera* cam = nullptr;
  int mines = 0;

  void SetUp() override { P = &app.boot(); }

  // Builds the level; `mobile` picks touch steering.
  void build(bool mobile = false) {
    dr::World& w = app.world;
    P->isMobile = mobile;
    w.input().setScreenSize(1280, 720);
    dr::SceneObject& camObj = w.createObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().setPosition({0, 20, -12});
    camObj.transform().lookAt({0, 0, 0});
    cam = &camObj.addComponent<dr::Camera>();
    dr::SceneObject& ground = w.createObject("Ground");
    ground.layer = 12;
    ground.addComponent<dr::PlaneCollider>();
    w.templates().add("Mine", [this](dr::World& world) -> dr::SceneObject& {
      ++mines;
      return world.createObject("Mine");
    });
    gm = &w.createObject("GM").addComponent<GM>();
    dr::SceneObject& pivot = w.createObject("AimPivot");
    dr::SceneObject& body = w.createObject("Player");
    body.tag = "Player";
    player = &body.addComponent<Player>();
    player->rotTransform = &pivot;
    player->mineGO = "Mine";
    P->weapons[0].range = 9;
    pointAtGround({0, 0, 0}); // the pointer rests on the character: it stands
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.world.step(kFrame);
  }
  // An enemy that stands still where it is put, listed in the run's targets.
  Enemy& enemyAt(dr::Vec3 p) {
    dr::SceneObject& o = app.world.createObject("Enemy");
    o.setActive(false); // no hooks: only its place matters here
    o.transform().setPosition(p);
    Enemy& e = o.addComponent<Enemy>();
    gm->enemies.emplace_back(&e);
    return e;
  }
  dr::Vec3 at() const { return player->transform().position(); }
  void pointAtGround(dr::Vec3 p) {
    const dr::Vec3 s = cam->worldToScreenPoint(p);
    app.world.input().pointerMove({s.x, s.y});
  }
};

// ---- Targeting ---------------------------------------------------------------------------------

struct TargetCase {
  const char* name;
  std::vector<dr::Vec3> enemies;
  int expected; // index of the target, -1 for none
};

class Targeting : public PlayerTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Targeting, TheNearestStrictlyInsideTheReachWins) {
  build();
  gm->range = 1;
  std::vector<Enemy*> es;
  for (const dr::Vec3& p : GetParam().enemies) es.push_back(&enemyAt(p));
  frames(1);
  const dr::SceneObject* want =
      GetParam().expected < 0 ? nullptr : &es[static_cast<size_t>(GetParam().expected)]->object();
  EXPECT_EQ(player->target(), want);
}

INSTANTIATE_TEST_SUITE_P(Table, Targeting,
                         ::testing::Values(TargetCase{"NearerOfTwo", {{6, 0, 0}, {0, 0, 4}}, 1},
                                           TargetCase{"TieGoesToTheEarlierInTheList", {{5, 0, 0}, {-5, 0, 0}}, 0},
                                           TargetCase{"ExactlyAtTheReachIsOut", {{9, 0, 0}}, -1},
                                           TargetCase{"JustInside", {{8.99f, 0, 0}, {20, 0, 0}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TheRunsRangeFactorWidensTheReach) {
  build();
  gm->range = 1.5f;
  Enemy& far = enemyAt({12, 0, 0});
  frames(1);
  EXPECT_EQ(player->target(), &far.object());
}

// ---- Facing ------------------------------------------------------------------------------------

// The body at yaw 359 and the aim at yaw 2 are 357 degrees apart by the plain difference: the gun
// waits until the turn has converged, which the yaw test sees one frame late.
TEST_F(PlayerTest, FiringWaitsForTheBodyToFaceTheTargetAcrossZero) {
  build();
  player->transform().setEulerAngles({0, 359, 0});
  enemyAt(dr::Vec3(std::sin(glm::radians(2.0f)), 0, std::cos(glm::radians(2.0f))) * 6.0f);
  pointAtGround({0, 0, 1}); // within the dead zone: the character stands
  frames(1);
  EXPECT_FALSE(player->facesTarget());
  int waited = 1;
  while (!player->facesTarget() && waited < 120) {
    frames(1);
    ++waited;
  }
  EXPECT_TRUE(player->facesTarget());
  const float yaw = player->transform().eulerAngles().y;
  EXPECT_LT(std::abs(yaw - 2), 8) << "it turned the short way round to 2 degrees";
}

// ---- Mouse steering ----------------------------------------------------------------------------

TEST_F(PlayerTest, MouseSteeringStandsInsideTwoUnitsAndWalksAtFullSpeedBeyond) {
  build();
  pointAtGround({1.5f, 0, 0});
  frames(30);
  EXPECT_NEAR(glm::length(at()), 0, 1e-4) << "1.5 units away: inside the dead zone";
  pointAtGround({0, 0, 10});
  frames(60);
  EXPECT_NEAR(at().z, 3.0f, 0.06f) << "speed 3 x moveSpeed 1 for one second";
  EXPECT_NEAR(at().x, 0, 1e-3);
}

// ---- Touch steering ----------------------------------------------------------------------------

TEST_F(PlayerTest, TouchSteersOnlyFromTheLeftHalfAtFullSpeedWhateverTheDrag) {
  build(true);
  dr::Input& in = app.world.input();
  in.pointerPress({900, 300}); // right half
  frames(1);
  in.pointerMove({1000, 300});
  frames(30);
  EXPECT_NEAR(glm::length(at()), 0, 1e-5) << "a touch that starts on the right does not steer";
  in.pointerRelease({1000, 300});
  frames(1);

  in.pointerPress({200, 300});
  frames(1);
  in.pointerMove({200, 303}); // a short drag up: world +z, still full speed
  frames(60);
  EXPECT_NEAR(at().z, 3.0f, 0.1f);
  in.pointerMove({900, 303}); // dragged across into the right half: still steering
  const dr::Vec3 before = at();
  frames(30);
  EXPECT_GT(at().x - before.x, 1.0f);
}

TEST_F(PlayerTest, AfterPauseTheCharacterWaitsForANewTouch) {
  build(true);
  dr::Input& in = app.world.input();
  in.pointerPress({200, 300});
  frames(1);
  in.pointerMove({260, 300});
  frames(10);
  player->Pause();
  frames(10);
  player->Unpause();
  const dr::Vec3 held = at();
  frames(30);
  EXPECT_NEAR(glm::length(at() - held), 0, 1e-5) << "the held finger no longer steers";
  in.pointerRelease({260, 300});
  frames(1);
  in.pointerPress({200, 300});
  frames(1);
  in.pointerMove({260, 300});
  frames(10);
  EXPECT_GT(glm::length(at() - held), 0.2f);
}

// ---- One steering rule for the touch joystick, the pad's stick and the keys ------------------------

enum class Control { Touch, Stick, Keys };

struct SteerCase {
  const char* what;
  Control control;
  dr::Vec2 input;                // Touch: the drag in pixels (y up); Stick: leftx, lefty (y down)
  std::vector<const char*> keys; // Keys: held
  dr::Vec2 walked;               // ground x, z after one second at speed 3
};

class Steering : public PlayerTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, EveryDirectControlWalksByTheSameRule) {
  const SteerCase& c = GetParam();
  build(c.control == Control::Touch);
  dr::Input& in = app.world.input();
  switch (c.control) {
  case Control::Touch:
    in.pointerPress({200, 300});
    frames(1);
    in.pointerMove({200 + c.input.x, 300 + c.input.y});
    break;
  case Control::Stick:
    in.padConnect(0, true);
    in.padMove(0, dr::PadAxis::LeftX, c.input.x);
    in.padMove(0, dr::PadAxis::LeftY, c.input.y);
    break;
  case Control::Keys:
    for (const char* k : c.keys) in.keyPress(k);
    break;
  }
  const dr::Vec3 from = at();
  frames(60);
  EXPECT_NEAR(at().x - from.x, c.walked.x, 0.06f) << c.what;
  EXPECT_NEAR(at().z - from.z, c.walked.y, 0.06f) << c.what;
}

constexpr float kDiagonal = 3 / 1.41421356f; // full speed at 45 degrees, per axis
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Steering, ::testing::Values(
    SteerCase{"a long drag: full speed",          Control::Touch, {0, 40},      {},           {0, 3}},
    SteerCase{"a drag under a pixel: part speed", Control::Touch, {0.5f, 0},    {},           {1.5f, 0}},
    SteerCase{"the stick inside its dead zone",   Control::Stick, {0.15f, 0.1f},{},           {0, 0}},
    SteerCase{"half way out past the dead zone",  Control::Stick, {0.6f, 0},    {},           {1.5f, 0}},
    SteerCase{"stick up is the ground's +z",      Control::Stick, {0, -1},      {},           {0, 3}},
    SteerCase{"a corner: never past full speed",  Control::Stick, {1, -1},      {},           {kDiagonal, kDiagonal}},
    SteerCase{"a key: full speed",                Control::Keys,  {},           {"D"},        {3, 0}},
    SteerCase{"an arrow key",                     Control::Keys,  {},           {"Down"},     {0, -3}},
    SteerCase{"two keys: a diagonal at full speed", Control::Keys, {},          {"W", "A"},   {-kDiagonal, kDiagonal}},
    SteerCase{"opposite keys cancel",             Control::Keys,  {},           {"Left", "D"}, {0, 0}}));
// clang-format on

TEST_F(PlayerTest, WhicheverWasUsedLastSteersKeysOrThePointer) {
  build();
  dr::Input& in = app.world.input();
  const dr::Vec2 rest = in.pointerPosition();
  in.keyPress("d");
  frames(30);
  in.keyRelease("d");
  frames(1);
  EXPECT_TRUE(player->steersDirect());
  const dr::Vec3 keyed = at();
  EXPECT_GT(keyed.x, 1.2f) << "the key took over from the pointer resting on the character";
  in.pointerMove(rest + dr::Vec2(3, 0)); // a nudge of the mouse keeps the keys in charge
  frames(30);
  EXPECT_NEAR(glm::length(at() - keyed), 0, 1e-4) << "no key held: it stands";
  pointAtGround(at() + dr::Vec3(0, 0, 10));
  frames(30);
  EXPECT_FALSE(player->steersDirect());
  EXPECT_GT(at().z - keyed.z, 1.2f) << "the mouse moved: it steers again";
}

class SpecialControl : public PlayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpecialControl, TheSpecialKeyAndThePadsAFireTheSpecial) {
  const bool pad = GetParam();
  build();
  while (!player->specialCharged()) player->RegenSpecial();
  dr::Input& in = app.world.input();
  if (pad) {
    in.padConnect(0, true);
    in.padPress(0, dr::PadButton::A);
  } else {
    in.keyPress("Space");
  }
  frames(1);
  EXPECT_TRUE(player->special) << (pad ? "pad A" : "Space");
}

INSTANTIATE_TEST_SUITE_P(SpaceOrPadA, SpecialControl, ::testing::Bool());

// ---- Bombs ---------------------------------------------------------------------------------------

TEST_F(PlayerTest, BombsFallAfterFiveSecondsOfWalkingWhileTheDayHasEnemies) {
  build();
  gm->canMine = true;
  gm->enemyLeft = 3;
  pointAtGround({0, 0, 60});
  frames(5 * 60 - 10);
  EXPECT_EQ(mines, 0);
  pointAtGround(at()); // stand: the countdown keeps its remainder
  frames(120);
  EXPECT_EQ(mines, 0);
  pointAtGround({0, 0, 60});
  frames(20);
  EXPECT_EQ(mines, 1);
  gm->enemyLeft = 0;
  frames(6 * 60);
  EXPECT_EQ(mines, 1) << "no bombs once the day has no enemies left";
}

// ---- Camera ----------------------------------------------------------------------------------------

TEST_F(PlayerTest, TheCameraNeverAimsOutsideItsBounds) {
  build();
  CameraController& follow = cam->object().addComponent<CameraController>();
  follow.target = &player->object();
  follow.offsetPos = {0, 20, -12};
  follow.moveSpeed = 1;
  follow.x1 = -5;
  follow.x2 = 5;
  follow.z1 = 0;
  follow.z2 = -20;
  for (dr::Vec3 p : {dr::Vec3(40, 0, 40), dr::Vec3(-40, 0, -40), dr::Vec3(2, 0, 3)}) {
    player->transform().setPosition(p);
    frames(1);
    EXPECT_GE(follow.goal().x, -5);
    EXPECT_LE(follow.goal().x, 5);
    EXPECT_LE(follow.goal().z, 0);
    EXPECT_GE(follow.goal().z, -20);
    EXPECT_EQ(follow.goal().y, 20) << "y is never clamped";
  }
}

} // namespace
