/*
 * Walks a forward-only cursor over the events, delivering each at most once.
 */
#include "platform/input/InputPlayer.hpp"

namespace dr {

void InputPlayer::play(long long frame, const std::function<void(const InputEvent&)>& deliver) {
  while (next_ < events_.size() && events_[next_].frame <= frame) deliver(events_[next_++]);
}

} // namespace dr
