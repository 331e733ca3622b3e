// The skins tab: each skin is bought once with gems and worn at once, one skin is worn at a time,
// the rows show their state, and the worn skin reaches the preview and the next run.
#include "MenuFixture.hpp"

#include "menu/SkinItem.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "run/GM.hpp"

#include <string>

namespace {

class Skins : public test::UpgradesTab {
protected:
  void openTab() {
    openUpgradesTab("SkinsIcon");
    step(0.5f);
    ASSERT_EQ(u->skins.size(), 11u);
  }
  SkinItem& row(int skin) { return *u->skins[static_cast<size_t>(skin - 1)]; }
  float lockFrame(int skin) { return row(skin).lockTrack ? row(skin).lockTrack->trackTime : -1; }
  std::string selectAnim(int skin) {
    const dr::TrackEntryPtr e = row(skin).skMain->state().getCurrent(2);
    return e ? e->animationName() : "";
  }
  bool buyShown(int skin) { return row(skin).buyBtn->activeSelf(); }
  bool wearShown(int skin) { return row(skin).selectBtn->activeSelf(); }
  bool headShown(int skin) { return u->heads[static_cast<size_t>(skin - 1)]->activeSelf(); }
};

TEST_F(Skins, ANewProfileOwnsAndWearsSkinOneAndOffersTheRest) {
  P->gems = 0;
  openTab();
  EXPECT_TRUE(wearShown(1) && !buyShown(1));
  EXPECT_FLOAT_EQ(lockFrame(1), SkinItem::kOwnedFrame);
  EXPECT_EQ(selectAnim(1), "select");
  EXPECT_TRUE(headShown(1));
  for (int s = 2; s <= 11; ++s) {
    EXPECT_TRUE(buyShown(s) && !wearShown(s)) << "skin " << s;
    EXPECT_FLOAT_EQ(lockFrame(s), SkinItem::kOffFrame) << "skin " << s;
    EXPECT_FALSE(row(s).buyBtn->getComponent<dr::PointerTarget>()->interactable) << "skin " << s;
    EXPECT_GT(row(s).price, 0) << "skin " << s;
  }
}

// Skin 5 bought with exactly its price: no gems left, owned and worn, the old row deselected,
// the preview's head swapped and every unowned row now too dear.
TEST_F(Skins, BuyingWithExactlyThePriceWearsTheSkinAndRefreshesEveryRow) {
  openTab();
  P->gems = row(5).price;
  for (int s = 1; s <= 11; ++s) row(s).CheckPrice();
  EXPECT_FLOAT_EQ(lockFrame(5), SkinItem::kOnFrame);
  ASSERT_TRUE(press("Skin5Buy"));
  EXPECT_EQ(P->gems, 0);
  EXPECT_EQ(u->gemsUI->text, "0");
  EXPECT_TRUE(P->skin5Unlocked);
  EXPECT_EQ(P->curSkin, 5);
  EXPECT_TRUE(headShown(5));
  EXPECT_FALSE(headShown(1));
  EXPECT_EQ(selectAnim(1), "deselect");
  EXPECT_EQ(selectAnim(5), "select");
  EXPECT_TRUE(wearShown(5) && !buyShown(5));
  EXPECT_FLOAT_EQ(lockFrame(5), SkinItem::kOwnedFrame);
  for (int s = 2; s <= 11; ++s)
    if (s != 5) {
      EXPECT_FLOAT_EQ(lockFrame(s), SkinItem::kOffFrame) << "skin " << s;
    }
}

// Whatever the balance says, a purchase never spends what is not there, never twice, and never
// on a skin already owned.
TEST_F(Skins, APurchaseThatCannotBePaidChangesNothing) {
  struct Case {
    const char* name;
    int (*gems)(int price);
    bool owned;
  };
  const Case cases[] = {
      {"one gem short", [](int price) { return price - 1; }, false},
      {"no gems", [](int) { return 0; }, false},
      {"a balance below zero", [](int) { return -5; }, false},
      {"already owned", [](int price) { return price + 500; }, true},
  };
  openTab();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P->gems = c.gems(row(7).price);
    P->skin7Unlocked = c.owned;
    P->curSkin = 1;
    row(7).CheckPrice();
    const int before = P->gems;
    row(7).Buy();
    row(7).Buy();
    EXPECT_EQ(P->gems, before);
    EXPECT_EQ(P->skin7Unlocked, c.owned);
    EXPECT_EQ(P->curSkin, 1);
  }
}

TEST_F(Skins, ManyPressesInOneFramePayOnce) {
  openTab();
  P->gems = row(3).price * 5;
  row(3).CheckPrice();
  for (int i = 0; i < 5; ++i) row(3).Buy();
  EXPECT_EQ(P->gems, row(3).price * 4);
  EXPECT_TRUE(P->skin3Unlocked);
}

TEST_F(Skins, AnOwnedSkinIsWornForFreeAndTheWornOnesButtonDoesNothing) {
  P->skin6Unlocked = true;
  P->gems = 0;
  openTab();
  EXPECT_TRUE(wearShown(6));
  EXPECT_FLOAT_EQ(lockFrame(6), SkinItem::kOwnedFrame) << "owned, whatever the balance";
  ASSERT_TRUE(press("Skin6Wear"));
  EXPECT_EQ(P->curSkin, 6);
  EXPECT_TRUE(headShown(6) && !headShown(1));
  EXPECT_EQ(row(6).selectBtn->getComponent<dr::Text>()->text, "WORN");
  EXPECT_EQ(row(1).selectBtn->getComponent<dr::Text>()->text, "WEAR");
  row(6).skMain->state().setAnimation(2, "deselect", false);
  row(6).Select(); // the worn skin again: nothing replays

  EXPECT_EQ(selectAnim(6), "deselect");
  row(8).Select(); // not owned
  EXPECT_EQ(P->curSkin, 6);
  EXPECT_EQ(P->gems, 0);
}

// The skin bought reaches the next run: skin 4 adds 0.15 to the critical chance with any gun.
TEST_F(Skins, TheBoughtSkinShapesTheNextRun) {
  openTab();
  P->gems = row(4).price;
  row(4).CheckPrice();
  ASSERT_TRUE(press("Skin4Buy"));
  ASSERT_TRUE(app.world.loadSceneNow("Level1"));
  app.frames(2);
  ASSERT_NE(GM::instance.get(), nullptr);
  EXPECT_EQ(P->curSkin, 4);
  EXPECT_FLOAT_EQ(GM::instance->critChange, 0.15f);
}

} // namespace
