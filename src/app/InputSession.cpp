/*
 * Surrounds a run's frames with input and reporting, in a fixed order: prepare and attach once,
 * beforeStep and afterStep around each world step, finish at the end. prepare fills the player and
 * the recorder, and the later methods do their part only if these exist. Script events go through
 * the same feed that the recorder listens to.
 */
#include "app/InputSession.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Report.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/ui/Pressables.hpp"

#include <fstream>
#include <iostream>

namespace app {

bool InputSession::prepare() {
  if (!options_.input.empty()) {
    dr::InputScriptError error;
    auto events = dr::InputScript::load(options_.input, error);
    if (!events) {
      if (error.line > 0)
        std::cerr << "deadrise: " << options_.input << ", line " << error.line << ": " << error.message << "\n";
      else
        std::cerr << "deadrise: " << error.message << "\n";
      return false;
    }
    player_.emplace(std::move(*events));
  }
  // The script is read first, so a bad one returns before this creates any file. Append mode tries
  // the path without emptying a file that is already there.
  if (!options_.record.empty()) {
    // Found out now rather than after a long session.
    if (!std::ofstream(options_.record, std::ios::app)) {
      std::cerr << "deadrise: cannot write the recording " << options_.record << "\n";
      return false;
    }
    recorder_.emplace();
  }
  return true;
}

void InputSession::attach(dr::World& world, dr::InputFeed& feed) {
  // Needs prepare to have run, as recorder_ is empty before it. The lambda holds this and world by
  // reference, so both must outlive the hook. The frame is read as each event arrives.
  if (recorder_) feed.onEvent = [this, &world](const dr::InputEvent& e) { recorder_->add(world.time().frameCount, e); };
}

void InputSession::beforeStep(dr::World& world, dr::InputFeed& feed) {
  if (autopilot_) autopilot_->drive(world, feed);
  if (!player_) return;
  // Press and focus events need more than the feed: a press has to find its UI element in the
  // world, and a focus change must also reach AppFocus. A focus event without a "down" value
  // counts as regained.
  player_->play(world.time().frameCount, [&](const dr::InputEvent& e) {
    if (e.kind == dr::InputEventKind::Press)
      dr::Pressables::press(world, feed, e.name);
    else if (e.kind == dr::InputEventKind::Focus)
      focus(world, feed, e.down.value_or(true));
    else
      feed.apply(e, world.input());
  });
}

void InputSession::focus(dr::World& world, dr::InputFeed& feed, bool focused) {
  dr::InputEvent e;
  e.kind = dr::InputEventKind::Focus;
  e.down = focused;
  feed.apply(e, world.input());
  dr::AppFocus::of(world).set(focused);
}

void InputSession::afterStep(dr::World& world) {
  if (sampler_) sampler_->afterStep(world);
  const int n = options_.hashEvery;
  // Testing n first keeps the modulo from dividing by zero. With n = 60, frame 120 prints a line
  // and frame 121 does not.
  if (n <= 0 || world.time().frameCount % n != 0) return;
  dr::Report line;
  line.set("frame", world.time().frameCount);
  line.set("stateHash", dr::stateHashText(dr::stateHash(world)));
  // Flushed: a tool watching the run sees how far it got while it goes.
  std::cout << line.jsonLine() << std::endl;
}

bool InputSession::finish(dr::World& world, const dr::InputFeed& feed) {
  if (sampler_) sampler_->finish(world);
  if (player_ && player_->remaining() > 0)
    dr::log::warn("{} input events of {} come after the last frame and were not played", player_->remaining(),
                  options_.input);
  if (options_.listUi) {
    for (const dr::Pressable& p : dr::Pressables::list(world, feed.screen)) {
      dr::Report line;
      line.set("name", p.name);
      line.set("text", p.text);
      line.set("rect", std::vector<long long>(p.rect.begin(), p.rect.end()));
      line.set("enabled", p.enabled);
      std::cout << line.jsonLine() << "\n";
    }
  }
  std::cout.flush();
  if (!recorder_) return true;
  std::string error;
  if (!recorder_->save(options_.record, error)) {
    std::cerr << "deadrise: " << error << "\n";
    return false;
  }
  // What a replay needs to be the same run.
  std::cerr << "deadrise: recorded " << recorder_->events().size() << " input events in " << options_.record
            << "; replay with: --input " << options_.record << " --seed " << world.random().seed();
  // The seed printed above comes from the world, not the options, so it is known even when none
  // was given.
  if (!options_.scene.empty()) std::cerr << " --scene " << options_.scene;
  if (options_.mobile) std::cerr << " --mobile";
  std::cerr << " --width " << feed.screen.window.x << " --height " << feed.screen.window.y << "\n";
  return true;
}

} // namespace app
