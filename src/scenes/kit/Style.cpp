#include "scenes/kit/Style.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/PictureAtlas.hpp"

#include <cassert>

namespace scenes::kit {
namespace {

using dr::Color;

// Alpha 0 marks a part as absent: addLabel adds no Outline for such a colour, and blending towards
// it leaves the base as it was.
constexpr Color kNone{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
// Its alpha is above 0, so addLabel gives an Outline to a look that uses it.
constexpr Color kShadow{0, 0, 0, 0.8f};

// clang-format off
constexpr StyleRow kStyles[] = {
  // look                 name             sprite          fill                           ink                            size  bold   outline               space
  {Look::Title,          "Title",         "",             kNone,                         kWhite,                        72,   true,  kShadow,              0},
  {Look::Heading,        "Heading",       "",             kNone,                         kWhite,                        46,   true,  kShadow,              0},
  {Look::Counter,        "Counter",       "",             kNone,                         kWhite,                        56,   true,  kShadow,              0},
  {Look::Body,           "Body",          "",             kNone,                         {0.92f, 0.92f, 0.95f, 1},      30,   false, kNone,                0},
  {Look::Caption,        "Caption",       "",             kNone,                         {0.7f, 0.72f, 0.78f, 1},       24,   false, kNone,                0},
  {Look::LevelNumber,    "LevelNumber",   "",             kNone,                         kWhite,                        44,   true,  kShadow,              0},
  {Look::HudDay,         "HudDay",        "",             kNone,                         {1, 0.85f, 0.3f, 1},           30,   true,  kShadow,              0},
  {Look::HudPercent,     "HudPercent",    "",             kNone,                         kWhite,                        34,   true,  kShadow,              0},
  {Look::Banner,         "Banner",        "",             kNone,                         kWhite,                        110,  true,  kShadow,              0},
  {Look::GameTitle,      "GameTitle",     "",             kNone,                         {0.92f, 0.16f, 0.1f, 1},       210,  true,  {0.05f, 0, 0, 0.95f}, 0},
  {Look::FloatingText,   "FloatingText",  "",             kNone,                         kWhite,                        56,   true,  {0, 0, 0, 0.9f},      0},
  {Look::DamageNumber,   "DamageNumber",  "",             kNone,                         {1, 0.96f, 0.9f, 1},           40,   true,  {0, 0, 0, 0.85f},     0},
  {Look::CritNumber,     "CritNumber",    "",             kNone,                         {1, 0.78f, 0.1f, 1},           64,   true,  {0.4f, 0, 0, 0.9f},   0},
  {Look::PopupLevel,     "PopupLevel",    "",             kNone,                         {0.55f, 1, 0, 1},              64,   true,  kShadow,              0},
  {Look::PopupInfo,      "PopupInfo",     "",             kNone,                         kWhite,                        34,   true,  kNone,                0},
  {Look::UpgradeText,    "UpgradeText",   "",             kNone,                         kWhite,                        40,   true,  kShadow,              0},
  {Look::UpgradeTitle,   "UpgradeTitle",  "",             kNone,                         {1, 0.78f, 0.2f, 1},           46,   true,  kShadow,              0},
  {Look::Backdrop,       "Backdrop",      "",             {0, 0, 0, 0.6f},               kNone,                         0,    false, kNone,                0},
  {Look::Window,         "Window",        "roundedRect",  {0.1f, 0.1f, 0.13f, 0.96f},    kWhite,                        0,    false, kNone,                40},
  {Look::WindowHeader,   "WindowHeader",  "roundedRect",  {0.45f, 0.08f, 0.07f, 1},      kWhite,                        0,    false, kNone,                0},
  {Look::Panel,          "Panel",         "roundedRect",  {0.12f, 0.13f, 0.16f, 0.94f},  kWhite,                        0,    false, kNone,                24},
  {Look::Card,           "Card",          "roundedRect",  {0.17f, 0.18f, 0.23f, 1},      kWhite,                        0,    false, kNone,                36},
  {Look::ListRow,        "ListRow",       "roundedRect",  {0.19f, 0.2f, 0.25f, 1},       kWhite,                        0,    false, kNone,                12},
  {Look::InfoBox,        "InfoBox",       "roundedFrame", {0.95f, 0.9f, 0.8f, 0.95f},    {0.95f, 0.9f, 0.8f, 0.95f},    30,   true,  kShadow,              10},
  {Look::BarBack,        "BarBack",       "bar",          {0.05f, 0.05f, 0.07f, 1},      kNone,                         0,    false, kNone,                11},
  {Look::BarFill,        "BarFill",       "bar",          {0.3f, 0.85f, 0.35f, 1},       kNone,                         0,    false, kNone,                0},
  {Look::HudBarFrame,    "HudBarFrame",   "roundedFrame", {0.1f, 0.1f, 0.12f, 0.85f},    kNone,                         0,    false, kNone,                0},
  {Look::HudBarFill,     "HudBarFill",    "bar",          {0.85f, 0.15f, 0.12f, 1},      kNone,                         0,    false, kNone,                0},
  {Look::BannerDay,      "BannerDay",     "roundedRect",  {0.08f, 0.08f, 0.1f, 0.75f},   {0.95f, 0.75f, 0.2f, 1},       0,    false, kNone,                0},
  {Look::BannerVictory,  "BannerVictory", "roundedRect",  {0.1f, 0.35f, 0.12f, 0.8f},    {0.4f, 1, 0.35f, 1},           0,    false, kNone,                0},
  {Look::BannerDeath,    "BannerDeath",   "roundedRect",  {0.35f, 0.05f, 0.05f, 0.85f},  {1, 0.2f, 0.15f, 1},           0,    false, kNone,                0},
  {Look::Popup,          "Popup",         "roundedRect",  {0.08f, 0.1f, 0.12f, 0.92f},   {0.55f, 1, 0, 1},              0,    false, kNone,                0},
  {Look::StarIcon,       "StarIcon",      "star",         {1, 0.8f, 0.2f, 1},            kNone,                         0,    false, kNone,                0},
  {Look::Button,         "Button",        "roundedRect",  {0.2f, 0.55f, 0.25f, 1},       kWhite,                        46,   true,  kShadow,              20},
  {Look::RewardButton,   "RewardButton",  "roundedRect",  {0.95f, 0.7f, 0.15f, 1},       kWhite,                        46,   true,  kShadow,              20},
  {Look::MenuButton,     "MenuButton",    "roundedRect",  {0.25f, 0.32f, 0.5f, 1},       kWhite,                        46,   true,  kShadow,              20},
  {Look::Tab,            "Tab",           "roundedRect",  {0.2f, 0.22f, 0.27f, 1},       {0.8f, 0.82f, 0.86f, 1},       34,   true,  kNone,                12},
  {Look::TabSelected,    "TabSelected",   "roundedRect",  {0.95f, 0.7f, 0.15f, 1},       kWhite,                        34,   true,  kShadow,              12},
  {Look::Hover,          "Hover",         "",             {1, 1, 1, 0.18f},              {1, 1, 1, 0},                  0,    false, kNone,                0},
  {Look::Pressed,        "Pressed",       "",             {0, 0, 0, 0.25f},              {0, 0, 0, 0.15f},              0,    false, kNone,                0},
  {Look::Disabled,       "Disabled",      "",             {0.3f, 0.31f, 0.34f, 0.85f},   {0.62f, 0.63f, 0.66f, 0.9f},   0,    false, kNone,                0},
};
// clang-format on

static_assert(std::size(kStyles) == static_cast<size_t>(Look::Count), "one style row per look");

// The range test is written as a negated "inside" check so that a NaN channel fails too; a plain
// "v < 0 or v > 1" would let it pass.
bool isColor(const Color& c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!(v >= 0 && v <= 1)) return false;
  return true;
}

// Blends `base` towards a state row's colour by that colour's alpha; the base keeps its alpha.
Color blend(const Color& base, const Color& towards) {
  // The alpha of a state row is a weight, not an opacity: 0 keeps the base and 1 replaces its red,
  // green and blue entirely.
  const float t = towards.a;
  // Button's fill {0.2, 0.55, 0.25, 1} towards Hover's {1, 1, 1, 0.18} gives red 0.2 + 0.8 * 0.18
  // = 0.344, green 0.631 and blue 0.385. Keeping the base's alpha means that a state change never
  // makes a button more or less see-through.
  return {base.r + (towards.r - base.r) * t, base.g + (towards.g - base.g) * t, base.b + (towards.b - base.b) * t,
          base.a};
}

} // namespace

// Stops at the first problem, so a table with several bad rows reports them one at a time. It must
// not call style, whose first call is what runs this check. An empty span passes.
std::string checkStyles(std::span<const StyleRow> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const StyleRow& r = rows[i];
    // Built before the name has been checked, so a null name is replaced by "?" here; appending a
    // null pointer to a string is undefined behaviour.
    const std::string at = "style row " + std::to_string(i) + " (" + (r.name ? r.name : "?") + ")";
    // This is the rule that lets style index without searching. Two swapped rows would otherwise
    // give each look the other's colours without any error.
    if (static_cast<size_t>(r.look) != i) return at + " is out of place: rows follow the order of Look";
    if (!r.name || !*r.name) return at + " has no name";
    // Must come before the next test, which reads the first character of the sprite.
    if (!r.sprite) return at + " has a null sprite; use \"\" for a plain rectangle";
    // An empty name stands for a plain rectangle and is not looked up in the atlas.
    if (*r.sprite && !dr::PictureAtlas::isKnown(r.sprite))
      return at + " names the picture \"" + r.sprite + "\", which the atlas does not have";
    if (!isColor(r.fill) || !isColor(r.ink) || !isColor(r.outline)) return at + " has a colour channel outside 0..1";
    // Size 0 is allowed, since boxes without text use it. The negated comparison also rejects NaN.
    if (!(r.fontSize >= 0)) return at + " has a negative font size";
    // Space is used as an inset, and kit::fill doubles and negates it. A space of -5 would give a
    // size delta of +10 and make the inner piece larger than its parent.
    if (!(r.space >= 0)) return at + " has a negative space";
  }
  return {};
}

// The span views the static table, so it stays valid for the whole run and copies nothing.
std::span<const StyleRow> styleTable() { return kStyles; }

// The reference points into the static table, so callers may keep it or the sprite pointer in it.
// The look must be a real row: Look::Count is one past the last.
const StyleRow& style(Look look) {
  // Checked the first time a screen asks for a look; a bad row is a content error.
  static const bool checked = [] {
    // Initialising a local static runs this lambda on the first call only; later calls go straight
    // to the lookup.
    const std::string problem = checkStyles(kStyles);
    // Logged before the assert, because the assert can end the program and its text does not say
    // which row is wrong. With NDEBUG defined the assert vanishes and the log is the only report.
    if (!problem.empty()) dr::log::error("UI style table: {}", problem);
    assert(problem.empty() && "UI style table: fix the row named in the log");
    return problem.empty();
  }();
  (void)checked;
  return kStyles[static_cast<size_t>(look)];
}

// Hover, pressed and disabled are mixed from the base fill, while selected is the other row's fill
// taken as it is. For Tab with TabSelected, the selected face is {0.95, 0.7, 0.15, 1}, with
// nothing left of Tab's own colour. When both arguments are the same look, as in the short
// overload, selected equals the base.
dr::StateColors faceColors(Look look, Look selected) {
  const Color base = style(look).fill;
  // The values are positional: base, hover, pressed, selected, disabled. inkColors uses the same
  // order, so a change to the fields of dr::StateColors has to reach both.
  return {base, blend(base, style(Look::Hover).fill), blend(base, style(Look::Pressed).fill), style(selected).fill,
          blend(base, style(Look::Disabled).fill)};
}

dr::StateColors inkColors(Look look, Look selected) {
  const Color base = style(look).ink;
  return {base, blend(base, style(Look::Hover).ink), blend(base, style(Look::Pressed).ink), style(selected).ink,
          blend(base, style(Look::Disabled).ink)};
}

} // namespace scenes::kit
