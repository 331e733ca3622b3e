// The gun shop's numbers: the price curve, the info panel's number patterns and lines, what one
// upgrade does to a record, and the unlock levels the icons show against the profile's own rule.
#include "menu/GunShop.hpp"
#include "profile/Main.hpp"
#include "profile/ProfileFixture.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <locale>

namespace {

Weapon gun(int32_t price, int32_t level) {
  Weapon w;
  w.unlocked = true;
  w.upgrade = level;
  w.damage = 10;
  w.fireRate = 0.5f;
  w.range = 12;
  w.price = price;
  return w;
}

struct PriceCase {
  int32_t price, level, expected;
};

// clang-format off
constexpr PriceCase kPrices[] = {
  // base   level        price
  {100,    1,           100},      // a new gun costs its base
  {100,    2,           190},
  {100,    3,           370},
  {100,    4,           640},
  {100,    5,           1000},
  {250,    2,           400},      // 250 + 2 x 75
  {104,    3,           374},      // 104 / 5 truncates to 20: 104 + 6 x 45
  {4,      2,           54},       // below 5 the fifth is 0: 4 + 2 x 25
  {100,    0,           100},      // an out-of-range level counts as the first
  {100,    -5,          100},
  {0,      3,           151},      // an out-of-range base counts as 1: 1 + 6 x 25
  {-500,   1,           1},        // never free, never paying
  {100,    100000,      INT32_MAX}, // past int32 the price stays at its largest
  {INT32_MAX, 2,        INT32_MAX},
};
// clang-format on

TEST(GunShopPrice, FollowsTheCurveAndStaysPositive) {
  for (const PriceCase& c : kPrices)
    EXPECT_EQ(gunshop::UpgradePrice(gun(c.price, c.level)), c.expected) << "base " << c.price << " level " << c.level;
}

TEST(GunShopUpgrade, GrowsTheRecordByTheSteps) {
  Weapon w = gun(100, 1);
  for (int i = 0; i < 10; ++i) gunshop::ApplyUpgrade(w);
  EXPECT_EQ(w.upgrade, 11);
  EXPECT_NEAR(w.damage, 10 * std::pow(1.1, 10), 1e-3);
  EXPECT_NEAR(w.fireRate, 0.5 / std::pow(1.1, 10), 1e-5);
  EXPECT_NEAR(w.range, 12 * std::pow(1.05, 10), 1e-3);
  EXPECT_EQ(w.price, 100) << "the base price stays; the level makes the curve";
  w.upgrade = INT32_MAX;
  gunshop::ApplyUpgrade(w);
  EXPECT_EQ(w.upgrade, INT32_MAX) << "the level does not wrap";
}

struct FormatCase {
  std::string (*format)(double);
  double value;
  const char* expected;
};

// clang-format off
const FormatCase kFormats[] = {
  {gunshop::Whole,      33.0000001, "33"},
  {gunshop::Whole,      26.4,       "26"},
  {gunshop::Whole,      0.5,        "1"},
  {gunshop::Whole,      0.49,       ""},    // below one half: nothing
  {gunshop::Hundredths, 0.5,        "0.50"},
  {gunshop::Hundredths, 0.5 / 1.1,  "0.45"},
  {gunshop::Hundredths, 12,         "12.00"},
  {gunshop::Tenths,     12,         "12.0"},
  {gunshop::Tenths,     12.6,       "12.6"},
  {gunshop::Tenths,     0.5,        ".5"},  // no integer digit below 1
  {gunshop::Tenths,     0.01,       ".0"},
};
// clang-format on

TEST(GunShopFormat, FollowsThePanelsPatterns) {
  for (const FormatCase& c : kFormats) EXPECT_EQ(c.format(c.value), c.expected) << c.value;
}

TEST(GunShopLines, ShowTheValueBesideTheNextOne) {
  Weapon shotgun = gun(250, 1);
  EXPECT_EQ(gunshop::DamageText(2, shotgun), "30 > <color=#8CFF00>33</color>") << "the Shotgun shows three pellets";
  EXPECT_EQ(gunshop::DamageText(1, shotgun), "10 > <color=#8CFF00>11</color>");
  EXPECT_EQ(gunshop::FireRateText(shotgun), "0.50 > <color=#8CFF00>0.45</color>");
  EXPECT_EQ(gunshop::RangeText(shotgun), "12.0 > <color=#8CFF00>12.6</color>");
}

// A decimal comma in the app's locale must not reach the panel.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(GunShopLines, KeepTheDecimalPointUnderACommaLocale) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string rate = gunshop::FireRateText(gun(100, 1)), range = gunshop::RangeText(gun(100, 1));
  std::locale::global(before);
  EXPECT_EQ(rate, "0.50 > <color=#8CFF00>0.45</color>");
  EXPECT_EQ(range, "12.0 > <color=#8CFF00>12.6</color>");
}

TEST(GunShopTexts, NameEveryGunAndItsSpecial) {
  EXPECT_STREQ(gunshop::SpecialText(1),
               "<color=#00B5FF>Special:</color> fire with both <color=#FFBA00>Pistols</color>");
  EXPECT_STREQ(gunshop::SpecialText(6), "<color=#00B5FF>Special:</color> 100% Chance to call a Rocket");
  for (int g = 1; g <= gunshop::kGuns; ++g) {
    EXPECT_NE(gunshop::SpecialText(g), nullptr) << g;
    EXPECT_STRNE(gunshop::Name(g), "") << g;
  }
  for (int g : {0, 7, -1}) {
    EXPECT_EQ(gunshop::SpecialText(g), nullptr) << g;
    EXPECT_STREQ(gunshop::Name(g), "") << g;
  }
}

// The level the lock caption names is the level at which the profile unlocks the gun.
TEST(GunShopTexts, UnlockLevelsAgreeWithTheProfilesRule) {
  test::App app;
  Main& P = app.boot();
  for (int g = 2; g <= gunshop::kGuns; ++g) {
    const int level = gunshop::UnlockLevel(g);
    P.curLV = level - 1;
    P.UnlockNextGun();
    EXPECT_FALSE(P.weapons[static_cast<size_t>(g - 1)].unlocked) << "gun " << g << " at level " << level - 1;
    P.curLV = level;
    P.UnlockNextGun();
    EXPECT_TRUE(P.weapons[static_cast<size_t>(g - 1)].unlocked) << "gun " << g << " at level " << level;
  }
}

} // namespace
