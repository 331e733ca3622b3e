#include "platform/input/InputRecorder.hpp"

#include "platform/input/InputScript.hpp"

namespace dr {

void InputRecorder::add(long long frame, InputEvent e) {
  e.frame = frame;
  if (e.kind == InputEventKind::Pointer && !events_.empty()) {
    InputEvent& last = events_.back();
    if (last.kind == InputEventKind::Pointer && last.frame == frame) {
      last.at = e.at;
      return;
    }
  }
  // A stick sends many moves a frame: the frame keeps the last value of each axis.
  if (e.kind == InputEventKind::PadAxis)
    for (auto it = events_.rbegin(); it != events_.rend() && it->frame == frame; ++it) {
      if (it->pad != e.pad) continue;
      if (it->kind == InputEventKind::Pad) break; // plugged in or out since: keep both
      if (it->kind == InputEventKind::PadAxis && it->name == e.name) {
        it->value = e.value;
        return;
      }
    }
  events_.push_back(std::move(e));
}

bool InputRecorder::save(const std::filesystem::path& path, std::string& error) const {
  return InputScript::save(path, events_, error);
}

} // namespace dr
