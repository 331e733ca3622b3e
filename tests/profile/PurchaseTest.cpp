// The payment rule of every shop and the perks' caps.
#include "profile/Purchase.hpp"
#include "profile/PerkCaps.hpp"
#include "profile/SaveData.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Purchase, PaysOnlyWhatTheBalanceCovers) {
  struct Row {
    int32_t balance, price;
    bool paid;
    int32_t after;
  };
  const Row rows[] = {{100, 30, true, 70}, {30, 30, true, 0},  {29, 30, false, 29}, {0, 0, true, 0},
                      {5, -10, false, 5},  {-4, 1, false, -4}, {-4, 0, false, -4},  {2147483647, 2147483647, true, 0}};
  for (const Row& r : rows) {
    int32_t balance = r.balance;
    EXPECT_EQ(purchase::pay(balance, r.price), r.paid) << r.balance << " pays " << r.price;
    EXPECT_EQ(balance, r.after) << r.balance << " pays " << r.price;
  }
}

TEST(Purchase, ManyPressesInOneFrameStopAtTheBalance) {
  int32_t gems = 250;
  int bought = 0;
  for (int press = 0; press < 10; ++press) bought += purchase::pay(gems, 100);
  EXPECT_EQ(bought, 2);
  EXPECT_EQ(gems, 50);
}

TEST(PerkCaps, TheTable) {
  const int32_t caps[] = {5, 10, 5, 5, perkCaps::kNoCap, 5, 8, 5};
  for (int type = 1; type <= perkCaps::kCount; ++type) {
    EXPECT_EQ(perkCaps::capOf(type), caps[type - 1]) << type;
    EXPECT_TRUE(perkCaps::belowCap(type, caps[type - 1] - 1)) << type;
    if (type != 5) {
      EXPECT_FALSE(perkCaps::belowCap(type, caps[type - 1])) << type;
    }
  }
  EXPECT_TRUE(perkCaps::belowCap(5, 1000000)) << "the health perk has no cap";
  EXPECT_FALSE(perkCaps::belowCap(0, 0));
  EXPECT_FALSE(perkCaps::belowCap(9, 0));
  SaveData d;
  EXPECT_EQ(perkCaps::levelOf(d, 6), &d.perkMagnet);
  EXPECT_EQ(perkCaps::levelOf(d, 7), &d.perkMoveSpeed);
  EXPECT_EQ(perkCaps::levelOf(d, 9), nullptr);
}

} // namespace
