// The style table: sound as shipped, a bad row named, and the state colours a pressable takes.
#include "scenes/kit/Style.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace scenes::kit;

TEST(Style, TheTableIsSoundAndEveryLookHasItsRow) {
  EXPECT_EQ(checkStyles(styleTable()), "");
  for (int i = 0; i < static_cast<int>(Look::Count); ++i)
    EXPECT_EQ(style(static_cast<Look>(i)).look, static_cast<Look>(i));
}

TEST(Style, ABadRowIsNamedWithWhatIsWrong) {
  struct C {
    const char* what;
    std::function<void(std::vector<StyleRow>&)> spoil;
    const char* names; // the row the message must name
    const char* says;  // and a piece of what it says
  };
  const auto at = [](std::vector<StyleRow>& t, Look l) -> StyleRow& { return t[static_cast<size_t>(l)]; };
  const std::vector<C> cases{
      {"rows swapped", [](auto& t) { std::swap(t[2], t[3]); }, "Body", "out of place"},
      {"unknown picture", [&](auto& t) { at(t, Look::Card).sprite = "panel"; }, "Card", "\"panel\""},
      {"negative size", [&](auto& t) { at(t, Look::Banner).fontSize = -1; }, "Banner", "font size"},
      {"colour past 1", [&](auto& t) { at(t, Look::Tab).fill.g = 1.5f; }, "Tab", "colour"},
      {"negative space", [&](auto& t) { at(t, Look::Card).space = -4; }, "Card", "space"},
  };
  for (const C& c : cases) {
    // Each case spoils a fresh copy, so one fault cannot hide or cause another's message.
    std::vector<StyleRow> table(styleTable().begin(), styleTable().end());
    c.spoil(table);
    const std::string message = checkStyles(table);
    EXPECT_NE(message.find(c.names), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
  }
}

float brightness(const dr::Color& c) { return c.r + c.g + c.b; }
// The spread between the strongest and weakest channel: 0 for any grey, 0.8 for (1, 0.8, 0.2).
float saturation(const dr::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST(Style, AButtonLightensUnderThePointerDarkensWhenPressedAndGreysWhenDisabled) {
  for (Look look : {Look::Button, Look::RewardButton, Look::MenuButton, Look::Tab}) {
    const dr::StateColors face = faceColors(look);
    const dr::Color base = style(look).fill;
    EXPECT_EQ(face.normal, base);
    EXPECT_GT(brightness(face.hovered), brightness(base)) << style(look).name;
    EXPECT_LT(brightness(face.pressed), brightness(base)) << style(look).name;
    // The small allowance lets a fill that is already grey pass, since its saturation cannot fall
    // below 0.
    EXPECT_LT(saturation(face.disabled), saturation(base) + 1e-6f) << style(look).name;
    for (const dr::Color& c : {face.hovered, face.pressed, face.disabled}) EXPECT_FLOAT_EQ(c.a, base.a);
  }
  // The second look supplies only the colours asked for here, those of the selected state.
  EXPECT_EQ(faceColors(Look::Tab, Look::TabSelected).selected, style(Look::TabSelected).fill);
  EXPECT_EQ(inkColors(Look::Tab, Look::TabSelected).selected, style(Look::TabSelected).ink);
  EXPECT_NE(inkColors(Look::Button).disabled, style(Look::Button).ink) << "a disabled label is dimmed";
}

} // namespace
