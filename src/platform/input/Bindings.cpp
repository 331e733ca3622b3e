/*
 * Maps keys to actions through a table of slots that starts from the default rows below. Lookups
 * compare normalised key names, while the slots keep the canonical spelling for display and
 * storage. Rebinding and loading both work to keep a key in one slot only, which lets a search
 * stop at its first match. Changes end in changed(), which tells the listener once the new table
 * is in place.
 */
#include "platform/input/Bindings.hpp"

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"

namespace dr {
namespace {

struct ActionRow {
  Action action;
  const char* name;
  const char* primary;
  const char* secondary;
};
// clang-format off
constexpr std::array<ActionRow, kActionCount> kActions{{
    {Action::MoveUp,    "MoveUp",    "W",      "Up"},
    {Action::MoveDown,  "MoveDown",  "S",      "Down"},
    {Action::MoveLeft,  "MoveLeft",  "A",      "Left"},
    {Action::MoveRight, "MoveRight", "D",      "Right"},
    {Action::Special,   "Special",   "Space",  ""},
    {Action::Pause,     "Pause",     "Escape", ""},
}};
// clang-format on

} // namespace

// Indexes the table by enum value, so the rows must stay in the order of Action.
std::string_view Bindings::actionName(Action a) { return kActions[index(a)].name; }

std::optional<Action> Bindings::actionNamed(std::string_view name) {
  for (const ActionRow& r : kActions)
    if (name == r.name) return r.action;
  return std::nullopt;
}

void Bindings::reset() {
  for (const ActionRow& r : kActions) keys_[index(r.action)] = {r.primary, r.secondary};
  // During construction onChange is still empty, so the first reset notifies nobody.
  changed();
}

std::optional<Action> Bindings::actionOf(std::string_view key) const {
  const std::string k = Input::normalizeKey(key);
  if (k.empty()) return std::nullopt;
  for (size_t a = 0; a < keys_.size(); ++a)
    for (const std::string& held : keys_[a])
      if (!held.empty() && Input::normalizeKey(held) == k) return static_cast<Action>(a);
  return std::nullopt;
}

bool Bindings::bind(Action a, int slot, std::string_view key) {
  if (slot < 0 || slot >= kSlots || !KeyNames::isKey(key)) return false;
  const std::string name = KeyNames::canonical(key);
  std::string& mine = keys_[index(a)][static_cast<size_t>(slot)];
  const std::string k = Input::normalizeKey(name);
  // Looks through the action's own other slot too, so binding its secondary key as primary just
  // swaps the pair.
  for (auto& slots : keys_)
    for (size_t s = 0; s < slots.size(); ++s) {
      std::string& other = slots[s];
      if (&other == &mine || other.empty() || Input::normalizeKey(other) != k) continue;
      // The other slot takes this slot's old key; an action left with no key refuses the swap.
      const bool lastKey = slots[1 - s].empty();
      // Binding Escape to Special's empty second slot is refused, since Pause would lose its only
      // key. Binding W there works, as MoveUp still has Up. Moving a lone key between slots of the
      // same action is also fine.
      if (mine.empty() && lastKey && &slots != &keys_[index(a)]) return false;
      other = mine;
      mine = name;
      changed();
      return true;
    }
  // The key is already in this slot: a success, but with no change to report.
  if (Input::normalizeKey(mine) == k) return true;
  mine = name;
  changed();
  return true;
}

bool Bindings::held(const Input& input, Action a) const {
  for (const std::string& k : keys_[index(a)])
    if (!k.empty() && input.keyHeld(k)) return true;
  return false;
}

bool Bindings::down(const Input& input, Action a) const {
  for (const std::string& k : keys_[index(a)])
    if (!k.empty() && input.keyDown(k)) return true;
  return false;
}

Bindings::Stored Bindings::toMap() const {
  Stored out;
  for (const ActionRow& r : kActions) {
    // Creates the entry even when no key follows, so every action is named in the result. Empty
    // slots are dropped, so a lone secondary key is stored first.
    std::vector<std::string>& keys = out[r.name];
    for (const std::string& k : keys_[index(r.action)])
      if (!k.empty()) keys.push_back(k);
  }
  return out;
}

void Bindings::fromMap(const Stored& stored) {
  // Working on a copy without a listener keeps half-loaded bindings out of sight and leads to a
  // single notification at the end.
  Bindings taken; // starts at the defaults; the stored actions replace their rows
  std::array<bool, kActionCount> named{};
  for (const auto& [name, keys] : stored) {
    const std::optional<Action> a = actionNamed(name);
    if (!a) {
      log::warn("key bindings: unknown action \"{}\" skipped", name);
      continue;
    }
    named[index(*a)] = true;
    // All named rows are emptied before any key is placed, so their old defaults cannot block a
    // stored key.
    taken.keys_[index(*a)] = {"", ""};
  }
  // The stored actions' keys, in the table's order; a key already taken stays where it is.
  for (const ActionRow& r : kActions) {
    const auto it = stored.find(r.name);
    if (it == stored.end()) continue;
    // Advances only when a key is accepted, so skipped names leave no gap.
    int slot = 0;
    for (const std::string& key : it->second) {
      if (slot >= kSlots) {
        log::warn("key bindings: \"{}\" has more than {} keys; \"{}\" skipped", r.name, kSlots, key);
        continue;
      }
      if (!KeyNames::isKey(key)) {
        log::warn("key bindings: unknown key \"{}\" for \"{}\" skipped", key, r.name);
        continue;
      }
      if (const auto owner = taken.actionOf(key)) {
        auto& theirs = taken.keys_[index(*owner)];
        const bool onlyKey = theirs[0].empty() || theirs[1].empty();
        // If only Special is stored, with Up, MoveUp gives up Up and keeps W. With Escape instead,
        // Pause would be left with nothing, so the key is skipped and Special gets Space back
        // below.
        if (named[index(*owner)] || *owner == r.action || onlyKey) {
          log::warn("key bindings: \"{}\" already plays \"{}\"; skipped for \"{}\"", key, actionName(*owner), r.name);
          continue;
        }
        // A default key of an action the store did not name gives way to the stored one.
        for (std::string& k : theirs)
          if (Input::normalizeKey(k) == Input::normalizeKey(key)) k.clear();
      }
      taken.keys_[index(r.action)][static_cast<size_t>(slot++)] = KeyNames::canonical(key);
    }
  }
  // An action the store left with no key at all takes back its defaults that are free.
  for (const ActionRow& r : kActions) {
    auto& slots = taken.keys_[index(r.action)];
    if (!slots[0].empty() || !slots[1].empty()) continue;
    log::warn("key bindings: \"{}\" has no key; its defaults are used", r.name);
    int slot = 0;
    for (const char* k : {r.primary, r.secondary})
      if (*k && !taken.actionOf(k)) slots[static_cast<size_t>(slot++)] = k;
  }
  // The secondary slot moves up when the primary is empty.
  for (auto& slots : taken.keys_)
    if (slots[0].empty()) std::swap(slots[0], slots[1]);
  // Copies only the keys, so this object's own onChange stays in place.
  keys_ = taken.keys_;
  changed();
}

void Bindings::changed() const {
  if (onChange) onChange(*this);
}

} // namespace dr
