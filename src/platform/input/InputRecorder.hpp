#pragma once
// InputRecorder: collects the events of a session by frame and writes them as an input script.
// Mouse moves within one frame keep only the last position before the next other event: the
// game sees the pointer once per frame, so the replay is the same run with a shorter file. A pad
// axis keeps its last value of a frame in the place of its first move, for the same reason.
#include "platform/input/InputEvent.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace dr {

class InputRecorder {
public:
  void add(long long frame, InputEvent event);
  const std::vector<InputEvent>& events() const { return events_; }
  // Writes the script; false with a reason when it cannot.
  bool save(const std::filesystem::path& path, std::string& error) const;

private:
  std::vector<InputEvent> events_;
};

} // namespace dr
