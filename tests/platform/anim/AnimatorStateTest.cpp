// Animator states: parameters, triggers, damping, transitions, blends, layers, pose and IK.
#include "AnimFixture.hpp"
#include "platform/anim/IKPass.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace dr::test {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Builds a clip that moves one part, with a key at each end and the position kept at the origin.
// Equal angles at both ends give a pose that is the same at every clip time, so tests can measure
// blend weights alone.
AnimationClip poseClip(std::string name, float length, bool loop, std::string part, Vec3 eulerAt0, Vec3 eulerAtEnd) {
  AnimationClip c = clip(std::move(name), length, loop);
  c.parts.push_back(
      {std::move(part), {PartKey::at(0, {0, 0, 0}, eulerAt0), PartKey::at(length, {0, 0, 0}, eulerAtEnd)}});
  return c;
}

// Measures in degrees how far the part is turned from no rotation, whatever the axis. A part
// missing from the pose gives -1, which lies outside the tolerance of every check here, so an
// expected 0 also proves that the part is present.
float angleOf(const Animator& a, const char* part) {
  const PartTransform* t = a.pose().find(part);
  return t ? angleBetween(t->rotation, Quat(1, 0, 0, 0)) : -1.0f;
}

// With the default duration of 0 the switch completes within the frame that takes it, so a test
// can step once and read the new state's name. Exit time is left as the struct sets it.
AnimatorTransition when(std::string to, std::vector<AnimatorCondition> conditions, float duration = 0) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// ---- Triggers --------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> bodyController() {
  AnimatorController c;
  // No transition below tests "hit"; it is declared so that a trigger nobody consumes can be
  // checked.
  c.parameters = {{"death", Type::Trigger}, {"hit", Type::Trigger}, {"armed", Type::Bool}, {"shoot", Type::Trigger}};
  c.clips = {clip("idle", 1, true), clip("die", 1, false, {{0, "Die"}}), clip("shoot", 0.5f, false)};
  AnimatorState idle{"Idle", "idle"};
  // Both conditions must hold. "shoot" alone neither leaves Idle nor uses up the trigger.
  idle.transitions = {when("Shoot", {{Mode::If, "shoot"}, {Mode::If, "armed"}})};
  AnimatorState shoot{"Shoot", "shoot"};
  // Has no conditions: the end of the 0.5 s clip alone sends Shoot back to Idle.
  AnimatorTransition back;
  back.to = "Idle";
  back.hasExitTime = true;
  shoot.transitions = {back};
  AnimatorLayer base{"Base", 1, "Idle", {idle, {"Dead", "die"}, shoot}};
  // Tested whatever state the layer is in, Dead included, so it must not enter its own target
  // again.
  base.anyState = {when("Dead", {{Mode::If, "death"}})};
  c.layers = {base};
  return AnimatorController::make(std::move(c));
}

// "Die" sits at time 0 of its clip and so fires on each entry into Dead, which makes its count the
// number of times the state was entered.
TEST(Triggers, AreConsumedByTheTransitionTheyFire) {
  AnimScene s(bodyController(), {"Die"});
  s.animator.setTrigger("death");
  s.animator.setTrigger("death"); // twice before a frame is still one death
  // A trigger can be read through getBool, which shows whether it is still waiting to be consumed.
  EXPECT_TRUE(s.animator.getBool("death"));
  s.frames(1);
  EXPECT_EQ(s.animator.currentStateName(), "Dead");
  EXPECT_FALSE(s.animator.getBool("death"));
  // Thirty frames of 1/60 s add 0.5 s to a 1 s clip, so a state that was entered once and left
  // running stands near 0.5.
  s.frames(30);
  EXPECT_EQ(s.recorder.count("Die"), 1); // the any-state transition does not restart its target
  EXPECT_GT(s.animator.normalizedTime(), 0.45f);
}

// A trigger outlives any number of frames in which its transition fails, and is cleared only when
// that transition is taken or by resetTrigger.
TEST(Triggers, StaySetUntilATransitionTestingThemFires) {
  AnimScene s(bodyController(), {"Die"});
  s.animator.setTrigger("hit");   // nothing tests "hit"
  s.animator.setTrigger("shoot"); // tested together with "armed", which is clear
  s.frames(10);
  EXPECT_TRUE(s.animator.getBool("hit"));
  EXPECT_TRUE(s.animator.getBool("shoot"));
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
  // The trigger set ten frames earlier is still waiting, so completing the pair of conditions is
  // enough to fire on the next frame.
  s.animator.setBool("armed", true);
  s.frames(1);
  EXPECT_EQ(s.animator.currentStateName(), "Shoot");
  EXPECT_FALSE(s.animator.getBool("shoot"));
  s.animator.resetTrigger("hit");
  EXPECT_FALSE(s.animator.getBool("hit"));
  // The clip takes 30 of these frames, which leaves about ten for the fade. The name stays "Shoot"
  // until the fade has ended.
  s.frames(40); // the shot's clip ends (exit time 1) and fades back to idle
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
}

// ---- Damping ---------------------------------------------------------------------------------

class Damping : public ::testing::TestWithParam<float> {};

// The world is never stepped here: each damped setFloat call moves the value by the dt passed to
// it, and getFloat reads the result at once.
TEST_P(Damping, EasesTowardTheTargetWithoutOvershootAtAnyFrameRate) {
  const float dt = GetParam();
  AnimatorController c;
  c.parameters = {{"forward", Type::Float}};
  c.clips = {clip("idle", 1, true)};
  c.layers = {{"Base", 1, "", {{"Idle", "idle"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});
  // The hash stands for the parameter's name in the setters and getters.
  const int id = Animator::stringToHash("forward");

  // The -1 marks that the value at 0.1 s has not been sampled yet; the eased value itself never
  // drops below 0.
  float last = 0, at100ms = -1;
  // The small slack keeps rounding in the summed float time from dropping the last step, or from
  // taking the 0.1 s sample one step late.
  for (float t = dt; t <= 0.6f + 1e-4f; t += dt) {
    s.animator.setFloat(id, 1, 0.1f, dt);
    const float v = s.animator.getFloat(id);
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.0f);
    last = v;
    if (at100ms < 0 && t >= 0.1f - 1e-4f) at100ms = v;
  }
  // A critically damped spring with settle time T reaches 1 - 3/e^2 (0.59) at T.
  EXPECT_NEAR(at100ms, 0.594f, 0.06f);
  // By 0.6 s, six settle times, the ideal curve is within 0.0001 of the target, so 0.99 leaves
  // room for an approximate step.
  EXPECT_GT(last, 0.99f);
  s.animator.setFloat(id, 0); // an undamped set is immediate
  EXPECT_EQ(s.animator.getFloat(id), 0);
  // Starting from rest, the longest frame tested (0.05 s, half the settle time) covers 1 - 2/e,
  // about 0.26, well under 0.5.
  s.animator.setFloat(id, 1, 0.1f, dt);
  EXPECT_LT(s.animator.getFloat(id), 0.5f); // and left no speed behind
}

// These lengths reach the 0.1 s sample in 12, 6 and 2 steps, so the curve is checked with both
// fine and very coarse steps.
INSTANTIATE_TEST_SUITE_P(FrameLengths, Damping, ::testing::Values(1 / 120.0f, 1 / 60.0f, 1 / 20.0f));

// ---- Transitions -----------------------------------------------------------------------------

TEST(Transitions, CrossFadeOverTheirDurationAndBlendThePose) {
  AnimatorController c;
  c.parameters = {{"fire", Type::Bool}};
  // Both clips hold still, at 0 and 90 degrees, so the arm's angle shows the fade's progress
  // directly.
  c.clips = {poseClip("idle", 1, true, "armR", {0, 0, 0}, {0, 0, 0}),
             poseClip("fire", 1, true, "armR", {90, 0, 0}, {90, 0, 0})};
  AnimatorState idle{"Idle", "idle"}, fire{"Fire", "fire"};
  idle.transitions = {when("Fire", {{Mode::If, "fire"}}, 0.2f)};
  fire.transitions = {when("Idle", {{Mode::IfNot, "fire"}}, 0.2f)};
  c.layers = {{"Base", 1, "Idle", {idle, fire}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});

  s.animator.setBool("fire", true);
  // This frame only starts the fade; its 0.05 s does not count toward the 0.2 s. Until the fade
  // ends the source stays the current state and the target is the next one.
  s.frames(1, 0.05f);
  EXPECT_TRUE(s.animator.isInTransition());
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
  EXPECT_EQ(s.animator.nextStateName(), "Fire");
  // Two frames give 0.1 of 0.2 s, hence 45 of 90 degrees; the next two complete the fade.
  s.frames(2, 0.05f); // halfway through the fade
  EXPECT_NEAR(angleOf(s.animator, "armR"), 45, 0.5f);
  s.frames(2, 0.05f);
  EXPECT_FALSE(s.animator.isInTransition());
  EXPECT_EQ(s.animator.currentStateName(), "Fire");
  EXPECT_NEAR(angleOf(s.animator, "armR"), 90, 0.01f);

  s.animator.setBool("fire", false);
  // One frame starts the fade, four carry it through 0.2 s, and one is to spare.
  s.frames(6, 0.05f);
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
  EXPECT_NEAR(angleOf(s.animator, "armR"), 0, 0.01f);
}

TEST(Transitions, ExitTimeWaitsForThePointInTheLoop) {
  // An attack swing that must finish its loop (to 0.9) before returning to idle.
  AnimatorController c;
  // The third value is the starting one, so the attack is on from the first frame.
  c.parameters = {{"isAttack", Type::Bool, 1}};
  c.clips = {clip("idle", 1, true), clip("swing", 1, true)};
  AnimatorState swing{"Swing", "swing"};
  // Condition and exit time must both be met: the condition has to hold when playback passes 0.9
  // of a loop.
  AnimatorTransition t = when("Idle", {{Mode::IfNot, "isAttack"}});
  t.hasExitTime = true;
  t.exitTime = 0.9f;
  swing.transitions = {t};
  c.layers = {{"Base", 1, "Swing", {swing, {"Idle", "idle"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});

  s.frames(18, 0.1f); // 1.8 loops, exit point of loop 0 passed with the condition false
  EXPECT_EQ(s.animator.currentStateName(), "Swing");
  s.animator.setBool("isAttack", false); // at 1.8: the next exit point is 1.9
  // Playback is now at 1.85. The condition holds, but the exit point passed at 0.9 is not made up
  // for later.
  s.frames(1, 0.05f);
  EXPECT_EQ(s.animator.currentStateName(), "Swing");
  // From 1.85 to 1.95 the frame crosses 1.9, and the transition is taken.
  s.frames(1, 0.1f);
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
}

// The event and the exit fall on the same instant, the clip's end. The event must still be
// delivered although the state is left in that very frame.
TEST(Transitions, EmergeEndsWithItsEventThenIdles) {
  AnimatorController c;
  c.clips = {clip("emerge", 0.5f, false, {{0.5f, "ShowEnd"}}), clip("idle", 1, true)};
  AnimatorState emerge{"Emerge", "emerge"};
  AnimatorTransition out;
  out.to = "Idle";
  out.hasExitTime = true;
  out.exitTime = 1;
  out.duration = 0;
  emerge.transitions = {out};
  c.layers = {{"Base", 1, "Emerge", {emerge, {"Idle", "idle"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {"ShowEnd"});
  // 29 frames reach 0.483 s, just short of the end at 0.5 s. Two more reach 0.517 s, so rounding
  // at frame 30 cannot matter.
  s.frames(29);
  EXPECT_EQ(s.animator.currentStateName(), "Emerge");
  EXPECT_EQ(s.recorder.count("ShowEnd"), 0);
  s.frames(2);
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
  EXPECT_EQ(s.recorder.count("ShowEnd"), 1);
}

TEST(Transitions, IntParameterPicksTheStateAndDoesNotRestartIt) {
  AnimatorController c;
  c.parameters = {{"weapon", Type::Int, 1}};
  c.clips = {clip("hold", 1, true)};
  // The three states share one clip, so only the state's name and its time tell them apart.
  AnimatorLayer base{"Base", 1, "Pistols", {{"Pistols", "hold"}, {"Shotgun", "hold"}, {"SMG", "hold"}}};
  // "weapon" starts at 1, so this condition is true from the first frame on and in every later one
  // while Pistols is already playing.
  base.anyState = {when("Pistols", {{Mode::Equals, "weapon", 1}}, 0.1f),
                   when("Shotgun", {{Mode::Equals, "weapon", 2}}, 0.1f),
                   when("SMG", {{Mode::Equals, "weapon", 3}}, 0.1f)};
  c.layers = {base};
  AnimScene s(AnimatorController::make(std::move(c)), {});
  s.frames(30);
  EXPECT_EQ(s.animator.currentStateName(), "Pistols");
  EXPECT_GT(s.animator.normalizedTime(), 0.45f); // never restarted by its own any-state transition
  s.animator.setInteger("weapon", 3);
  s.frames(30);
  EXPECT_EQ(s.animator.currentStateName(), "SMG");
  EXPECT_EQ(s.animator.getInteger("weapon"), 3);
  // Of the 0.5 s since the change 0.1 s went into the fade; 0.3 is passed whether or not the fade
  // counts toward the new state's time.
  EXPECT_GT(s.animator.normalizedTime(), 0.3f);
}

// A layer that has sat in a state for a while, its transitions failing frame after frame, still
// leaves the moment any kind of parameter changes to let one through.
struct LateChange {
  const char* name;
  // The cases give no starting value, so it begins at zero or clear and the condition fails until
  // the change is made.
  AnimatorParameter parameter;
  AnimatorCondition condition;
  std::function<void(Animator&)> change;
};

// GoogleTest finds this overload by its argument type and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const LateChange& c, std::ostream* os) { *os << c.name; }

class SettledLayer : public ::testing::TestWithParam<LateChange> {};

TEST_P(SettledLayer, LeavesOnceAParameterLetsATransitionThrough) {
  AnimatorController c;
  c.parameters = {GetParam().parameter};
  c.clips = {clip("hold", 1, true)};
  AnimatorState from{"From", "hold"};
  from.transitions = {when("To", {GetParam().condition})};
  c.layers = {AnimatorLayer{"Base", 1, "From", {from, {"To", "hold"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});
  // Lets the transition fail for 20 frames first. The assertion stops the test if the layer has
  // already left, since the check after the change would then prove nothing.
  s.frames(20);
  ASSERT_EQ(s.animator.currentStateName(), "From");
  GetParam().change(s.animator);
  // A single frame is allowed: the change has to be noticed on the very next advance.
  s.frames(1);
  EXPECT_EQ(s.animator.currentStateName(), "To");
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, SettledLayer,
    ::testing::Values(
        LateChange{"Bool", {"on", Type::Bool}, {Mode::If, "on"}, [](Animator& a) { a.setBool("on", true); }},
        LateChange{"Trigger", {"go", Type::Trigger}, {Mode::If, "go"}, [](Animator& a) { a.setTrigger("go"); }},
        LateChange{"Int", {"n", Type::Int}, {Mode::NotEqual, "n", 0}, [](Animator& a) { a.setInteger("n", 2); }},
        LateChange{
            "Float", {"x", Type::Float}, {Mode::Greater, "x", 0.5f}, [](Animator& a) { a.setFloat("x", 0.75f); }},
        LateChange{"DampedFloat", {"x", Type::Float}, {Mode::Greater, "x", 0.001f}, [](Animator& a) {
                     // One step of 1/60 s with a 0.2 s settle time moves the value only to about
                     // 0.012, which is why this case compares against 0.001.
                     a.setFloat("x", 1.0f, 0.2f, 1.0f / 60.0f);
                   }}));

// ---- Blends, layers and the pose ---------------------------------------------------------------

TEST(Pose, WalkBlendFollowsForwardAndGunLayerOverridesOnlyItsParts) {
  AnimatorController c;
  c.parameters = {{"forward", Type::Float}, {"turn", Type::Float}};
  c.clips = {poseClip("stand", 1, true, "legL", {0, 0, 0}, {0, 0, 0}),
             poseClip("walk", 1, true, "legL", {40, 0, 0}, {40, 0, 0}),
             poseClip("aim", 1, true, "armR", {0, 0, 80}, {0, 0, 80})};
  // The walk also turns the arm by 20 degrees, through a single key that holds for the whole clip.
  // This gives the gun layer something to override.
  c.clips[1].parts.push_back({"armR", {PartKey::at(0, {0, 0, 0}, {0, 0, 20})}});
  AnimatorState move{"Move"};
  // Each child has a position in the plane of the two parameters: blendX reads "turn" for the
  // first coordinate, blendY reads "forward" for the second.
  move.blend = {{"stand", {0, 0}}, {"walk", {0, 1}}};
  move.blendX = "turn";
  move.blendY = "forward";
  AnimatorState move1d{"Move1D"};
  move1d.blend = {{"walk", {1, 0}}, {"stand", {0, 0}}}; // any order: sorted by position
  move1d.blendX = "forward";
  c.layers = {{"Base", 1, "Move1D", {move, move1d}}, {"Gun", 1, "Aim", {{"Aim", "aim"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});

  // Halfway between stand and walk the leg turns 20 of 40 degrees. The arm gets 10 of 20, because
  // a part that stand does not move counts as unrotated.
  s.animator.setFloat("forward", 0.5f);
  s.frames(1);
  EXPECT_NEAR(angleOf(s.animator, "legL"), 20, 0.1f);
  EXPECT_NEAR(angleOf(s.animator, "armR"), 80, 0.1f); // the gun layer wins on the arm

  s.animator.setLayerWeight(1, 0.5f);
  s.frames(1); // arm: half of the way from the walk's 10 degrees to the aim's 80
  EXPECT_NEAR(angleOf(s.animator, "armR"), 45, 0.5f);

  // Enters the 2D blend directly, as no transition leads there.
  ASSERT_TRUE(s.animator.play("Move"));
  s.animator.setFloat("forward", 1);
  s.frames(1); // exactly on a child of the 2D blend: that child alone
  EXPECT_NEAR(angleOf(s.animator, "legL"), 40, 0.1f);
  // A part that no clip moves has no entry in the pose, so callers of find must expect null.
  EXPECT_EQ(s.animator.pose().find("nose"), nullptr);
}

TEST(Pose, StaysThatOfTheLastAdvanceWhenABlendOrLayerWeightChangesBeforeItIsRead) {
  AnimatorController c;
  c.parameters = {{"forward", Type::Float}};
  c.clips = {poseClip("stand", 1, true, "legL", {0, 0, 0}, {0, 0, 0}),
             poseClip("walk", 1, true, "legL", {40, 0, 0}, {40, 0, 0}),
             poseClip("aim", 1, true, "armR", {0, 0, 80}, {0, 0, 80})};
  AnimatorState move{"Move"};
  move.blend = {{"stand", {0, 0}}, {"walk", {1, 0}}};
  move.blendX = "forward";
  c.layers = {{"Base", 1, "Move", {move}}, {"Gun", 1, "Aim", {{"Aim", "aim"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});

  s.animator.setFloat("forward", 0.5f);
  s.frames(1);
  // Changed after the advance and before anyone looked: the pose is still the advance's.
  s.animator.setFloat("forward", 1);
  s.animator.setLayerWeight(1, 0);
  EXPECT_NEAR(angleOf(s.animator, "legL"), 20, 0.1f);
  EXPECT_NEAR(angleOf(s.animator, "armR"), 80, 0.1f);
  s.frames(1); // the next advance takes both
  EXPECT_NEAR(angleOf(s.animator, "legL"), 40, 0.1f);
  // At weight 0 the arm falls back to the base layer, whose clips do not move it, yet it remains
  // in the pose as unrotated.
  EXPECT_NEAR(angleOf(s.animator, "armR"), 0, 0.1f);
}

TEST(Pose, KeyframesInterpolateAndHoldAfterTheLastKey) {
  AnimatorController c;
  c.clips = {poseClip("raise", 1, false, "armL", {0, 0, 0}, {0, 0, 60})};
  // The helper puts both keys at the origin, so the end position is set by hand to test positions
  // as well as rotations.
  c.clips[0].parts[0].keys[1].position = {0, 1, 0};
  c.layers = {{"Base", 1, "", {{"Raise", "raise"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {});
  // A quarter of the clip gives a quarter of the way on both: 15 of 60 degrees and 0.25 of 1.
  s.frames(15);
  EXPECT_NEAR(angleOf(s.animator, "armL"), 15, 0.1f);
  EXPECT_NEAR(s.animator.pose().find("armL")->position.y, 0.25f, 1e-3f);
  // 135 frames in all make 2.25 s of a 1 s clip that does not loop: the pose stays on the last
  // key.
  s.frames(120);
  EXPECT_NEAR(angleOf(s.animator, "armL"), 60, 0.1f);
  EXPECT_GT(s.animator.normalizedTime(), 2.0f); // the state's time runs on past the end
}

class WalkOutOfStep : public Component {
protected:
  // Needs an Animator on the same object, since the result is used without a check.
  void start() override { object().getComponent<Animator>()->setFloat("Offset", 0.5f); }
};

TEST(Pose, CycleOffsetSetOnTheFirstFrameShiftsThePhase) {
  // A menu walker sets its offset at its first frame, after the animator entered its state.
  AnimatorController c;
  c.parameters = {{"Offset", Type::Float}};
  c.clips = {clip("walk", 1, true, {{0.75f, "Step"}})};
  AnimatorState walk{"Walk", "walk"};
  walk.cycleOffsetParameter = "Offset";
  c.layers = {{"Base", 1, "", {walk}}};
  AnimScene s(AnimatorController::make(std::move(c)), {"Step"});
  s.object.addComponent<WalkOutOfStep>();
  s.frames(1);
  // The offset is in cycles and takes effect on the frame it is set, although the state was
  // entered earlier: half a cycle plus one frame's time.
  EXPECT_NEAR(s.animator.normalizedTime(), 0.5f + 1 / 60.0f, 1e-4f);
  s.frames(14); // 0.25 s in: the step at 0.75 of the cycle
  EXPECT_EQ(s.recorder.count("Step"), 1);
  EXPECT_NEAR(s.recorder.calls[0].second, 0.25, 1 / 60.0 + 1e-4);
}

// ---- IK and parameter errors -------------------------------------------------------------------

class HandIK : public Component, public IKPass {
public:
  Vec3 target{1, 2, 3};
  int calls = 0;
  // The animator calls this through the IKPass interface. The weight of 1.5 is deliberately out of
  // range, to show that it is stored as 1.
  void onAnimatorIK(Animator& a) override {
    ++calls;
    a.setIKPosition(IKGoal::LeftHand, target);
    a.setIKPositionWeight(IKGoal::LeftHand, 1.5f);
    a.setIKRotationWeight(IKGoal::RightHand, 0.25f);
  }
};

TEST(IK, PassRunsEachAdvanceAndGoalsAreStored) {
  AnimScene s(bodyController(), {});
  auto& ik = s.object.addComponent<HandIK>();
  s.frames(3);
  EXPECT_EQ(ik.calls, 3);
  EXPECT_EQ(s.animator.ikGoal(IKGoal::LeftHand).position, Vec3(1, 2, 3));
  EXPECT_EQ(s.animator.ikGoal(IKGoal::LeftHand).positionWeight, 1.0f); // clamped
  EXPECT_EQ(s.animator.ikGoal(IKGoal::RightHand).rotationWeight, 0.25f);
  // A disabled component is passed over, so the count stays at 3.
  ik.setEnabled(false);
  s.frames(1);
  EXPECT_EQ(ik.calls, 3);
}

// A set by an unknown name or by the wrong type is ignored without an error, and reading an
// unknown float gives 0.
TEST(Parameters, UnknownOrMistypedOnesChangeNothing) {
  AnimScene s(bodyController(), {});
  s.animator.setFloat("speedBonus", 2); // the controller has no such parameter
  EXPECT_EQ(s.animator.getFloat("speedBonus"), 0);
  s.animator.setFloat("armed", 1); // a bool, not a float
  EXPECT_FALSE(s.animator.getBool("armed"));
  s.animator.setTrigger("nothing");
  s.frames(2);
  EXPECT_EQ(s.animator.currentStateName(), "Idle");
  EXPECT_FALSE(s.animator.hasParameter(Animator::stringToHash("speedBonus")));
  EXPECT_TRUE(s.animator.hasParameter(Animator::stringToHash("armed")));
}

// More parameters and layers than an animator keeps within itself: each still has its own value
// and each layer its own state.
TEST(Parameters, ManyParametersAndLayersStayApart) {
  constexpr int kParams = 11, kLayers = 4;
  AnimatorController c;
  for (int i = 0; i < kParams; ++i) c.parameters.push_back({"p" + std::to_string(i), Type::Float});
  c.parameters.push_back({"go", Type::Int});
  c.clips = {clip("idle", 1, true), clip("move", 1, true)};
  for (int l = 0; l < kLayers; ++l) {
    AnimatorState idle{"Idle", "idle"};
    // Layer l leaves Idle only when "go" equals its own index, so exactly one layer may move.
    idle.transitions = {when("Move", {{Mode::Equals, "go", static_cast<float>(l)}})};
    c.layers.push_back({"L" + std::to_string(l), 1, "Idle", {idle, {"Move", "move"}}});
  }
  AnimScene s(AnimatorController::make(std::move(c)), {});
  // Each parameter gets a value of its own, 10 to 20, so two that shared storage would show.
  for (int i = 0; i < kParams; ++i) s.animator.setFloat("p" + std::to_string(i), 10.0f + static_cast<float>(i));
  // Must come before the first frame: "go" starts at 0, which would send layer 0 to Move.
  s.animator.setInteger("go", kLayers - 1);
  s.frames(1);
  for (int i = 0; i < kParams; ++i)
    EXPECT_EQ(s.animator.getFloat("p" + std::to_string(i)), 10.0f + static_cast<float>(i)) << i;
  for (int l = 0; l < kLayers; ++l) EXPECT_EQ(s.animator.currentStateName(l), l == kLayers - 1 ? "Move" : "Idle") << l;
}

TEST(ControllerCheck, NamesTheBadEntry) {
  // Returns a fresh, valid controller each time, so each case below holds exactly one fault.
  auto base = [] {
    AnimatorController c;
    c.parameters = {{"run", Type::Bool}};
    c.clips = {clip("idle", 1, true)};
    c.layers = {{"Base", 1, "Idle", {{"Idle", "idle"}}}};
    return c;
  };
  struct Case {
    // The offending name in quotes, as it must appear in the error text.
    const char* fault;
    std::function<void(AnimatorController&)> spoil;
  };
  const Case cases[] = {
      {"\"walk\"", [](AnimatorController& c) { c.layers[0].states[0].clip = "walk"; }},
      {"\"Run\"",
       [](AnimatorController& c) {
         // The condition is valid; only the target is wrong, as no state is called "Run".
         c.layers[0].states[0].transitions = {when("Run", {{Mode::If, "run"}})};
       }},
      {"\"speed\"", [](AnimatorController& c) { c.layers[0].states[0].speedParameter = "speed"; }},
      {"\"run\"", [](AnimatorController& c) { c.layers[0].states[0].speedParameter = "run"; }}, // not a float
      {"\"idle\"", [](AnimatorController& c) { c.clips[0].length = 0; }},
      {"\"run\"",
       [](AnimatorController& c) {
         c.layers[0].anyState = {when("Idle", {{Mode::Greater, "run", 1}})}; // a bool compared as a number
       }},
      {"\"Attack\"", [](AnimatorController& c) { c.layers[0].defaultState = "Attack"; }},
  };
  // An empty string means success. The unspoiled controller has to pass, or the errors below could
  // come from it.
  EXPECT_EQ(base().build(), "");
  for (const auto& k : cases) {
    AnimatorController c = base();
    k.spoil(c);
    const std::string err = c.build();
    EXPECT_NE(err.find(k.fault), std::string::npos) << k.fault << ": " << err;
    // A failed build must also leave the controller marked as not built.
    EXPECT_FALSE(c.built());
  }
}

} // namespace
} // namespace dr::test
