#include "player/Player.hpp"

#include "enemies/Enemy.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/input/Input.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/GunTable.hpp"
#include "player/IKHandler.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "ui/Special.hpp"

#include <cmath>

namespace {

constexpr float kTurnRate = 12;         // body turn toward the aim, fraction per second
constexpr float kFacingDegrees = 8;     // the gun fires once the body is this close to the aim
constexpr float kMouseDeadZone = 2;     // the pointer's ground point closer than this: stand
constexpr float kMouseRay = 100;        // units the mouse ray reaches
constexpr float kKnobTravel = 90;       // UI units the knob moves at a full drag
constexpr float kTouchDeadZone = 0;     // pixels of drag that stand: none, any drag walks
constexpr float kStickDeadZone = 0.2f;  // stick tilt that stands, 0..1
constexpr float kPointerTakeBack = 6;   // pixels the pointer moves to take steering back from the keys
constexpr float kKnobRate = 12;         // knob easing, fraction per second
constexpr float kWalkDamping = 0.1f;    // seconds the walking blend takes to settle
constexpr float kBombInterval = 5;      // seconds of walking between bombs, before the power
constexpr float kTargetSearch = 999999; // distance that any enemy beats
constexpr int kNoSpecialSkin = 2;       // the skin whose special can never be triggered
constexpr int kSniperGun = 4;           // blinds the enemies while its special runs
constexpr int kFlameGun = 5;            // heals while its special runs, with healVFX shown

float yawDifference(const dr::Quat& a, const dr::Quat& b) {
  // Each yaw in [0, 360); the plain difference, so 359 and 2 are 357 apart.
  return std::abs(dr::quatToEuler(a).y - dr::quatToEuler(b).y);
}

} // namespace

Player::Player()
    : hForward(dr::Animator::stringToHash("forward")), hTurn(dr::Animator::stringToHash("turn")),
      hDeath(dr::Animator::stringToHash("death")) {}

Player::~Player() = default;

void Player::awake() {
  registerOp("ClickSpecial", [this] { ClickSpecial(); }); // the phone's special button
  main = Main::instance;
  const Main* P = main.get();
  if (!P) return;
  if (P->curGun == 1) chargeMlt = kGunRules[0].chargeMlt;
  const dr::Ref<dr::Animator>* guns[] = {nullptr,         &shotgunAnimator, &smgAnimator,
                                         &sniperAnimator, &flameAnimator,   &launcherAnimator};
  if (P->curGun >= 2 && P->curGun <= 6) {
    pistolsAnimator = *guns[P->curGun - 1];
    chargeMlt = gunRules(P->curGun)->chargeMlt;
  }
}

void Player::start() {
  Main* P = main.get();
  cam = dr::Camera::main(world());
  gm = GM::instance;
  GM* run = gm.get();
  if (!P || !run) {
    dr::log::error("Player: no profile or run manager in the level; the character stays still");
    paused = true;
    return;
  }
  const size_t head = static_cast<size_t>(P->curSkin - 1);
  if (head < heads.size())
    if (dr::SceneObject* h = heads[head].get()) h->setActive(true);
  run->ApplySkinAndGunCases(*P); // the skin and gun cases, and the move speed
  if (dr::Animator* gun = pistolsAnimator.get()) gun->setBool("dual", run->dualPistols);
  if (dr::Animator* body = animator.get()) body->setFloat("moveSpeed", run->moveSpeed);
  const size_t g = static_cast<size_t>(P->curGun - 1);
  if (g < P->weapons.size()) range = P->weapons[g].range;
  travel = kBombInterval - static_cast<float>(P->powers.size() > 21 ? P->powers[21] : 0);
}

void Player::update() {
  // A frozen clock (the pause panel) also freezes the hands: no aiming, steering or special.
  if (!alive || paused || world().time().timeScale <= 0) return;
  GM* run = gm.get();
  Main* P = main.get();
  if (!run || !P) return;
  dr::Animator* gun = pistolsAnimator.get();
  if (gun) gun->setBool("special", special);

  chooseTarget();
  if (gun) gun->setBool("fire", curEnemy && canRotAttack);

  // Bombs fall while the character walks and the day still has enemies; standing keeps the rest.
  if (run->canMine && run->enemyLeft > 0 && forwardAmount != 0) {
    travel -= world().time().deltaTime;
    if (travel < 0) {
      world().instantiate(mineGO, transform().position());
      travel = kBombInterval - static_cast<float>(P->powers.size() > 21 ? P->powers[21] : 0);
    }
  }

  const dr::Input& in = world().input();
  const bool rightClick = !P->isMobile && in.right().down;
  if (rightClick || in.bindings().down(in, dr::Action::Special) || in.padButton(dr::PadButton::A).down) ClickSpecial();
  if (directTakesOver())
    MoveDirect();
  else if (P->isMobile)
    MoveMobile();
  else
    MovePC();
}

float Player::steerHalfWidth() const {
  const dr::Camera* camera = cam.get();
  return 0.5f * static_cast<float>(camera ? camera->pixelWidth() : world().input().screenSize().x);
}

bool Player::directTakesOver() {
  const dr::Input& in = world().input();
  const dr::Bindings& keys = in.bindings();
  const bool stick = glm::length(in.padStick()) > kStickDeadZone;
  const bool pushed = stick && !stickOut;
  stickOut = stick;
  if (pushed || keys.down(in, dr::Action::MoveUp) || keys.down(in, dr::Action::MoveDown) ||
      keys.down(in, dr::Action::MoveLeft) || keys.down(in, dr::Action::MoveRight)) {
    if (!direct) needMove = false; // a held steering touch lets go
    direct = true;
    pointerAnchor = in.pointerPosition();
    return true;
  }
  if (!direct) return false;
  // The pointer takes steering back: on the desktop by moving, in phone mode by a new steering
  // touch (MoveMobile sees the press this same frame).
  const Main* P = main.get();
  const bool mobile = P && P->isMobile;
  if (mobile ? in.pointerDown() && in.pointerPosition().x < steerHalfWidth()
             : glm::length(in.pointerPosition() - pointerAnchor) > kPointerTakeBack)
    direct = false;
  return direct;
}

dr::Vec2 Player::directControl() const {
  const dr::Input& in = world().input();
  const dr::Bindings& keys = in.bindings();
  const auto held = [&](dr::Action a) { return keys.held(in, a) ? 1.0f : 0.0f; };
  const dr::Vec2 k{held(dr::Action::MoveRight) - held(dr::Action::MoveLeft),
                   held(dr::Action::MoveUp) - held(dr::Action::MoveDown)};
  return k != dr::Vec2(0, 0) ? k : in.padStick();
}

void Player::walkBy(const Steer& s) {
  dir = s.dir;
  transform().setPosition(walkable(transform().position() + s.velocity * world().time().deltaTime));
  if (!curEnemy && glm::length(dir) > 0) turnBodyToward(transform().position() + dir);
}

void Player::MoveDirect() {
  const float dt = world().time().deltaTime;
  // The keys give a whole unit per axis, past any dead zone; the stick's rests inside its own.
  walkBy(steerRule(directControl(), kStickDeadZone, speed * gm->moveSpeed));
  if (dr::SceneObject* t = curEnemy.get()) {
    lookPos = t->transform().position();
    turnBodyToward(lookPos);
  }
  updateFacing();
  joystickTarget = {0, 0};
  if (dr::RectTransform* knob = joystick.get())
    knob->anchoredPosition =
        knob->anchoredPosition + (joystickTarget - knob->anchoredPosition) * dr::clamp01(dt * kKnobRate);
  walkBlend();
}

void Player::chooseTarget() {
  curEnemy.reset();
  float best = kTargetSearch;
  const GM& run = *gm;
  const float reach = range * run.range;
  const dr::Vec3 at = transform().position();
  for (const dr::Ref<Enemy>& ref : run.enemies) {
    const Enemy* e = ref.get();
    if (!e) continue;
    const float d = glm::length(e->transform().position() - at);
    if (best > d && d < reach) {
      curEnemy = &e->object();
      best = d;
    }
  }
}

void Player::turnBodyToward(const dr::Vec3& aim) {
  dr::SceneObject* pivot = rotTransform.get();
  if (!pivot) return;
  const dr::Vec3 at = transform().position();
  dr::Vec3 flat{aim.x - at.x, 0, aim.z - at.z};
  if (glm::length(flat) > 1e-6f) pivot->transform().setRotation(dr::lookRotation(flat, dr::kUp));
  transform().setRotation(
      dr::slerp(transform().rotation(), pivot->transform().rotation(), world().time().deltaTime * kTurnRate));
}

void Player::updateFacing() {
  const dr::SceneObject* pivot = rotTransform.get();
  canRotAttack =
      curEnemy && pivot && yawDifference(pivot->transform().rotation(), transform().rotation()) < kFacingDegrees;
}

void Player::MoveMobile() {
  const dr::Input& in = world().input();
  const float dt = world().time().deltaTime;
  const float halfWidth = steerHalfWidth();
  const dr::Vec2 pointer = in.pointerPosition();
  if (pointer.x < halfWidth && in.pointerDown()) {
    curHit = {pointer.x, pointer.y, 0};
    needMove = true;
  } else if (in.pointerUp()) {
    needMove = false;
  }

  if (needMove) {
    // The drag from where the touch began, in pixels: past a pixel it is a full push.
    walkBy(steerRule({pointer.x - curHit.x, pointer.y - curHit.y}, kTouchDeadZone, speed * gm->moveSpeed));
    joystickTarget = {dir.x * kKnobTravel, dir.z * kKnobTravel};
  } else {
    dir = zero;
    joystickTarget = {0, 0};
  }

  if (dr::SceneObject* t = curEnemy.get()) {
    lookPos = t->transform().position();
    turnBodyToward(lookPos);
  }
  updateFacing();

  if (dr::RectTransform* knob = joystick.get())
    knob->anchoredPosition =
        knob->anchoredPosition + (joystickTarget - knob->anchoredPosition) * dr::clamp01(dt * kKnobRate);
  walkBlend();
}

void Player::MovePC() {
  dr::World& w = world();
  const dr::Input& in = w.input();
  const float dt = w.time().deltaTime;

  bool grounded = false;
  dr::Vec3 ground = lookPos;
  if (const dr::Camera* camera = cam.get()) {
    dr::RaycastHit hit;
    if (dr::Physics::of(w).raycast(camera->screenPointToRay(in.pointerPosition()), kMouseRay, layerMask, hit)) {
      lookPos = hit.point;
      ground = hit.point;
      grounded = true;
    }
  }

  if (dr::SceneObject* t = curEnemy.get()) lookPos = t->transform().position();
  turnBodyToward(lookPos);
  updateFacing();

  // With no ground under the pointer (it left the window, say) the character stands.
  const dr::Vec3 at = transform().position();
  const dr::Vec3 goal{ground.x, at.y, ground.z};
  dir = grounded ? goal - at : zero;
  if (glm::length(dir) > 1) dir = glm::normalize(dir);
  if (!grounded || glm::length(goal - at) < kMouseDeadZone) {
    dir = zero;
  } else {
    const float step = speed * dt * gm->moveSpeed;
    const dr::Vec3 to = goal - at;
    const float left = glm::length(to);
    nextPos = left <= step ? goal : at + to / left * step;
    transform().setPosition(walkable(nextPos));
  }
  walkBlend();
}

dr::Vec3 Player::walkable(const dr::Vec3& p) const {
  // The character walks where the horde can: never through an obstacle or off the map, where no
  // enemy could follow. A level without a navigation mesh leaves the step as it is.
  const dr::NavWorld* nav = world().system<dr::NavWorld>();
  if (!nav || !nav->hasMesh()) return p;
  const std::optional<dr::Vec3> on = nav->nearestPoint(p);
  return on ? dr::Vec3(on->x, p.y, on->z) : p;
}

void Player::walkBlend() {
  const dr::Vec3 local = glm::inverse(transform().rotation()) * dir;
  forwardAmount = local.z;
  turnAmount = local.x;
  if (dr::Animator* body = animator.get()) {
    const float dt = world().time().deltaTime;
    body->setFloat(hForward, forwardAmount, kWalkDamping, dt);
    body->setFloat(hTurn, turnAmount, kWalkDamping, dt);
  }
}

void Player::Pause() {
  needMove = false;
  paused = true;
  if (dr::Animator* gun = pistolsAnimator.get()) gun->setBool("special", false);
  if (dr::Animator* body = animator.get()) {
    body->setFloat(hForward, 0);
    body->setFloat(hTurn, 0);
  }
}

void Player::Unpause() { paused = false; }

void Player::Death() {
  alive = false;
  if (dr::Animator* body = animator.get()) body->setTrigger(hDeath);
  if (dr::Animator* gun = pistolsAnimator.get()) {
    gun->setBool("fire", false);
    gun->setBool("special", false);
    gun->object().setActive(false);
  }
  if (IKHandler* ik = object().getComponent<IKHandler>()) {
    ik->leftHandWeight = 0;
    ik->rightHandWeight = 0;
  }
}

void Player::RegenSpecial() {
  if (special) return; // kills during a running special charge nothing
  const GM* run = gm.get();
  if (!run) return;
  curSpecial += chargeMlt * run->charge;
  if (curSpecial >= 100) canSpecial = true;
  if (Special* bar = specialSkill.get()) bar->Charge(curSpecial);
}

void Player::ClickSpecial() {
  // A dead or paused character, a charge not yet full and skin 2 (whose special never fires)
  // ignore the request without feedback.
  const Main* P = main.get();
  if (!alive || paused || !canSpecial || !P || P->curSkin == kNoSpecialSkin) return;
  GM* run = gm.get();
  if (P->curGun == kSniperGun && run)
    for (const dr::Ref<Enemy>& ref : run->enemies)
      if (Enemy* e = ref.get()) e->ChangeTarget();
  special = true;
  canSpecial = false;
  // Enemies that emerge while it lasts and the run's Flamethrower healing read it.
  Enemy::playerSpecialActive = true;
  if (P->curGun == kFlameGun)
    if (dr::ParticleSystem* fx = healVFX.get()) {
      fx->object().setActive(true);
      fx->play();
    }
  curSpecial = 0;
  if (Special* bar = specialSkill.get()) bar->Clear();
  if (run) ++run->specialsUsed;
}

void Player::onDestroy() {
  // A level left in the middle of a special must not leave the next run's enemies blinded.
  if (special) Enemy::playerSpecialActive = false;
}

void Player::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(transform().eulerAngles().y);
  h.add(alive);
  h.add(paused);
  h.add(special);
  h.add(curSpecial);
  h.add(travel);
}
