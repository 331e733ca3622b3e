// GunTrigger on a bench: the real profile and run manager, one gun object with muzzles and flames,
// and projectile templates that record what they spawn. Every gun's fan with neither, one or
// both extra-bullet upgrades, the SMG's stray, the flash and sound of each shot, the projectiles'
// lifetimes, and the flame's switching and first-frame growth.
#include "player/GunTrigger.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Every wait in these tests is a count of these steps, so 60 frames make one second and 3 frames
// make 0.05 s.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMuzzleYaw = 30; // the muzzles face off the world axes, so angles are relative

// Yaw of `q` minus `ref`, in (-180, 180].
float relativeYaw(const dr::Quat& q, const dr::Quat& ref) {
  // The plain difference can be a whole turn out. A shotgun pellet 35 degrees left of a muzzle at
  // yaw 30 points at -5; if that reads back as 355, the difference is 325 and the loops below
  // bring it to -35.
  float d = dr::quatToEuler(q).y - dr::quatToEuler(ref).y;
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  return d;
}

class GunBench : public ::testing::Test {
protected:
  test::App app;
  Main* P = nullptr;
  GM* gm = nullptr;
  GunTrigger* trigger = nullptr;
  // References rather than plain pointers, because sounds and projectiles are removed while a test
  // still holds them; readers check a reference before using it once frames have run.
  std::map<std::string, std::vector<dr::Ref<dr::SceneObject>>> spawned; // by template
  // Filled by emitter() under the same names as the trigger's fields, flames included, so the case
  // tables can pick a muzzle by a string.
  std::map<std::string, dr::ParticleSystem*> muzzles;                   // by field name

  // Only boots the profile. Each test calls build() itself, which leaves room to change the
  // profile first, as FlameGrowth does.
  void SetUp() override { P = &app.boot(); }

  dr::ParticleSystem& emitter(dr::SceneObject& parent, const char* name, dr::Vec3 at, dr::Vec3 euler) {
    dr::SceneObject& o = app.world.createObject(name, &parent);
    o.transform().localPosition = at;
    o.transform().setLocalEulerAngles(euler);
    auto& ps = o.addComponent<dr::ParticleSystem>();
    ps.playOnAwake = false;
    // With no emission over time, the particles counted after a shot are just those the shot
    // itself emitted.
    ps.rateOverTime = 0;
    ps.startLifetime = {5, 5};
    ps.stop(true); // it played as it was added
    muzzles[name] = &ps;
    return ps;
  }

  // The gun bench for `gun`; `flameRange` is the Flamethrower's record range.
  void build(int gun, bool extra1 = false, bool extra2 = false) {
    dr::World& w = app.world;
    // Chosen before the GM and the trigger exist, so their first frame already sees the right gun.
    P->curGun = gun;
    for (const char* t : {"pistolBullet", "shotgunBullet", "smgBullet", "sniperBullet", "launcherRocket", "shot"})
      w.templates().add(t, [this, name = std::string(t)](dr::World& world) -> dr::SceneObject& {
        dr::SceneObject& o = world.createObject(name);
        // Logged before the caller has placed the object; its position and rotation are read
        // through the reference later, after the shot has returned.
        spawned[name].emplace_back(&o);
        return o;
      });
    gm = &w.createObject("GM").addComponent<GM>(); // made first, as in a level: its set-up runs first
    dr::SceneObject& gunObj = w.createObject("Gun");
    // Away from the origin, so a projectile or sound left at the world's zero point fails the
    // position checks.
    gunObj.transform().setPosition({2, 1, 3});
    const dr::Vec3 facing{0, kMuzzleYaw, 0};
    trigger = &gunObj.addComponent<GunTrigger>();
    trigger->pistolBullet = "pistolBullet";
    trigger->shotgunBullet = "shotgunBullet";
    trigger->smgBullet = "smgBullet";
    trigger->sniperBullet = "sniperBullet";
    trigger->launcherRocket = "launcherRocket";
    trigger->gunSound = "shot";
    // Each gun's muzzle has its own offset, so a shot from the wrong one shows: the two pistols
    // are 0.4 apart, while the position check allows 0.0001.
    trigger->rightPistolVFX = &emitter(gunObj, "rightPistolVFX", {0.2f, 0, 0.3f}, facing);
    trigger->leftPistolVFX = &emitter(gunObj, "leftPistolVFX", {-0.2f, 0, 0.3f}, facing);
    trigger->shotgunVFX = &emitter(gunObj, "shotgunVFX", {0, 0, 0.9f}, facing);
    trigger->smgVFX = &emitter(gunObj, "smgVFX", {0, 0, 0.5f}, facing);
    trigger->sniperVFX = &emitter(gunObj, "sniperVFX", {0, 0, 1.2f}, facing);
    trigger->launcherVFX = &emitter(gunObj, "launcherVFX", {0, 0, 1}, facing);
    // The flames: the centre one tilted, so that "its own up axis" is not the world's.
    trigger->flameVFX = &emitter(gunObj, "flameVFX", {0, 0, 0.7f}, {0, 0, 30});
    // The side flames turn about the vertical only, so their up axis stays the gun's. All three
    // start 0.7 ahead, the offset FlameGrowth subtracts again.
    trigger->flameVFX2 = &emitter(gunObj, "flameVFX2", {0, 0, 0.7f}, {0, 20, 0});
    trigger->flameVFX3 = &emitter(gunObj, "flameVFX3", {0, 0, 0.7f}, {0, -20, 0});
    int n = 0;
    for (dr::Ref<dr::BoxCollider>* col : {&trigger->flameCol1, &trigger->flameCol2, &trigger->flameCol3}) {
      dr::SceneObject& v = w.createObject("flameCol" + std::to_string(++n), &gunObj);
      auto& box = v.addComponent<dr::BoxCollider>();
      // The volumes start off, so one found on after StartFlame was switched on by it.
      box.setEnabled(false);
      *col = &box;
    }
    dr::SceneObject& loop = w.createObject("FlameLoop", &gunObj);
    trigger->flameLoop = &loop.addComponent<dr::AudioSource>();
    // 4410 samples at 44100 per second last 0.1 s. The flame test reads the loop's time after 0.05
    // s, before it first wraps back to zero.
    trigger->flameLoop->clip = std::make_shared<dr::AudioClip>("loop", std::vector<float>(4410, 0.1f), 44100, 1);
    trigger->flameLoop->loop = true;
    frames(1); // first frames: the run's stats, then the trigger's
    // Set after the first frame so that the run's set-up cannot overwrite them. The cases
    // therefore rely on the trigger reading the upgrades when it fires, not when it starts.
    gm->extraBullet1 = extra1;
    gm->extraBullet2 = extra2;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.world.step(kFrame);
  }
  dr::Quat muzzleRotation(const char* field) const { return muzzles.at(field)->transform().rotation(); }
  // Angles of all projectiles of one template that still exist, relative to the given muzzle.
  // Sorting makes the order of spawning irrelevant, and a template that never spawned gives an
  // empty list instead of an error.
  std::vector<float> yaws(const std::string& templ, const char* muzzle) const {
    std::vector<float> out;
    if (auto it = spawned.find(templ); it != spawned.end())
      for (const auto& o : it->second)
        if (o) out.push_back(relativeYaw(o->transform().rotation(), muzzleRotation(muzzle)));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Unlike yaws(), this leaves out objects already marked for removal, so an expired projectile
  // stops counting even if its reference still resolves.
  size_t live(const std::string& templ) const {
    size_t n = 0;
    if (auto it = spawned.find(templ); it != spawned.end())
      for (const auto& o : it->second) n += o && !o->pendingRemoval();
    return n;
  }
};

// ---- Fans ----------------------------------------------------------------------------------------

struct FanCase {
  const char* name;
  int gun;
  const char* op;
  bool extra1, extra2;
  const char* templ;
  const char* muzzle;
  std::vector<float> angles; // sorted; degrees, clockwise seen from above
};

class Fans : public GunBench, public ::testing::WithParamInterface<FanCase> {};

// Fires once through the operation's name, the way a clip does, and measures before any frame
// runs. Nothing has moved or expired yet, so the references can be used without a check.
TEST_P(Fans, EachShotSpawnsItsPatternAtTheMuzzle) {
  const FanCase& c = GetParam();
  build(c.gun, c.extra1, c.extra2);
  ASSERT_TRUE(trigger->callOp(c.op));
  const std::vector<float> got = yaws(c.templ, c.muzzle);
  // Fatal on a mismatch, because the loop below indexes both lists by the same position.
  ASSERT_EQ(got.size(), c.angles.size());
  // The SMG's bullets stray by up to 6 degrees each, which can reorder neighbours 8 apart only
  // if both strayed the most; compare the sorted lists within that.
  const float tolerance = c.gun == 3 ? 6.001f : 1e-3f;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.angles[i], tolerance) << "projectile " << i;
  for (const auto& o : spawned[c.templ])
    EXPECT_LT(glm::length(o->transform().position() - muzzles[c.muzzle]->transform().position()), 1e-4f);
}

// In these rows a single upgrade replaces the straight projectile with a pair, and both together
// bring it back: the launcher goes from {0} to {-7, 7} to {-7, 0, 7}. The shotgun keeps its pair
// at 15 throughout and gains one at 35, so its counts run 3, 4, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, Fans,
    ::testing::Values(
        FanCase{"PistolRightNeither", 1, "RightPistolFire", false, false, "pistolBullet", "rightPistolVFX", {0}},
        FanCase{"PistolRightFirstOnly", 1, "RightPistolFire", true, false, "pistolBullet", "rightPistolVFX", {-7, 7}},
        FanCase{"PistolLeftSecondOnly", 1, "LeftPistolFire", false, true, "pistolBullet", "leftPistolVFX", {-7, 7}},
        FanCase{"PistolLeftBoth", 1, "LeftPistolFire", true, true, "pistolBullet", "leftPistolVFX", {-7, 0, 7}},
        FanCase{"ShotgunNeither", 2, "ShotgunFire", false, false, "shotgunBullet", "shotgunVFX", {-15, 0, 15}},
        FanCase{"ShotgunFirstOnly", 2, "ShotgunFire", true, false, "shotgunBullet", "shotgunVFX", {-35, -15, 15, 35}},
        FanCase{"ShotgunBoth", 2, "ShotgunFire", true, true, "shotgunBullet", "shotgunVFX", {-35, -15, 0, 15, 35}},
        FanCase{"SmgNeither", 3, "SmgFire", false, false, "smgBullet", "smgVFX", {0}},
        FanCase{"SmgSecondOnly", 3, "SmgFire", false, true, "smgBullet", "smgVFX", {-8, 8}},
        FanCase{"SmgBoth", 3, "SmgFire", true, true, "smgBullet", "smgVFX", {-8, 0, 8}},
        FanCase{"SniperNeither", 4, "SniperFire", false, false, "sniperBullet", "sniperVFX", {0}},
        FanCase{"SniperFirstOnly", 4, "SniperFire", true, false, "sniperBullet", "sniperVFX", {-10, 10}},
        FanCase{"SniperBoth", 4, "SniperFire", true, true, "sniperBullet", "sniperVFX", {-10, 0, 10}},
        FanCase{"LauncherNeither", 6, "LauncherFire", false, false, "launcherRocket", "launcherVFX", {0}},
        FanCase{"LauncherSecondOnly", 6, "LauncherFire", false, true, "launcherRocket", "launcherVFX", {-7, 7}},
        FanCase{"LauncherBoth", 6, "LauncherFire", true, true, "launcherRocket", "launcherVFX", {-7, 0, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every SMG bullet, the straight one included, strays on its own within [-6, +6] degrees.
TEST_F(GunBench, SmgBulletsStrayWithinSixDegreesEach) {
  build(3);
  // All 200 shots fall within one frame, so no bullet reaches its removal time before the angles
  // are read. Without upgrades each shot is one bullet.
  for (int i = 0; i < 200; ++i) trigger->SmgFire();
  const std::vector<float> got = yaws("smgBullet", "smgVFX");
  ASSERT_EQ(got.size(), 200u);
  // The list is sorted, so its ends are the extremes; the extra 0.001 absorbs rounding in the
  // conversion to angles.
  EXPECT_GE(got.front(), -6.001f);
  EXPECT_LE(got.back(), 6.001f);
  // The range is 12 degrees wide. One stray shared by all the bullets would give a spread of 0,
  // while 200 separate even draws practically always span more than 9.
  EXPECT_GT(got.back() - got.front(), 9) << "the stray is drawn afresh for every bullet";
}

// ---- Flash, sound and lifetimes -----------------------------------------------------------------

struct ShotCase {
  const char* name;
  int gun;
  const char* op;
  const char* muzzle;
  const char* templ;
  size_t projectiles; // in the shot's fan
  int flashes;        // particles the muzzle emits per shot
  bool removedAfter2; // the projectiles go 2 s after the shot
};

class Shots : public GunBench, public ::testing::WithParamInterface<ShotCase> {};

// The waits add up to 55, 65, 115 and 125 frames, which puts a check five frames either side of
// one second for the sound and of two seconds for the projectiles.
TEST_P(Shots, SoundFlashAndLifetimes) {
  const ShotCase& c = GetParam();
  build(c.gun);
  trigger->callOp(c.op);
  // Read before any frame runs, so no particle has had time to expire.
  EXPECT_EQ(muzzles[c.muzzle]->particleCount(), c.flashes);
  ASSERT_EQ(live("shot"), 1u);
  // The sound belongs at the gun's own position, not at the muzzle where the projectiles appear.
  EXPECT_LT(glm::length(spawned["shot"][0]->transform().position() - trigger->transform().position()), 1e-4f);
  ASSERT_EQ(live(c.templ), c.projectiles);
  frames(55); // 0.92 s
  EXPECT_EQ(live("shot"), 1u);
  frames(10); // 1.08 s
  EXPECT_EQ(live("shot"), 0u) << "the sound object lives one second";
  frames(50); // 1.92 s
  EXPECT_EQ(live(c.templ), c.projectiles);
  frames(10); // 2.08 s
  // The template objects carry no behaviour of their own, so one that is still here shows that the
  // trigger set no removal for it.
  EXPECT_EQ(live(c.templ), c.removedAfter2 ? 0u : c.projectiles);
}

// The flash is per shot, not per projectile: the shotgun's three pellets emit one particle. The
// sniper emits none, though its beam still starts at sniperVFX.
INSTANTIATE_TEST_SUITE_P(
    Table, Shots,
    ::testing::Values(ShotCase{"RightPistol", 1, "RightPistolFire", "rightPistolVFX", "pistolBullet", 1, 1, true},
                      ShotCase{"LeftPistol", 1, "LeftPistolFire", "leftPistolVFX", "pistolBullet", 1, 1, true},
                      ShotCase{"Shotgun", 2, "ShotgunFire", "shotgunVFX", "shotgunBullet", 3, 1, true},
                      ShotCase{"Smg", 3, "SmgFire", "smgVFX", "smgBullet", 1, 1, true},
                      ShotCase{"SniperHasNoFlashAndItsBeamGoesByItself", 4, "SniperFire", "sniperVFX", "sniperBullet",
                               1, 0, false},
                      ShotCase{"Launcher", 6, "LauncherFire", "launcherVFX", "launcherRocket", 1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Flame ---------------------------------------------------------------------------------------

struct FlameCase {
  const char* name;
  bool extra1, extra2;
  bool centre, sides; // which flames StartFlame lights, volume and effect together
};

class Flames : public GunBench, public ::testing::WithParamInterface<FlameCase> {};

TEST_P(Flames, StartLightsByTheUpgradesHideKeepsTheFireStopPutsItOut) {
  const FlameCase& c = GetParam();
  build(5, c.extra1, c.extra2);
  // Evaluated afresh at each call, in the order centre, side, side, to match `lit` below.
  auto volumes = [&] {
    return std::array<bool, 3>{trigger->flameCol1->enabled(), trigger->flameCol2->enabled(),
                               trigger->flameCol3->enabled()};
  };
  auto effects = [&] {
    return std::array<bool, 3>{trigger->flameVFX->isPlaying(), trigger->flameVFX2->isPlaying(),
                               trigger->flameVFX3->isPlaying()};
  };
  const std::array<bool, 3> lit{c.centre, c.sides, c.sides}, none{false, false, false};
  trigger->StartFlame();
  EXPECT_EQ(volumes(), lit);
  EXPECT_EQ(effects(), lit);
  EXPECT_TRUE(trigger->flameLoop->isPlaying());
  // Lets the loop move past zero; otherwise a restart by the second StartFlame could not be told
  // from carrying on.
  frames(3);
  const double loopAt = trigger->flameLoop->time();
  EXPECT_GT(loopAt, 0);
  trigger->StartFlame(); // again: the loop goes on where it was
  // No frame runs between the two readings, so the times must match exactly.
  EXPECT_DOUBLE_EQ(trigger->flameLoop->time(), loopAt);
  trigger->HideFlameCol();
  EXPECT_EQ(volumes(), none);
  EXPECT_EQ(effects(), lit) << "the flames keep burning while their volumes are off";
  trigger->StartFlame();
  EXPECT_EQ(volumes(), lit);
  trigger->StopFlame();
  EXPECT_EQ(volumes(), none);
  EXPECT_EQ(effects(), none);
  EXPECT_FALSE(trigger->flameLoop->isPlaying());
}

// The centre burns when the two upgrades are equal, both or neither, and the sides burn when there
// is at least one.
INSTANTIATE_TEST_SUITE_P(Table, Flames,
                         ::testing::Values(FlameCase{"Neither", false, false, true, false},
                                           FlameCase{"FirstOnly", true, false, false, true},
                                           FlameCase{"SecondOnlyNeverLightsTheCentre", false, true, false, true},
                                           FlameCase{"Both", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flames grow with the reach: range x 0.26 on every axis, lifted range x 0.04 up their own
// axes. The reach is the gun's range times the run's range factor (a 50 % range challenge here).
struct GrowCase {
  const char* name;
  int gun;
  float gunRange;
  int rangeChallenge; // s11Current, percent
  float scale, lift;
};

class FlameGrowth : public GunBench, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(FlameGrowth, AtTheFirstFrame) {
  const GrowCase& c = GetParam();
  // Index 4 is gun 5. Both values go in before build(), because the growth happens in the first
  // frame, which build() runs.
  P->weapons[4].range = c.gunRange;
  P->s11Current = c.rangeChallenge;
  build(c.gun);
  for (const char* name : {"flameVFX", "flameVFX2", "flameVFX3"}) {
    const dr::Transform& t = muzzles[name]->transform();
    EXPECT_NEAR(t.localScale.x, c.scale, 1e-5f) << name;
    EXPECT_NEAR(t.localScale.y, c.scale, 1e-5f) << name;
    EXPECT_NEAR(t.localScale.z, c.scale, 1e-5f) << name;
    const dr::Vec3 moved = t.localPosition - dr::Vec3(0, 0, 0.7f);
    // Only the centre flame can tell its own up from the gun's: tilted by 30 degrees, a lift of
    // 0.2 along the wrong axis would end about 0.1 away.
    const dr::Vec3 up = t.localRotation * dr::kUp;
    EXPECT_NEAR(glm::length(moved - up * c.lift), 0, 1e-5f) << name;
  }
}

// With the challenge the reach is 5 x 1.5 = 7.5, giving a scale of 7.5 x 0.26 = 1.95 and a lift of
// 7.5 x 0.04 = 0.3. The last row keeps the flame's range at 5 but holds gun 1, so scale 1 and no
// lift show that the current gun decides.
INSTANTIATE_TEST_SUITE_P(Table, FlameGrowth,
                         ::testing::Values(GrowCase{"RangeFive", 5, 5, 0, 1.3f, 0.2f},
                                           GrowCase{"WithTheRangeChallenge", 5, 5, 50, 1.95f, 0.3f},
                                           GrowCase{"AnotherGunLeavesThemAlone", 1, 5, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
