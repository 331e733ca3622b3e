// The powers tab: the rows' texts, caps and frames, purchases with gems, and the bought levels
// reaching the next run's card texts.
#include "MenuFixture.hpp"

#include "menu/PowerItem.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "run/GM.hpp"

#include <string>

namespace {

// Rows are named by power type, 1 to 25, while both the screen's list and the profile's levels are
// indexed from 0: type 20 is powers[19]. openTab checks the row count before row() indexes the
// list.
class PowersTab : public test::UpgradesTab {
protected:
  void openTab() {
    openUpgradesTab("PowersIcon");
    step(0.5f);
    ASSERT_EQ(u->powers.size(), 25u);
  }
  PowerItem& row(int type) { return *u->powers[static_cast<size_t>(type - 1)]; }
  float frame(int type) { return row(type).lockTrack->trackTime; }
  bool tagShown(int type) { return row(type).priceGO->activeSelf(); }
  // Scrolls the list so that the row sits at its top, where its buy button can be pressed.
  void scrollTo(int type) {
    dr::SceneObject* list = u->powersT->object().findChild("PowerList");
    ASSERT_NE(list, nullptr);
    const float y = row(type).object().getComponent<dr::RectTransform>()->anchoredPosition.y;
    // A row's anchored y is negated to give the scroll offset, so a row at y = -300 needs an
    // offset of 300. The short step lets the list take its new position before a press looks for
    // the button.
    list->getComponent<dr::ScrollRect>()->setOffset(-y);
    step(0.05f);
  }
};

// A cap of 0 marks a power that can be bought without end, such as type 10, which a later test
// raises from 40 to 41.
TEST(PowerCaps, EachRowOwnedAtItsCap) {
  // clang-format off
  const int caps[] = {30, 25, 25, 0, 0, 50, 0, 35, 70, 0, 25, 50, 25, 70, 0, 0, 50, 10, 30, 7, 0, 4, 25, 25, 50};
  // clang-format on
  for (int t = 1; t <= PowerItem::kCount; ++t) EXPECT_EQ(PowerItem::Cap(t), caps[t - 1]) << t;
}

TEST_F(PowersTab, BuyingToTheCapHidesThePriceAndShowsOwned) {
  // One level below the cap of 7, with ample gems, so that only the cap can refuse the second
  // purchase.
  P->powers[19] = 6;
  P->gems = 1000;
  openTab();
  PowerItem& block = row(20);
  EXPECT_EQ(block.info->text, "blocks damage once every <color=#00FF0C>4</color> seconds");
  EXPECT_EQ(frame(20), PowerItem::kOn);
  const int gems = P->gems;
  // Buy is called directly because press runs a frame after each click, and both purchases must
  // fall within one frame.
  block.Buy();
  block.Buy(); // a second press in the same frame buys nothing past the cap
  EXPECT_EQ(P->powers[19], 7);
  // Exactly one price is gone, although Buy ran twice.
  EXPECT_EQ(P->gems, gems - block.price);
  EXPECT_EQ(block.info->text, "blocks damage once every <color=#00FF0C>3</color> seconds");
  EXPECT_FALSE(tagShown(20));
  EXPECT_EQ(frame(20), PowerItem::kOwned);
  EXPECT_EQ(u->gemsUI->text, std::to_string(P->gems));
}

TEST_F(PowersTab, RowsWithoutCapStayForSale) {
  P->powers[9] = 40;
  P->gems = 1000;
  openTab();
  EXPECT_EQ(row(10).info->text, "<color=#00FF0C>41</color> more coins from zombies");
  scrollTo(10);
  ASSERT_TRUE(press("PowerBuy10"));
  EXPECT_EQ(P->powers[9], 41);
  EXPECT_TRUE(tagShown(10));
}

TEST_F(PowersTab, ExactGemsLeaveZeroAndEveryRowTurnsOff) {
  // The tab opens first because the price is read from its row. The gems then change behind the
  // rows' backs, so each must run CheckPrice before the press.
  openTab();
  P->gems = row(2).price;
  for (int t = 1; t <= PowerItem::kCount; ++t) row(t).CheckPrice();
  ASSERT_TRUE(press("PowerBuy2"));
  EXPECT_EQ(P->gems, 0);
  EXPECT_EQ(P->powers[1], 1);
  // No CheckPrice is called after the purchase: the buy itself must refresh all the rows, not just
  // the one that was bought.
  for (int t = 1; t <= PowerItem::kCount; ++t) {
    EXPECT_EQ(frame(t), PowerItem::kOff) << t;
    EXPECT_FALSE(row(t).buy->interactable) << t;
  }
  EXPECT_EQ(row(2).buyLabel->text, "NO GEMS");
  // Too few gems: nothing changes, nothing goes negative.
  for (int i = 0; i < 3; ++i) row(2).Buy();
  EXPECT_EQ(P->gems, 0);
  EXPECT_EQ(P->powers[1], 1);
}

TEST_F(PowersTab, OwnedStaysOwnedOnTheNextVisit) {
  P->powers[17] = 10; // the rocket power at its cap of 10: 15 %
  openTab();
  EXPECT_EQ(row(18).info->text, "<color=#00FF0C>15%</color> chance to call a rocket on hit");
  EXPECT_FALSE(tagShown(18));
  ASSERT_TRUE(press("SkinsIcon"));
  step(1.5f);
  ASSERT_TRUE(press("PowersIcon"));
  // Checked after the single frame that press runs, so the owned state has to be there as soon as
  // the tab reopens.
  EXPECT_FALSE(tagShown(18));
  EXPECT_EQ(frame(18), PowerItem::kOwned);
}

TEST_F(PowersTab, RowTextsMatchTheNextRunsCards) {
  P->gems = 1000;
  openTab();
  // One level each of three powers, so the comparison covers bought rows as well as rows still at
  // level 0.
  for (int t : {1, 5, 22}) {
    scrollTo(t);
    ASSERT_TRUE(press("PowerBuy" + std::to_string(t)));
  }
  // The texts are copied out while the upgrades screen is still loaded, since the run replaces
  // that scene.
  std::vector<std::string> rows;
  for (int t = 1; t <= PowerItem::kCount; ++t) rows.push_back(row(t).info->text);
  open("Level1");
  GM* gm = GM::instance.get();
  ASSERT_NE(gm, nullptr);
  // Comparing the whole vectors checks the count and order as well as the words: entry t - 1 must
  // be power t in both.
  EXPECT_EQ(gm->upgradesText, rows);
  EXPECT_EQ(gm->upgradesText[0], "fires an additional bullet but you deal <color=#FF0000>29%</color> less damage");
  EXPECT_EQ(gm->upgradesText[21], "drop a bomb every <color=#00FF0C>4</color> seconds of running");
}

} // namespace
