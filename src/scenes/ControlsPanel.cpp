/*
 * Lays out the key-binding window from a table of actions and wires it to a Controls component.
 * Each table row becomes a caption and one button per key slot; a button's click is bound by name
 * to an operation of Controls, and its label is handed over through keyTexts so the component can
 * rewrite it. The layout constants are offsets from the window's centre.
 */
#include "scenes/ControlsPanel.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/Controls.hpp"

#include <array>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

constexpr Vec2 kPanel{1100, 900};
constexpr float kHeaderHeight = 150;
constexpr float kHeaderY = kPanel.y / 2 - kHeaderHeight / 2;
// Gives -490. Captions are 420 wide from here, ending at -70, just short of the first key button's
// left edge at -65.
constexpr float kLeftEdge = -kPanel.x / 2 + 60; // where the row captions start

// The action rows, top to bottom, and the two key columns.
// clang-format off
struct Row { Action action; const char* caption; };
// The order here sets only the order on screen. The array's length is kActionCount, so a new
// action needs its row here too, or the last entry is left without a caption.
constexpr std::array<Row, kActionCount> kRows{{
    {Action::MoveUp,    "MOVE UP"},
    {Action::MoveDown,  "MOVE DOWN"},
    {Action::MoveLeft,  "MOVE LEFT"},
    {Action::MoveRight, "MOVE RIGHT"},
    {Action::Special,   "SPECIAL"},
    {Action::Pause,     "PAUSE"},
}};
// clang-format on
constexpr float kFirstRow = 235, kRowGap = 88;
// Centres of the key columns, one per slot. At 250 wide the buttons cover -65 to 185 and 215 to
// 465.
constexpr std::array<float, Bindings::kSlots> kKeyX{60, 340};
constexpr Vec2 kKeySize{250, 76};

constexpr float kPadLineRow = -290; // the gamepad's buttons, in words
constexpr float kBottomRow = -370;
constexpr Vec2 kBottomSize{400, 90};
// Measured between the two buttons' centres, at -220 and 220, which leaves 40 units between their
// edges.
constexpr float kBottomGap = 440;

float rowY(size_t i) { return kFirstRow - kRowGap * static_cast<float>(i); }

} // namespace

Controls& buildControlsPanel(World& w, SceneObject& parent) {
  SceneObject& root = kit::element(w, parent, "Controls", kit::fill());
  auto& controls = root.addComponent<Controls>();
  SceneObject& shown = kit::element(w, root, "ControlsShown", kit::fill());
  // The component sits on the outer element and `panel` is the inner one, so the visible part can
  // be switched off without touching the component's own object.
  controls.panel = &shown;

  // The backdrop dims the options panel below and keeps the pointer off it.
  kit::panel(w, shown, "ControlsBack", kit::fill(), Look::Backdrop);
  Image& face = kit::panel(w, shown, "ControlsWindow", {.size = kPanel}, Look::Window);
  face.color.a = 1; // solid: the options panel below must not show through the texts
  SceneObject& window = face.object();
  kit::panel(w, window, "ControlsHeader", {.pos = {0, kHeaderY}, .size = {kPanel.x, kHeaderHeight}},
             Look::WindowHeader);
  kit::label(w, window, "Title", {.pos = {0, kHeaderY}, .size = {600, 90}}, Look::Title, "CONTROLS");

  for (size_t i = 0; i < kRows.size(); ++i) {
    const Row& row = kRows[i];
    const float y = rowY(i);
    kit::label(w, window, std::string(Bindings::actionName(row.action)) + "Caption",
               {.pos = {kLeftEdge, y}, .size = {420, 70}, .pivot = {0, 0.5f}}, Look::Heading, row.caption,
               TextAnchor::MiddleLeft);
    for (int slot = 0; slot < Bindings::kSlots; ++slot) {
      // One string serves as both the button's object name and the operation it calls, so it must
      // come from slotName, never be spelled out here.
      const std::string name = Controls::slotName(row.action, slot);
      kit::Button key = kit::button(w, window, name, {.pos = {kKeyX[static_cast<size_t>(slot)], y}, .size = kKeySize},
                                    Look::Tab, Controls::kNoKey);
      key.target.bindClick(controls, name);
      // Indexed by the action's value, not by the row, so reordering kRows does not mix up the
      // labels.
      controls.keyTexts[static_cast<size_t>(row.action)][static_cast<size_t>(slot)] = &key.label;
    }
  }

  kit::label(w, window, "PadLine", {.pos = {0, kPadLineRow}, .size = {kPanel.x - 80, 44}}, Look::Caption,
             "GAMEPAD: LEFT STICK MOVES  -  A SPECIAL  -  START PAUSES  -  B BACK");

  kit::Button reset =
      kit::button(w, window, "ResetBindings", {.pos = {-kBottomGap / 2, kBottomRow}, .size = kBottomSize},
                  Look::MenuButton, "RESET DEFAULTS");
  reset.target.bindClick(controls, "ResetBindingsClick");
  kit::Button back = kit::button(w, window, "ControlsBack", {.pos = {kBottomGap / 2, kBottomRow}, .size = kBottomSize},
                                 Look::Button, "BACK");
  back.target.bindClick(controls, "ControlsBackClick");
  return controls;
}

} // namespace scenes
