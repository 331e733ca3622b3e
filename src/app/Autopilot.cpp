#include "app/Autopilot.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/ui/Pressables.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "projectiles/Chest.hpp"
#include "projectiles/Pickup.hpp"
#include "run/GM.hpp"
#include "run/Upgrade.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace app {
namespace {

// The policy's distances, units.
constexpr float kPanic = 4.5f;       // an enemy this close: get away first
constexpr float kPanicShare = 0.45f; // ... or closer than this share of the gun's reach, when that is less
constexpr float kWary = 7.0f;        // enemies this close push the character away
constexpr float kWaryShare = 0.7f;   // ... or this share of the gun's reach, when that is less
constexpr float kSafeForLoot = 6;    // drops are picked up only with no enemy this close
constexpr float kLootSight = 14;     // drops this far are still worth the walk
constexpr float kStep = 6;           // the pointer's ground point lies this far ahead (past the 2-unit dead zone)
constexpr float kEdge = 3;           // stay this far inside the ground's edge
constexpr float kReachShare = 0.75f; // close in until the nearest enemy is this share of the gun's reach
constexpr int kTurnCooldown = 120;   // frames between changes of the way round
// Phone mode's thumb: where it rests (shares of the screen from the bottom-left), how far it
// pushes (pixels; the joystick walks at full speed past one), and how near the goal it lets go.
constexpr glm::vec2 kThumbAnchor{0.2f, 0.3f};
constexpr float kThumbReach = 40;
constexpr float kStandDistance = 0.25f;

// The upgrade cards' order of preference, best first; an id not listed (the fallback) comes after.
constexpr std::array<int32_t, 25> kCardPreference = {5,  6, 3,  4,  1,  19, 7,  9,  20, 16, 13, 2, 12,
                                                     11, 8, 14, 15, 23, 10, 18, 21, 17, 24, 22, 25};
constexpr int kCardHoverFrames = 20; // the pointer rests on the chosen card this long before the click
constexpr int kHeadingFrames = 60;   // the random walk redraws its heading this often (frames)

int cardRank(int32_t id) {
  const auto* it = std::find(kCardPreference.begin(), kCardPreference.end(), id);
  return static_cast<int>(it - kCardPreference.begin());
}

dr::Vec3 flat(dr::Vec3 v) { return {v.x, 0, v.z}; }

dr::Vec3 unit(dr::Vec3 v) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : dr::Vec3(0, 0, 0);
}

} // namespace

dr::Vec3 Autopilot::wanderGoal(const dr::Vec3& at) {
  if (headingFrames_ <= 0) {
    heading_ = random_.range(0, 6.2831853f);
    headingFrames_ = kHeadingFrames;
  }
  --headingFrames_;
  return at + dr::Vec3(std::cos(heading_), 0, std::sin(heading_)) * kStep;
}

dr::Vec3 Autopilot::chooseGoal(dr::World& world, const dr::Vec3& at) {
  // The reward chest opens when the character stands by it; every policy walks onto it.
  if (settings_.moves != Moves::Kite) {
    for (auto& o : world.objects())
      if (const Chest* chest = o->getComponent<Chest>(); chest && !o->pendingRemoval() && o->activeInHierarchy())
        return chest->transform().position();
    return settings_.moves == Moves::Still ? at : wanderGoal(at);
  }

  const GM* gm = GM::instance.get();
  const Player* player = gm ? gm->player.get() : nullptr;
  // A short gun (the flamethrower) lets enemies come closer before the character backs off.
  const float reach = player && gm ? player->range * gm->range : 9.0f;
  const float panic = std::min(kPanic, kPanicShare * reach);
  const float wary = std::min(kWary, kWaryShare * reach);

  // The enemies a player sees: those out of the ground and moving.
  dr::Vec3 push{0, 0, 0};
  float nearest = std::numeric_limits<float>::infinity();
  dr::Vec3 nearestAt = at;
  if (gm)
    for (const dr::Ref<Enemy>& ref : gm->enemies) {
      const Enemy* e = ref.get();
      if (!e || !e->isAlive) continue;
      const dr::Vec3 d = flat(at - e->transform().position());
      const float dist = glm::length(d);
      if (dist < nearest) {
        nearest = dist;
        nearestAt = e->transform().position();
      }
      if (dist < wary) push += unit(d) / std::max(dist * dist, 0.25f);
    }

  if (nearest < panic || glm::length(push) > 1.0f / (wary * wary)) {
    // Away from the pack, turned a little round it, so that the character circles the horde
    // instead of backing into a corner.
    const dr::Vec3 away = unit(push);
    const dr::Vec3 round{-away.z * side_, 0, away.x * side_};
    return at + unit(away + 0.6f * round) * kStep;
  }

  // The reward chest opens when the character stands by it.
  for (auto& o : world.objects())
    if (const Chest* chest = o->getComponent<Chest>(); chest && !o->pendingRemoval() && o->activeInHierarchy())
      return chest->transform().position();

  return huntGoal(world, at, nearest, nearestAt, reach);
}

dr::Vec3 Autopilot::huntGoal(dr::World& world, const dr::Vec3& at, float nearest, const dr::Vec3& nearestAt,
                             float reach) const {
  // Drops, when it is calm enough to fetch them.
  if (nearest > kSafeForLoot) {
    float best = kLootSight;
    std::optional<dr::Vec3> loot;
    for (auto& o : world.objects()) {
      const Pickup* p = o->getComponent<Pickup>();
      if (!p || !p->idle() || o->pendingRemoval()) continue;
      const float d = glm::length(flat(o->transform().position() - at));
      if (d < best) {
        best = d;
        loot = o->transform().position();
      }
    }
    if (loot) return *loot;
  }

  // Into the gun's reach, then stand while it fires.
  if (std::isfinite(nearest) && nearest > kReachShare * reach) return nearestAt;
  return at; // the pointer on the character: it stands
}

bool Autopilot::wantsSpecial() const {
  const GM* gm = GM::instance.get();
  const Player* player = gm ? gm->player.get() : nullptr;
  const Main* P = Main::instance.get();
  // Skin 2's special never fires, so its full bar is left alone.
  if (!player || !P || P->curSkin == 2 || !player->alive || player->isPaused()) return false;
  return player->specialCharged() && !player->special && !gm->enemies.empty();
}

bool Autopilot::useSpecial(dr::World& world, dr::InputFeed& feed) const {
  const Main* P = Main::instance.get();
  if (!P || !wantsSpecial()) return false;
  if (!P->isMobile) {
    feed.button(world.input(), dr::MouseButton::Right, true);
    feed.button(world.input(), dr::MouseButton::Right, false);
    return true;
  }
  // The button takes presses from the frame after the bar filled; until then it waits.
  const std::optional<dr::Pressable> button = dr::Pressables::find(world, feed.screen, "SpecialButton");
  return button && button->enabled && dr::Pressables::press(world, feed, "SpecialButton");
}

bool Autopilot::pickCard(dr::World& world, dr::InputFeed& feed) {
  const GM* gm = GM::instance.get();
  if (!gm || gm->upgrades.empty()) return false;
  // Only when every card is up: a person reads all three before choosing.
  std::vector<const Upgrade*> cards;
  bool allUp = true;
  for (const dr::Ref<Upgrade>& ref : gm->upgrades) {
    const Upgrade* card = ref.get();
    if (!card || !card->isActive() || !card->buttonGO) {
      allUp = false;
      continue;
    }
    cards.push_back(card);
  }
  if (!allUp || cards.empty()) {
    cardHover_ = 0;
    chosen_ = -1;
    return false;
  }
  // Chosen once per choice, so that a random pick is one draw, not one a frame.
  if (chosen_ < 0 || chosen_ >= static_cast<int>(cards.size())) chosen_ = chooseCard(cards);
  const std::string& button = cards[static_cast<size_t>(chosen_)]->buttonGO->name;
  if (cardHover_ < kCardHoverFrames) {
    if (const auto p = dr::Pressables::find(world, feed.screen, button)) feed.pointer(world.input(), p->centre);
    ++cardHover_;
    return true;
  }
  cardHover_ = 0;
  chosen_ = -1;
  dr::Pressables::press(world, feed, button);
  return true;
}

int Autopilot::chooseCard(const std::vector<const Upgrade*>& cards) {
  switch (settings_.cards) {
  case Cards::First:
    return 0;
  case Cards::Random:
    return random_.index(static_cast<int>(cards.size()));
  case Cards::Prefer:
    break;
  }
  int best = 0;
  for (size_t i = 1; i < cards.size(); ++i)
    if (cardRank(cards[i]->type) < cardRank(cards[static_cast<size_t>(best)]->type)) best = static_cast<int>(i);
  return best;
}

void Autopilot::drive(dr::World& world, dr::InputFeed& feed) {
  if (turnCooldown_ > 0) --turnCooldown_;
  const bool mobile = Main::instance && Main::instance->isMobile;
  // Phone mode: the thumb comes off the joystick before a tap on a card or the special button,
  // and the tap waits for the next frame, so the tap is a touch of its own.
  if (mobile && fingerDown_) {
    const GM* gm = GM::instance.get();
    const Player* player = gm ? gm->player.get() : nullptr;
    if (wantsSpecial() || (player && player->isPaused()) || !(player && player->alive)) {
      feed.button(world.input(), dr::MouseButton::Left, false);
      fingerDown_ = false;
      return;
    }
  }
  if (pickCard(world, feed)) return;
  // A tap on phone mode's button must be the frame's only touch: moving the finger on to a
  // steering point in the same frame would start the joystick too.
  if (useSpecial(world, feed) && Main::instance && Main::instance->isMobile) return;
  const dr::SceneObject* body = world.findWithTag("Player");
  const dr::Camera* camera = dr::Camera::main(world);
  if (!body || !camera) return;
  const dr::Vec3 at = body->transform().position();
  dr::Vec3 goal = chooseGoal(world, at);

  // Stay on the ground: a goal past the edge is pulled back inside.
  if (const dr::SceneObject* ground = world.find("Ground")) {
    const dr::Vec3 c = ground->transform().position();
    const dr::Vec3 half = ground->transform().localScale * 5.0f; // the ground plane is 10 x 10 at scale 1
    const float hx = std::max(half.x - kEdge, 1.0f), hz = std::max(half.z - kEdge, 1.0f);
    const bool outside = std::abs(goal.x - c.x) > hx || std::abs(goal.z - c.z) > hz;
    goal.x = std::clamp(goal.x, c.x - hx, c.x + hx);
    goal.z = std::clamp(goal.z, c.z - hz, c.z + hz);
    if (outside && turnCooldown_ <= 0) { // cornered: circle the other way from now on
      side_ = -side_;
      turnCooldown_ = kTurnCooldown;
    }
  }
  goal.y = 0;
  goal_ = goal;

  if (mobile) {
    steerByTouch(world, feed, at, goal);
    return;
  }
  const dr::Vec3 screen = camera->worldToScreenPoint(goal);
  if (screen.z <= 0) return; // behind the camera: leave the pointer where it is
  feed.pointer(world.input(), glm::dvec2(feed.screen.toWindow({screen.x, screen.y})));
}

void Autopilot::steerByTouch(dr::World& world, dr::InputFeed& feed, const dr::Vec3& at, const dr::Vec3& goal) {
  // The joystick reads the thumb's offset from where it came down, in drawable pixels with y up,
  // as the walking direction on the ground (x right, z up the screen).
  const glm::vec2 drawable(feed.screen.drawable);
  const glm::vec2 anchor{drawable.x * kThumbAnchor.x, drawable.y * kThumbAnchor.y};
  if (!fingerDown_) {
    feed.pointer(world.input(), glm::dvec2(feed.screen.toWindow(anchor)));
    feed.button(world.input(), dr::MouseButton::Left, true);
    fingerDown_ = true;
    return;
  }
  glm::vec2 push{goal.x - at.x, goal.z - at.z};
  const float away = glm::length(push);
  push = away > kStandDistance ? push / away * kThumbReach : glm::vec2(0, 0);
  feed.pointer(world.input(), glm::dvec2(feed.screen.toWindow(anchor + push)));
}

} // namespace app
