// Card grids and scroll lists: where their pieces go, and that a list clips and scrolls its rows.
#include "scenes/kit/Layouts.hpp"
#include "KitFixture.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

using namespace scenes::kit;
using dr::Vec2;
using kittest::Screen;

TEST(Grid, CardsFillRowsFromTheTopAndAShortRowIsCentred) {
  const Vec2 card{100, 200}, gap{10, 20}; // steps of 110 across and 220 down
  struct C {
    const char* what;
    int count, columns;
    std::vector<Vec2> slots;
  };
  for (const C& c : {C{"one", 1, 3, {{0, 0}}}, C{"a row of three", 3, 3, {{-110, 0}, {0, 0}, {110, 0}}},
                     C{"two rows, two left over", 5, 3, {{-110, 110}, {0, 110}, {110, 110}, {-55, -110}, {55, -110}}},
                     C{"a column", 3, 1, {{0, 220}, {0, 0}, {0, -220}}}}) {
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(gridSlot(i, c.count, c.columns, card, gap), c.slots[static_cast<size_t>(i)]) << c.what << " card " << i;
    }
  }
}

TEST_F(Screen, ACardGridMakesItsCardsNamedAndPlaced) {
  CardGrid grid = cardGrid(w, canvas, "Upgrades", {.size = {1200, 500}}, 3, 3, {360, 480}, "UpgradeCard");
  ASSERT_EQ(grid.cards.size(), 3u);
  const float gap = style(Look::Card).space;
  for (int i = 0; i < 3; ++i) {
    dr::SceneObject& card = *grid.cards[static_cast<size_t>(i)];
    EXPECT_EQ(card.name, "UpgradeCard" + std::to_string(i + 1));
    EXPECT_EQ(card.parent(), &grid.object);
    EXPECT_EQ(centreOf(card) - Vec2(960, 540), gridSlot(i, 3, 3, {360, 480}, {gap, gap}));
  }
}

// A list 400 x 300 in the middle of the screen (x 760..1160, y 390..690) with ten rows of 80.
struct Listed : Screen {
  ScrollList list = scrollList(w, canvas, "GunList", {.size = {400, 300}}, 80);
  void SetUp() override {
    for (int i = 0; i < 10; ++i) {
      dr::SceneObject& row = addRow(w, list, "Gun" + std::to_string(i + 1));
      calls.listen(row.name);
      row.addComponent<dr::PointerTarget>().bindClick(calls, row.name);
    }
    frames();
  }
  float margin() const { return style(Look::Panel).space; }
  float gap() const { return style(Look::ListRow).space; }
};

TEST_F(Listed, RowsStackFromTheTopAndTheContentHoldsThemAll) {
  const float top = 690 - margin();
  for (int i = 0; i < 10; ++i) {
    dr::SceneObject& row = *list.content.children()[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(centreOf(row).y, top - 40 - i * (80 + gap())) << row.name;
  }
  const float height = 2 * margin() + 10 * 80 + 9 * gap();
  EXPECT_FLOAT_EQ(list.content.getComponent<dr::RectTransform>()->sizeDelta.y, height);
  EXPECT_FLOAT_EQ(list.scroll.maxOffset(), height - 300);
}

TEST_F(Listed, OnlyTheRowsInsideTheViewportCanBePressedAndScrollingBringsOthersIn) {
  // Row 5 lies below the viewport at first; the pointer there misses it.
  dr::SceneObject& row5 = *list.content.children()[4];
  const float y5 = centreOf(row5).y;
  ASSERT_LT(y5, 390);
  EXPECT_EQ(dr::UiSystem::hitTest(w, {960, y5}).target, nullptr);
  // Scrolled up by enough, it is the one clicked in the viewport's middle.
  list.scroll.setOffset(540 - y5); // moves the content up until row 5's centre is at y 540
  frames();
  EXPECT_FLOAT_EQ(centreOf(row5).y, 540);
  click({960, 540});
  EXPECT_EQ(calls.made, (std::vector<std::string>{"Gun5"}));
  list.scroll.scrollBy(1e6f);
  EXPECT_FLOAT_EQ(list.scroll.offset(), list.scroll.maxOffset());
}

} // namespace
