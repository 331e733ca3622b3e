#pragma once
// InputPlayer: plays an input script by frame. Before the world steps frame N (its frameCount is
// N then, counting from 0), play(N, ...) hands over every event of frame N, and any of an
// earlier frame not handed over yet, in the order of the file.
#include "platform/input/InputEvent.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace dr {

class InputPlayer {
public:
  explicit InputPlayer(std::vector<InputEvent> events) : events_(std::move(events)) {}

  void play(long long frame, const std::function<void(const InputEvent&)>& deliver);
  // Events not played yet (those of frames after the run's last).
  size_t remaining() const { return events_.size() - next_; }

private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

} // namespace dr
