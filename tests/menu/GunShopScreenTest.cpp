// The gun shop on the real upgrades screen: buying an upgrade with the button, choosing a gun with
// its icon, the locks, the challenge step, and what a purchase changes in the next run.
#include "MenuFixture.hpp"

#include "menu/GunIcon.hpp"
#include "menu/Upgrades.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "profile/ShowChallenge.hpp"
#include "run/GM.hpp"

#include <cmath>

namespace {

class GunShop : public test::UpgradesTab {
protected:
  // Opens the screen and its guns tab; the icons take their look on the panel's first frame.
  void openShop() {
    openUpgradesTab("GunsIcon");
    step(0.5f);
  }
  Weapon& rec(int gun) { return P->weapons[static_cast<size_t>(gun - 1)]; }
  GunIcon& icon(int gun) { return *u->guns[static_cast<size_t>(gun - 1)]; }
  static std::string playing(dr::Widget& w, int track) {
    const dr::TrackEntryPtr e = w.state().getCurrent(track);
    return e ? e->animationName() : "";
  }
  bool buttonLit() {
    const dr::TrackEntryPtr e = u->gunsInfoSK->state().getCurrent(0);
    return e && e->animationName() == "btnState" && e->trackTime > 0.5f / dr::WidgetData::kFrameRate;
  }
};

TEST_F(GunShop, ExactlyThePriceBuysOneLevelAndLeavesNothing) {
  P->coins = 100; // the pistols' first upgrade
  const Weapon shotgunBefore = rec(2);
  openShop();
  EXPECT_EQ(u->curPrice, 100);
  EXPECT_TRUE(buttonLit());
  EXPECT_TRUE(u->gunBtn->interactable);
  ASSERT_TRUE(press("UpgradeButton"));
  EXPECT_EQ(P->coins, 0);
  EXPECT_EQ(u->coinsUI->text, "0");
  EXPECT_EQ(rec(1).upgrade, 2);
  EXPECT_FLOAT_EQ(rec(1).damage, 11);
  EXPECT_FLOAT_EQ(rec(1).fireRate, 0.5f / 1.1f);
  EXPECT_FLOAT_EQ(rec(1).range, 9 * 1.05f);
  EXPECT_EQ(rec(2), shotgunBefore) << "only the selected gun's record changes";
  EXPECT_EQ(u->curPrice, 190);
  EXPECT_EQ(u->gunPrice->text, "190");
  EXPECT_EQ(u->gunDamage->text, "11 > <color=#8CFF00>12</color>");
  EXPECT_EQ(playing(*u->gunsInfoSK, 2), "upgrade") << "the purchase's flash";
  EXPECT_FALSE(buttonLit());
  EXPECT_FALSE(u->gunBtn->interactable) << "the button looks and is disabled";
  EXPECT_EQ(u->gunNote->text, "NOT ENOUGH COINS");
}

TEST_F(GunShop, TooFewCoinsBuyNothingAndSayWhy) {
  P->coins = 99;
  openShop();
  const Weapon before = rec(1);
  EXPECT_FALSE(buttonLit());
  EXPECT_EQ(u->gunNote->text, "NOT ENOUGH COINS");
  press("UpgradeButton");
  u->GunBtnClick(); // even called straight past the disabled button
  u->GunsInfoOver();
  EXPECT_EQ(P->coins, 99);
  EXPECT_EQ(rec(1), before);
  EXPECT_EQ(playing(*u->gunsInfoSK, 1), "") << "hovering an upgrade that cannot be paid does nothing";
}

// Clicks delivered in one frame buy one level; over frames each click buys the next level until
// the coins run short, and the balance never goes below zero.
TEST_F(GunShop, ManyClicksSpendNoMoreThanThePrices) {
  P->coins = 100 + 190 + 369; // three levels cost 660: one coin short of the third
  openShop();
  for (int i = 0; i < 5; ++i) u->GunBtnClick();
  EXPECT_EQ(rec(1).upgrade, 2);
  EXPECT_EQ(P->coins, 559);
  for (int i = 0; i < 5; ++i) press("UpgradeButton"), u->GunBtnClick(), step(0.05f);
  EXPECT_EQ(rec(1).upgrade, 3);
  EXPECT_EQ(P->coins, 369);
  EXPECT_EQ(u->curPrice, 370);
}

TEST_F(GunShop, OutOfRangeRecordsNeitherPayNorPassTheRules) {
  P->coins = 50;
  rec(1).price = -1000; // a damaged record may not make coins
  openShop();
  EXPECT_GE(u->curPrice, 1);
  press("UpgradeButton");
  EXPECT_GE(P->coins, 0);
  EXPECT_LE(P->coins, 50);

  P->coins = 10000;
  P->curGun = 3; // a locked gun as the current one
  u->UpdateGun();
  EXPECT_EQ(u->gunNote->text, "THIS GUN IS LOCKED");
  EXPECT_FALSE(u->gunBtn->interactable);
  const Weapon locked = rec(3);
  step(0.05f);
  u->GunBtnClick();
  EXPECT_EQ(rec(3), locked);
  EXPECT_EQ(P->coins, 10000);

  P->curGun = 9; // no such gun
  u->UpdateGun();
  step(0.05f);
  u->GunBtnClick();
  EXPECT_EQ(P->coins, 10000);
  EXPECT_EQ(u->gunPrice->text, "");
}

TEST_F(GunShop, TheUpgradeThatCompletesTheChallengeShowsThePopup) {
  P->coins = 1000;
  P->curWeaponUpg = 4;
  P->maxWeaponUpg = 5;
  P->s13Current = 0;
  openShop();
  press("UpgradeButton");
  EXPECT_EQ(P->s13Current, 1);
  EXPECT_FLOAT_EQ(P->curWeaponUpg, 0);
  EXPECT_FLOAT_EQ(P->maxWeaponUpg, 6);
  ASSERT_TRUE(P->showChallenge);
  EXPECT_TRUE(P->showChallenge->object().activeSelf());
  EXPECT_EQ(P->showChallenge->type, 13);
  step(0.05f);
  press("UpgradeButton");
  EXPECT_FLOAT_EQ(P->curWeaponUpg, 1) << "the next upgrade counts towards the next level";
}

TEST_F(GunShop, IconsShowTheLocksAndTheSelection) {
  rec(4).unlocked = true;
  openShop();
  for (int g = 1; g <= 6; ++g) {
    const bool open = g == 1 || g == 4;
    EXPECT_EQ(playing(*icon(g).mainSK, 0), open ? "guns" : "lock") << g;
    EXPECT_EQ(icon(g).textLock->activeSelf(), !open) << g;
  }
  EXPECT_EQ(playing(*icon(1).mainSK, 1), "select");
  EXPECT_EQ(u->gunSpecial->text, "<color=#00B5FF>Special:</color> fire with both <color=#FFBA00>Pistols</color>");
  // A locked gun and the current gun take no click.
  press("Gun2Icon");
  press("Gun1Icon");
  EXPECT_EQ(P->curGun, 1);
  EXPECT_EQ(playing(*icon(2).mainSK, 1), "");
}

TEST_F(GunShop, SelectingAGunMovesThePreviewThePanelAndTheHighlight) {
  rec(2).unlocked = true;
  openShop();
  ASSERT_TRUE(u->pistol1->activeSelf() && u->pistol2->activeSelf());
  ASSERT_TRUE(press("Gun2Icon"));
  EXPECT_EQ(P->curGun, 2);
  EXPECT_FALSE(u->pistol1->activeSelf());
  EXPECT_FALSE(u->pistol2->activeSelf());
  EXPECT_TRUE(u->shotgun->activeSelf());
  EXPECT_EQ(u->playerAnimator->getInteger("weapon"), 2);
  EXPECT_EQ(u->gunName->text, "SHOTGUN");
  EXPECT_EQ(u->gunDamage->text, "24 > <color=#8CFF00>26</color>");
  EXPECT_EQ(u->gunPrice->text, "250");
  EXPECT_EQ(u->gunSpecial->text, "<color=#00B5FF>Special:</color> bullet's explode");
  EXPECT_EQ(playing(*icon(2).mainSK, 1), "select");
  EXPECT_EQ(playing(*icon(1).mainSK, 1), "deselect");
}

// What the shop changes is what the next run is set up with.
TEST_F(GunShop, TheNextRunUsesTheChosenGunAndItsUpgrades) {
  rec(2).unlocked = true;
  P->coins = 250 + 400;
  openShop();
  press("Gun2Icon");
  press("UpgradeButton");
  step(0.05f);
  press("UpgradeButton");
  ASSERT_EQ(P->coins, 0);
  ASSERT_TRUE(app.world.loadSceneNow("Level1"));
  step(0.05f);
  ASSERT_TRUE(GM::instance);
  const GM& gm = *GM::instance;
  EXPECT_NEAR(gm.damage, 8 * 1.1f * 1.1f, 1e-4) << "the upgraded shotgun's shot";
  EXPECT_NEAR(gm.fireRate, 1.2f, 1e-5) << "two levels over the first quicken the firing by a tenth each";
  EXPECT_EQ(P->curGun, 2);
}

} // namespace
