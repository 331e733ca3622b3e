#include "ui/FocusKeys.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Bindings.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "run/Upgrade.hpp"
#include "ui/Controls.hpp"
#include "ui/Options.hpp"

#include <optional>

namespace {

struct KeyCommand {
  const char* key; // dr::Input's name
  dr::NavCommand command;
  bool repeats;                     // a held key steps again (pressing is never repeated)
  std::optional<dr::Action> steers; // the keys bound to this steering action give the command too
};

// clang-format off
const std::array<KeyCommand, 7> kTable{{
    {"tab",          dr::NavCommand::Next,    true,  std::nullopt},
    {"up",           dr::NavCommand::Up,      true,  dr::Action::MoveUp},
    {"down",         dr::NavCommand::Down,    true,  dr::Action::MoveDown},
    {"left",         dr::NavCommand::Left,    true,  dr::Action::MoveLeft},
    {"right",        dr::NavCommand::Right,   true,  dr::Action::MoveRight},
    {"return",       dr::NavCommand::Confirm, false, std::nullopt},
    {"keypad enter", dr::NavCommand::Confirm, false, std::nullopt},
}};
// clang-format on

// The command's key, or one of the keys that steer that way, went down / is held.
bool down(const dr::Input& in, const KeyCommand& k) {
  return in.keyDown(k.key) || (k.steers && in.bindings().down(in, *k.steers));
}
bool held(const dr::Input& in, const KeyCommand& k) {
  return in.keyHeld(k.key) || (k.steers && in.bindings().held(in, *k.steers));
}

} // namespace

bool FocusKeys::MenuUp(dr::World& world) {
  const GM* gm = GM::instance.get();
  if (!gm || &gm->world() != &world) return true;
  if (const Options* o = Options::instance.get(); o && o->isOpen()) return true;
  if (const EndWnd* end = gm->endWnd.get(); end && end->object().activeInHierarchy()) return true;
  for (const dr::Ref<Upgrade>& card : gm->upgrades)
    if (const Upgrade* u = card.get(); u && u->isActive()) return true; // up and taking clicks
  return false;
}

void FocusKeys::update() {
  static_assert(kTable.size() == kKeys);
  // A copy of the profile object that is on its way out does not read the keys a second time.
  if (object().pendingRemoval()) return;
  const dr::Input& in = world().input();
  const float dt = world().time().unscaledDeltaTime;
  // A key slot waiting for its key takes every key (and the pad's commands) for itself.
  const Controls* controls = Controls::instance.get();
  const bool up = MenuUp(world()) && !(controls && controls->HoldsKeys());
  const bool shift = in.keyHeld("left shift") || in.keyHeld("right shift");
  for (size_t i = 0; i < kKeys; ++i) {
    const KeyCommand& k = kTable[i];
    bool step = false;
    if (down(in, k)) {
      held_[i] = {0, kRepeatDelay};
      step = true;
    } else if (k.repeats && held(in, k)) {
      Held& h = held_[i];
      h.seconds += dt;
      if (h.seconds >= h.nextRepeat) {
        h.nextRepeat += kRepeatInterval;
        step = true;
      }
    }
    if (!step || !up) continue;
    dr::NavCommand c = k.command;
    if (c == dr::NavCommand::Next && shift) c = dr::NavCommand::Previous;
    world().systemOrAdd<dr::UiSystem>().navigate(c);
  }
  // The gamepad's D-pad, stick flicks, A and shoulder buttons move and press the same focus; its
  // B goes back through the screens' own back path, as Escape does.
  if (!up) return;
  for (const dr::NavCommand c : in.padNav())
    if (c != dr::NavCommand::Back) world().systemOrAdd<dr::UiSystem>().navigate(c);
}
