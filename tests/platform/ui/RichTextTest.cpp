/*
 * Checks the rich text parser, which cuts a tagged string into runs of text with a colour and a
 * bold flag, along with its colour notations and the stripping of tags. The table test compares
 * whole run lists, so text, order, styles and the places where runs split must all match.
 */
#include "platform/ui/RichText.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

// The base colour handed to parse in the table; text outside a colour tag is expected to keep it.
const Color kWhite{1, 1, 1, 1};
const Color kGreen{0, 1, 12 / 255.0f, 1}; // #00FF0C

struct Case {
  const char* text;
  std::vector<TextRun> runs;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, SplitsIntoStyledRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(RichText::parse(c.text, kWhite), c.runs) << c.text;
}

// A closing tag brings back the style around it: in the nested case "d" is red again once the blue
// of "c" ends. It pairs with the nearest open tag, so with one close for two opens the outer tag
// stays as text, joined to the "a" after it in a single run.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", {{"plain", kWhite, false}}}, Case{"", {}},
        Case{"<color=#00FF0C>10%</color> more damage", {{"10%", kGreen, false}, {" more damage", kWhite, false}}},
        Case{"a<color=#FF0000>b<color=#0000FF>c</color>d</color>e",
             {{"a", kWhite, false},
              {"b", {1, 0, 0, 1}, false},
              {"c", {0, 0, 1, 1}, false},
              {"d", {1, 0, 0, 1}, false},
              {"e", kWhite, false}}},
        Case{"<b>x<color=red>y</color></b>z", {{"x", kWhite, true}, {"y", {1, 0, 0, 1}, true}, {"z", kWhite, false}}},
        // Whatever does not form a known, paired tag is shown as written.
        Case{"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kWhite, false}}},
        Case{"<color=#00FF0C>open", {{"<color=#00FF0C>open", kWhite, false}}},
        Case{"stray</color> close", {{"stray</color> close", kWhite, false}}},
        Case{"<i>x</i> 3 < 4 > 2", {{"<i>x</i> 3 < 4 > 2", kWhite, false}}},
        Case{"<color=#FF0000>a<color=#0000FF>b</color>",
             {{"<color=#FF0000>a", kWhite, false}, {"b", {0, 0, 1, 1}, false}}},
        Case{"<b>bold", {{"<b>bold", kWhite, false}}},
        Case{"30 > <color=#8CFF00>33</color>", {{"30 > ", kWhite, false}, {"33", {140 / 255.0f, 1, 0, 1}, false}}}));

TEST(RichTextColor, ParsesEveryNotation) {
  struct C {
    const char* text;
    Color expect;
  };
  // In the short forms each digit is doubled, so the alpha digit 8 in "#f008" reads as 0x88, which
  // is 136. Letter case matters neither in digits nor in names.
  for (const C& c : {C{"#F00", {1, 0, 0, 1}}, C{"#f008", {1, 0, 0, 136 / 255.0f}}, C{"#00FF0C", kGreen},
                     C{"#00ff0c80", {0, 1, 12 / 255.0f, 128 / 255.0f}}, C{"white", kWhite}, C{"RED", {1, 0, 0, 1}}}) {
    auto got = RichText::parseColor(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(*got, c.expect) << c.text;
  }
  // Only 3, 4, 6 or 8 digits make a colour, and the leading # is required.
  for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#GGGGGG", "chartreuse", "00FF0C"})
    EXPECT_FALSE(RichText::parseColor(bad)) << bad;
}

TEST(RichTextColor, QuotedValuesAreAccepted) {
  EXPECT_EQ(RichText::parse("<color=\"#FF0000\">a</color>", kWhite),
            (std::vector<TextRun>{{"a", {1, 0, 0, 1}, false}}));
}

TEST(RichTextColor, TaggedPartsFadeWithTheText) {
  // The tag gives no alpha of its own, so the base alpha of 0.25 must come through on the red run.
  const auto runs = RichText::parse("<color=#FF0000>a</color>", {1, 1, 1, 0.25f});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.25f);
}

TEST(RichTextStrip, LeavesWhatThePlayerReads) {
  EXPECT_EQ(RichText::stripTags("Recover <color=#65FF00>1</color> Health \n(<b>2/5</b>)"), "Recover 1 Health \n(2/5)");
  // Stripping removes only what parse would accept as a tag; a bad colour leaves both its tags in
  // the text.
  EXPECT_EQ(RichText::stripTags("<color=#zz>x</color>"), "<color=#zz>x</color>");
}

} // namespace
} // namespace dr
