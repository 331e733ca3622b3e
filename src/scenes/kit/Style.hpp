#pragma once
// The look of every screen piece, in one table: a row per look with its background picture and
// colour, its text colour, size and weight, its outline and its spacing. Screens name a look and
// never a colour or a font size of their own. Units are canvas units of the 1920 x 1080 layout.
//
// The rows Hover, Pressed and Disabled are not looks of their own: they say how a button's face
// and label change in that state (blended towards the row's colour by the colour's alpha).
#include "platform/core/Math.hpp"
#include "platform/ui/Selectable.hpp"

#include <span>
#include <string>

namespace scenes::kit {

enum class Look {
  // texts
  Title,
  Heading,
  Counter,
  Body,
  Caption,
  LevelNumber,
  HudDay,
  HudPercent,
  Banner,
  GameTitle,
  FloatingText,
  DamageNumber,
  CritNumber,
  PopupLevel,
  PopupInfo,
  UpgradeText,
  UpgradeTitle,
  // boxes and pictures
  Backdrop,
  Window,
  WindowHeader,
  Panel,
  Card,
  ListRow,
  InfoBox,
  BarBack,
  BarFill,
  HudBarFrame,
  HudBarFill,
  BannerDay,
  BannerVictory,
  BannerDeath,
  Popup,
  StarIcon,
  // pressables
  Button,
  RewardButton,
  MenuButton,
  Tab,
  TabSelected,
  Hover,
  Pressed,
  Disabled,
  Count
};

struct StyleRow {
  Look look;          // the row's own look: rows sit in the order of Look
  const char* name;   // for messages
  const char* sprite; // background picture of the picture atlas; "" for a plain rectangle
  dr::Color fill;     // background colour; alpha 0 draws no background
  dr::Color ink;      // text colour (boxes: the colour of what sits on them: a stripe, a gauge)
  float fontSize;     // canvas units per em; 0 for a look without text
  bool bold;
  dr::Color outline; // text outline; alpha 0 for none
  float space;       // inner margin of a box and the gap between the pieces it holds, >= 0
};

// Every outlined text is outlined this far (canvas units).
inline constexpr float kOutlineDistance = 3;

const StyleRow& style(Look look);
std::span<const StyleRow> styleTable();
// Empty for a sound table, else what is wrong, naming the first bad row.
std::string checkStyles(std::span<const StyleRow> rows);

// A pressable's colours in each state: its face (the row's fill) or its label (its ink). The
// selected state takes the `selected` row's colours.
dr::StateColors faceColors(Look look, Look selected);
dr::StateColors inkColors(Look look, Look selected);
inline dr::StateColors faceColors(Look look) { return faceColors(look, look); }
inline dr::StateColors inkColors(Look look) { return inkColors(look, look); }

} // namespace scenes::kit
