#pragma once
// Controls: the key bindings panel, opened over the options panel. One row per action shows its
// two keys by name; clicking a key waits for the next key press and binds it to that slot (a key
// another slot holds swaps with it, see dr::Bindings), Escape or the gamepad's B cancels the wait.
// RESET DEFAULTS puts the default keys back; BACK, Escape or B closes the panel.
//
// Hooks: awake (becomes `instance`), start (hides the panel), update (the awaited key, the close
// keys), onDestroy. Reads and writes the world input's bindings; their onChange hears each change.
// Operations by name, for the buttons: "ControlsBtnClick" (opens), "ControlsBackClick",
// "ResetBindingsClick" and "Bind<Action><1|2>" ("BindMoveUp1": MoveUp's primary key).
// Called by: the options panel's CONTROLS button; Options asks HoldsEscape.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/WorldLocal.hpp"
#include "platform/input/Bindings.hpp"

#include <array>
#include <optional>
#include <string>

namespace dr {
class SceneObject;
class Text;
} // namespace dr

class Controls : public dr::Component {
public:
  Controls();

  // The panel of the current scene, null when it has none.
  static dr::WorldInstance<Controls> instance;

  // The name a key slot's button and operation carry: "BindMoveUp1", "BindPause2".
  static std::string slotName(dr::Action a, int slot);
  // What a key slot shows: the key's name in capitals, "-" for none, "PRESS A KEY" while waiting.
  static constexpr const char* kWaiting = "PRESS A KEY";
  static constexpr const char* kNoKey = "-";

  dr::Ref<dr::SceneObject> panel; // preset: shown while open
  // preset: each slot's key text, by action then slot
  std::array<std::array<dr::Ref<dr::Text>, dr::Bindings::kSlots>, dr::kActionCount> keyTexts;

  void ControlsBtnClick();
  void ControlsBackClick();
  void ResetBindingsClick();
  // Waits for the next key press to bind it to the slot.
  void BindClick(dr::Action a, int slot);

  bool isOpen() const { return open_; }
  // The slot waiting for a key, if any.
  std::optional<std::pair<dr::Action, int>> waitingSlot() const { return waiting_; }
  // Escape belongs to this panel this frame: it is open, or has just closed.
  bool HoldsEscape() const;
  // The keys belong to this panel this frame: a slot waits for one, or took one this frame. The
  // menu keys then leave the focus alone, so binding Tab or an arrow does not also move it.
  bool HoldsKeys() const;

protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void refresh();
  void close();

  bool open_ = false;
  std::optional<std::pair<dr::Action, int>> waiting_;
  long long waitFrame_ = -1;   // the frame the wait began; its own keys do not count
  long long escapeFrame_ = -1; // the frame Escape last cancelled or closed
  long long boundFrame_ = -1;  // the frame a waiting slot last took its key
};
