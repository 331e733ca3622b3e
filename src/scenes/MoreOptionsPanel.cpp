/*
 * Builds the settings window that opens from the options panel, working from a table of rows. Each
 * row gives its page, its caption, the stem of its element names and the MoreOptions member it
 * drives. The builder creates the MoreOptions component first, hands it the window, tabs and
 * pages, then lays each row out as a stepper or a switch. Presses reach that component through
 * method names bound as strings, and the row builders store the widgets it shows values on in its
 * gauges and switches.
 */
#include "scenes/MoreOptionsPanel.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/TabGroup.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ControlsPanel.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/Controls.hpp"
#include "ui/MoreOptions.hpp"

#include <array>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;

constexpr Vec2 kWindow{1000, 700};
constexpr float kHeaderHeight = 130;
// Positions count from the window's centre with y upward, so the header's centre lies at 350 - 65
// = 285 and its top meets the window's edge.
constexpr float kHeaderY = kWindow.y / 2 - kHeaderHeight / 2;
constexpr float kTabsY = 165;
constexpr Vec2 kTabsSize{900, 76};
constexpr float kLeftEdge = -kWindow.x / 2 + 50; // where the row captions start
// Row centres from the top, 95 apart. A page can hold four table rows at most, as GAME does; a
// fifth would index past the end.
constexpr std::array<float, 4> kRows{70, -25, -120, -215};
constexpr float kBackY = -300;

// A stepper: "-" at the left, a bar with the value on it, "+" at the right.
constexpr float kMinusX = 150, kBarX = 300, kPlusX = 450;
constexpr Vec2 kStepSize{76, 76};
// Centred on 300, the bar spans 200 to 400, which leaves 12 units to each of the 76-wide buttons
// beside it.
constexpr Vec2 kBarSize{200, 56};
// A switch: one button, its look selected while on.
constexpr float kSwitchX = 300;
constexpr Vec2 kSwitchSize{200, 76};

// The rows of the pages, top to bottom: a stepper names its two buttons and their operations, a
// switch its one.
// clang-format off
struct Row {
  int page;
  const char* caption;
  const char* name;       // the switch's button, or the stepper's stem ("Shake": ShakeDownButton)
  // Picks which member pointer is followed: gauge when true, toggle when false. The other one is
  // null and must not be used.
  bool stepper;
  MoreOptions::Gauge MoreOptions::*gauge;
  MoreOptions::Switch MoreOptions::*toggle;
};
// Within a page, rows appear in table order, so moving an entry moves its row on screen.
const std::array<Row, 9> kRowsTable{{
    {MoreOptions::Game,  "SCREEN SHAKE",   "Shake",         true,  &MoreOptions::shake,        nullptr},
    {MoreOptions::Game,  "DAMAGE NUMBERS", "DamageNumbers", false, nullptr,                    &MoreOptions::damageNumbers},
    {MoreOptions::Game,  "COLOUR-SAFE",    "ColourSafe",    false, nullptr,                    &MoreOptions::colourSafe},
    {MoreOptions::Game,  "ANALYTICS",      "Analytics",     false, nullptr,                    &MoreOptions::analytics},
    {MoreOptions::Video, "UI SCALE",       "UiScale",       true,  &MoreOptions::uiScale,      nullptr},
    {MoreOptions::Video, "FULLSCREEN",     "Fullscreen",    false, nullptr,                    &MoreOptions::fullscreen},
    {MoreOptions::Video, "VSYNC",          "Vsync",         false, nullptr,                    &MoreOptions::vsync},
    {MoreOptions::Video, "FRAME CAP",      "FrameCap",      true,  &MoreOptions::frameCap,     nullptr},
    {MoreOptions::Audio, "MASTER VOLUME",  "MasterVolume",  true,  &MoreOptions::masterVolume, nullptr},
}};
// clang-format on

const std::array<kit::TabSpec, 4> kTabs{
    {{"GameTab", "GAME"}, {"VideoTab", "VIDEO"}, {"AudioTab", "AUDIO"}, {"KeysTab", "CONTROLS"}}};
// Paired with kTabs by index, so both lists must keep the same order.
constexpr std::array<const char*, 4> kTabClicks{"GameTabClick", "VideoTabClick", "AudioTabClick", "KeysTabClick"};

// The row's name is the stem of every name here: "Shake" gives ShakeDownButton bound to
// "ShakeDownClick", and ShakeUpButton bound to "ShakeUpClick". Renaming a row therefore changes
// the operations it calls.
void stepper(World& w, SceneObject& page, MoreOptions& more, const Row& row, float y) {
  const std::string stem = row.name;
  kit::Button minus =
      kit::button(w, page, stem + "DownButton", {.pos = {kMinusX, y}, .size = kStepSize}, Look::Button, "-");
  minus.target.bindClick(more, stem + "DownClick");
  kit::Button plus =
      kit::button(w, page, stem + "UpButton", {.pos = {kPlusX, y}, .size = kStepSize}, Look::Button, "+");
  plus.target.bindClick(more, stem + "UpClick");
  kit::Bar bar = kit::bar(w, page, stem + "Bar", {.pos = {kBarX, y}, .size = kBarSize});
  Text& value = kit::label(w, bar.object, "Value", kit::fill(), Look::Heading, "");
  (more.*row.gauge).value = &value;
  (more.*row.gauge).fill = &bar.fill;
}

// The "OFF" text is only what the button is built with; its look and label go to the row's Switch.
void toggle(World& w, SceneObject& page, MoreOptions& more, const Row& row, float y) {
  kit::Button b = kit::button(w, page, std::string(row.name) + "Button", {.pos = {kSwitchX, y}, .size = kSwitchSize},
                              Look::Tab, "OFF");
  b.target.bindClick(more, std::string(row.name) + "Click");
  (more.*row.toggle).look = &b.look;
  (more.*row.toggle).state = &b.label;
}

} // namespace

MoreOptions& buildMoreOptions(World& w, SceneObject& root, SceneObject& optionsWindow, SceneObject& controlsParent) {
  SceneObject& window = kit::panel(w, root, "MoreWindow", {.size = kWindow}, Look::Window).object();
  auto& more = window.addComponent<MoreOptions>();
  more.window = &window;
  more.optionsWindow = &optionsWindow;
  kit::panel(w, window, "Header", {.pos = {0, kHeaderY}, .size = {kWindow.x, kHeaderHeight}}, Look::WindowHeader);
  kit::label(w, window, "Title", {.pos = {0, kHeaderY}, .size = {600, 90}}, Look::Title, "SETTINGS");

  kit::TabStrip strip = kit::tabStrip(w, window, "Pages", {.pos = {0, kTabsY}, .size = kTabsSize}, kTabs);
  more.tabs = &strip.group;
  for (size_t i = 0; i < strip.tabs.size(); ++i) strip.tabs[i].target.bindClick(more, kTabClicks[i]);

  // Rows placed so far on each page, which is also the index of the next free slot in kRows.
  std::array<int, MoreOptions::PageCount> used{};
  for (int p = 0; p < MoreOptions::PageCount; ++p) {
    static constexpr const char* kPageNames[] = {"GamePage", "VideoPage", "AudioPage", "KeysPage"};
    // The page fills the window, so its rows can use the window's own coordinates.
    SceneObject& page = kit::element(w, window, kPageNames[p], kit::fill());
    more.pages[static_cast<size_t>(p)] = &page;
    for (const Row& row : kRowsTable) {
      if (row.page != p) continue;
      // FULLSCREEN is the second VIDEO row: the count is 1 when it is reached, so it lands at
      // kRows[1] = -25, and the count becomes 2.
      const float y = kRows[static_cast<size_t>(used[static_cast<size_t>(p)]++)];
      kit::label(w, page, std::string(row.name) + "Caption",
                 {.pos = {kLeftEdge, y}, .size = {420, 70}, .pivot = {0, 0.5f}}, Look::Heading, row.caption,
                 TextAnchor::MiddleLeft);
      if (row.stepper)
        stepper(w, page, more, row, y);
      else
        toggle(w, page, more, row, y);
    }
  }

  // The key bindings' page: one row whose button opens the controls panel over everything.
  SceneObject& keys = *more.pages[MoreOptions::Keys];
  // No table row names the Keys page, so its top slot is free.
  const float y = kRows[0];
  kit::label(w, keys, "KeysCaption", {.pos = {kLeftEdge, y}, .size = {420, 70}, .pivot = {0, 0.5f}}, Look::Heading,
             "KEY BINDINGS", TextAnchor::MiddleLeft);
  kit::Button edit =
      kit::button(w, keys, "ControlsButton", {.pos = {kSwitchX, y}, .size = kSwitchSize}, Look::Button, "EDIT");
  // The controls panel is built here, once, and what the builder returns receives the click.
  edit.target.bindClick(buildControlsPanel(w, controlsParent), "ControlsBtnClick");

  kit::Button back =
      kit::button(w, window, "MoreCloseButton", {.pos = {0, kBackY}, .size = {300, 84}}, Look::Button, "BACK");
  back.target.bindClick(more, "MoreCloseBtnClick");
  window.setActive(false);
  return more;
}

} // namespace scenes
