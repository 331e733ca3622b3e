#pragma once
// Autopilot: a simple player for headless runs, tools and demos. Each frame it looks at what a
// player sees on screen (the character, the registered enemies, the drops and the reward chest)
// and moves the mouse pointer to a ground point, as a person steering with the mouse would; the
// game gets nothing but that pointer. It is a tool, not part of the game's rules.
//
// Policy "kite": walk away from enemies that come close, sideways along the pack rather than
// straight back; walk onto the reward chest when it is there; pick up drops when no enemy is near;
// otherwise close in until the nearest enemy is in the gun's reach, and stand there while it fires.
// Special: as soon as it is charged and an enemy is on the field, it triggers it as a player
// would: the right mouse button on the desktop, the special button in phone mode.
//
// Upgrade cards: once all three are up and take the pointer, it picks the card whose upgrade comes
// first in a fixed order of preference (damage and fire rate first, then critical hits, extra
// bullets, hit points and armour ...; the fallback card and the one-hit-point upgrade last, the
// first card on a tie), rests the pointer on it for a moment, then clicks it.
//
// Other policies, for the balance simulator (Settings): moving "still" stands wherever it is while
// enemies are on the field and "random" walks a seeded random heading that changes about once a
// second; both still walk onto the reward chest, without which the next day never comes. Cards
// "first" takes the leftmost card, "random" a seeded random one. Their randomness comes from the
// settings' seed alone, so a run stays reproducible.
#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace dr {
class InputFeed;
class World;
} // namespace dr

class Upgrade;

namespace app {

class Autopilot {
public:
  enum class Moves { Kite, Still, Random };
  enum class Cards { Prefer, First, Random };
  struct Settings {
    Moves moves = Moves::Kite;
    Cards cards = Cards::Prefer;
    uint64_t seed = 1; // the random policies' own generator
  };

  Autopilot() : Autopilot(Settings{}) {}
  explicit Autopilot(const Settings& settings) : settings_(settings), random_(settings.seed) {}

  // Moves the pointer for this frame (call before the world steps).
  void drive(dr::World& world, dr::InputFeed& feed);

  // Where it steered last, for tests.
  std::optional<dr::Vec3> lastGoal() const { return goal_; }

private:
  dr::Vec3 chooseGoal(dr::World& world, const dr::Vec3& at);
  // The kite policy's goal when no chest is up and no enemy close (drops, then the gun's reach).
  dr::Vec3 huntGoal(dr::World& world, const dr::Vec3& at, float nearest, const dr::Vec3& nearestAt, float reach) const;
  // The random walk's goal: ahead along a heading redrawn every kHeadingFrames frames.
  dr::Vec3 wanderGoal(const dr::Vec3& at);
  // The place of the card this policy takes among the cards up (not empty).
  int chooseCard(const std::vector<const Upgrade*>& cards);
  // A charged special it would trigger now (an enemy on the field, not skin 2).
  bool wantsSpecial() const;
  // Triggers a charged special through the feed; true when it pressed something this frame.
  bool useSpecial(dr::World& world, dr::InputFeed& feed) const;
  // Phone mode: steers like a thumb on the joystick, held at an anchor in the left half and
  // pushed toward the goal.
  void steerByTouch(dr::World& world, dr::InputFeed& feed, const dr::Vec3& at, const dr::Vec3& goal);
  // While upgrade cards are up: hovers, then clicks the preferred one. True while it is busy.
  bool pickCard(dr::World& world, dr::InputFeed& feed);

  Settings settings_;
  dr::Random random_;
  std::optional<dr::Vec3> goal_;
  float heading_ = 0;       // random walk: radians on the ground
  int headingFrames_ = 0;   // random walk: frames before the heading is redrawn
  int chosen_ = -1;         // the card picked for the current choice (its place), -1 before
  float side_ = 1;          // which way round the pack it circles, +1 or -1
  int turnCooldown_ = 0;    // frames before a corner may turn the circling again
  int cardHover_ = 0;       // frames the pointer has rested on the chosen card
  bool fingerDown_ = false; // phone mode: the steering thumb is on the screen
};

} // namespace app
