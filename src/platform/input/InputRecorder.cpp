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
  events_.push_back(std::move(e));
}

bool InputRecorder::save(const std::filesystem::path& path, std::string& error) const {
  return InputScript::save(path, events_, error);
}

} // namespace dr
