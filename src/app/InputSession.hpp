#pragma once
// InputSession: what a run does with input and state around its frames, the same headless and
// in a window: plays the --input script before each step (a "press" clicks a UI element through
// the feed), records what the feed saw for --record, prints a state-hash line every --hash-every
// frames (and --sample-days' lines), and after the last frame prints --list-ui and writes the
// recording. With --autopilot the autopilot moves the pointer first (a script's events of the
// same frame come after it).
#include "app/Autopilot.hpp"
#include "app/DaySampler.hpp"
#include "app/Options.hpp"

#include "platform/input/InputPlayer.hpp"
#include "platform/input/InputRecorder.hpp"

#include <optional>

namespace dr {
class InputFeed;
class World;
} // namespace dr

namespace app {

class InputSession {
public:
  explicit InputSession(const Options& options) : options_(options) {
    if (options.autopilot) autopilot_.emplace();
    if (options.sampleDays) sampler_.emplace();
  }

  // Reads the input script and makes sure the recording can be written, before the run; false
  // with the reason on stderr (the exit code is 2 then).
  bool prepare();
  // Sends what the feed takes in to the recording (with --record).
  void attach(dr::World& world, dr::InputFeed& feed);
  void beforeStep(dr::World& world, dr::InputFeed& feed);
  void afterStep(dr::World& world);
  // The window gained or lost the focus (the front end, or a script's "focus" line): held keys
  // and buttons go up on a loss, the recording keeps it, and the game hears it (dr::AppFocus).
  void focus(dr::World& world, dr::InputFeed& feed, bool focused);
  // After the last frame: the --list-ui lines, then the recording. False when it cannot be written.
  bool finish(dr::World& world, const dr::InputFeed& feed);

private:
  const Options& options_;
  std::optional<dr::InputPlayer> player_;
  std::optional<dr::InputRecorder> recorder_;
  std::optional<Autopilot> autopilot_;
  std::optional<DaySampler> sampler_;
};

} // namespace app
