#pragma once
// Bindings: which keys play which action of a run, by the key's place on the keyboard (SDL's
// scancode names: "W", "Up", "Space"; on any layout "W" is the key left of "E"). Each action has a
// primary and a secondary key; an empty name is no key. Binding a key that another slot holds
// swaps the two slots, so a key plays one action at most and no action is left without a key.
// The stored form is a map from action name to its key names, primary first.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class Input;

enum class Action { MoveUp, MoveDown, MoveLeft, MoveRight, Special, Pause };
inline constexpr int kActionCount = 6;

class Bindings {
public:
  static constexpr int kSlots = 2; // primary (0) and secondary (1)
  using Stored = std::map<std::string, std::vector<std::string>>;

  Bindings() { reset(); }

  // "MoveUp", "Special", ... as the stored form names them.
  static std::string_view actionName(Action a);
  static std::optional<Action> actionNamed(std::string_view name);

  // The key in a slot, in SDL's spelling ("Left Shift"); empty when the slot has none.
  const std::string& key(Action a, int slot) const { return keys_[index(a)][static_cast<size_t>(slot)]; }
  // The action a key plays, if any (any case).
  std::optional<Action> actionOf(std::string_view key) const;

  // Puts `key` in the slot. A key another slot holds swaps with the slot's old key; when that
  // would leave the other action with no key at all (the slot was empty), nothing changes and the
  // answer is false. An unknown key name also changes nothing.
  bool bind(Action a, int slot, std::string_view key);
  // The defaults: W/S/A/D with the arrow keys beside them, Space, Escape.
  void reset();

  // Whether one of the action's keys is held, went down or went up this frame.
  bool held(const Input& input, Action a) const;
  bool down(const Input& input, Action a) const;

  Stored toMap() const;
  // Takes the stored form: unknown actions and keys are skipped with a log line, missing actions
  // keep their defaults, a key bound twice stays with the first action that names it.
  void fromMap(const Stored& stored);

  // Called after every change (bind, reset, fromMap), to store the new bindings.
  std::function<void(const Bindings&)> onChange;

  bool operator==(const Bindings& o) const { return keys_ == o.keys_; }

private:
  static size_t index(Action a) { return static_cast<size_t>(a); }
  void changed() const;

  std::array<std::array<std::string, kSlots>, kActionCount> keys_;
};

} // namespace dr
