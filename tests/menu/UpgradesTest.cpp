// The upgrades screen's frame: the tabs open and close with their panels, the camera follows
// the open tab, the preview wears the profile's skin and gun, the lamp flickers and the
// read-outs show the profile.
#include "MenuFixture.hpp"

#include "menu/MenuIcon.hpp"
#include "menu/Upgrades.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"

#include <glm/glm.hpp>

namespace {

class Screen : public test::Menus {
protected:
  Upgrades* u = nullptr;

  void SetUp() override {
    Menus::SetUp();
    P->firstTime = false;
  }
  void openScreen() {
    open("Upgrades");
    u = Upgrades::instance.get();
    ASSERT_NE(u, nullptr);
  }
  static bool active(const dr::Ref<dr::RectTransform>& panel) { return panel->object().activeSelf(); }
  dr::Vec3 camera() const { return u->cam->transform().localPosition; }
  std::string hover(int tab) const {
    const dr::TrackEntryPtr e = u->menuIcons[static_cast<size_t>(tab - 1)]->mainSK->state().getCurrent(0);
    return e ? e->animationName() : "";
  }
};

TEST_F(Screen, ThePreviewWearsTheProfilesHeadAndHoldsItsGun) {
  P->curSkin = 5;
  P->curGun = 3;
  openScreen();
  for (size_t i = 0; i < u->heads.size(); ++i) EXPECT_EQ(u->heads[i]->activeSelf(), i == 4) << "head " << i + 1;
  EXPECT_TRUE(u->smg->activeSelf());
  for (auto* other : {&u->pistol1, &u->shotgun, &u->sniper, &u->flamethrower, &u->launcher})
    EXPECT_FALSE((*other)->activeSelf());
  EXPECT_EQ(u->playerAnimator->getInteger("weapon"), 3);
}

TEST_F(Screen, TheReadoutsShowTheProfile) {
  P->coins = 1234;
  P->gems = 56;
  P->curLV = 7;
  P->curXP = 30;
  P->maxXP = 120;
  openScreen();
  EXPECT_EQ(u->coinsUI->text, "1234");
  EXPECT_EQ(u->gemsUI->text, "56");
  EXPECT_EQ(u->curLvlText->text, "7");
  EXPECT_FLOAT_EQ(u->lvlProgress->fillAmount, 0.25f);
}

// Every panel starts hidden; opening a tab shows its panels and slides them to their open place,
// and the one left slides out and is deactivated a second later.
TEST_F(Screen, ATabsPanelsSlideInAndTheLeftOnesAreHiddenASecondLater) {
  openScreen();
  for (auto* p :
       {&u->skinsTransform, &u->gunsTransform, &u->gunInfo, &u->challenges, &u->bonusStats, &u->perksT, &u->powersT})
    EXPECT_FALSE(active(*p));
  press("ChallengesIcon");
  EXPECT_EQ(u->state, 3);
  step(1.5f);
  EXPECT_TRUE(active(u->challenges) && active(u->bonusStats));
  EXPECT_NEAR(u->challenges->anchoredPosition.x, u->challengesOn.x, 1);
  EXPECT_NEAR(u->bonusStats->anchoredPosition.x, u->bonusStatsOn.x, 1);
  press("PerksIcon");
  step(0.9f);
  EXPECT_TRUE(active(u->challenges)) << "still sliding out";
  step(0.2f);
  EXPECT_FALSE(active(u->challenges));
  EXPECT_FALSE(active(u->bonusStats));
  EXPECT_NEAR(u->challenges->anchoredPosition.x, u->challengesOff.x, 10);
}

// Skins, guns, skins within a second: the pending hide of skins is cancelled, so its panel stays;
// the guns' panels go a second after the second switch.
TEST_F(Screen, ReopeningATabWithinASecondKeepsItsPanel) {
  openScreen();
  press("SkinsIcon");
  step(0.3f);
  press("GunsIcon");
  step(0.3f);
  press("SkinsIcon");
  step(0.9f);
  EXPECT_TRUE(active(u->gunsTransform));
  step(0.2f);
  EXPECT_FALSE(active(u->gunsTransform));
  EXPECT_FALSE(active(u->gunInfo));
  step(1);
  EXPECT_TRUE(active(u->skinsTransform));
  EXPECT_EQ(u->state, 1);
}

TEST_F(Screen, ClickingTheOpenTabsIconChangesNothing) {
  openScreen();
  press("PerksIcon");
  step(1.5f);
  press("PerksIcon");
  EXPECT_EQ(u->state, 4);
  EXPECT_FALSE(u->isInvoking("HidePerks")) << "the open tab does not schedule its own hide";
  step(1.5f);
  EXPECT_TRUE(active(u->perksT));
}

// The camera glides to the skins side, to the perks side for perks and powers, and back to the
// middle for guns, challenges and no tab.
TEST_F(Screen, TheCameraFollowsTheOpenTab) {
  openScreen();
  const struct {
    const char* icon;
    dr::Vec3 Upgrades::*goal;
  } steps[] = {{"SkinsIcon", &Upgrades::skinsPos},     {"PerksIcon", &Upgrades::perksPos},
               {"PowersIcon", &Upgrades::perksPos},    {"GunsIcon", &Upgrades::idlePos},
               {"ChallengesIcon", &Upgrades::idlePos}, {"SkinsIcon", &Upgrades::skinsPos}};
  for (const auto& s : steps) {
    press(s.icon);
    step(1);
    EXPECT_LT(glm::length(camera() - (*u).*s.goal), 0.01f) << s.icon;
  }
  // A click on the room beside the open panel closes the tab and brings the camera back; the
  // panel stays, off-screen.
  feed.pointer(app.world.input(), {150, 360});
  feed.button(app.world.input(), dr::MouseButton::Left, true);
  step(0.05f);
  feed.button(app.world.input(), dr::MouseButton::Left, false);
  step(1.5f);
  EXPECT_EQ(u->state, 0);
  EXPECT_LT(glm::length(camera() - u->idlePos), 0.01f);
  EXPECT_TRUE(active(u->skinsTransform));
  EXPECT_NEAR(u->skinsTransform->anchoredPosition.x, u->skinsOff.x, 10);
}

// With a mouse the highlight follows the pointer; on a phone hovering does nothing and the open
// tab's icon stays lit.
TEST_F(Screen, OnAPhoneTheOpenTabsIconIsMarked) {
  mobile();
  openScreen();
  press("GunsIcon");
  EXPECT_EQ(hover(2), "Over");
  press("PerksIcon");
  EXPECT_EQ(hover(2), "Out");
  EXPECT_EQ(hover(4), "Over");
  u->menuIcons[0]->Over();
  EXPECT_EQ(hover(1), "") << "hover does nothing on a phone";
}

TEST_F(Screen, WithAMouseTheOpenTabsIconIsNotMarked) {
  openScreen();
  press("GunsIcon");
  feed.pointer(app.world.input(), {5, 5}); // away from every icon
  step(0.1f);
  EXPECT_EQ(hover(2), "Out");
  EXPECT_EQ(u->state, 2);
}

// Closing without a new tab: ShowDefault (the options panel opening) hides the panel a second
// later; BackToIdle (a click on the room) leaves it active, off-screen.
TEST_F(Screen, ClosingTheOpenTabWithOrWithoutItsHide) {
  openScreen();
  press("PowersIcon");
  step(0.5f);
  u->ShowDefault();
  EXPECT_EQ(u->state, 0);
  step(1.1f);
  EXPECT_FALSE(active(u->powersT));
  press("PowersIcon");
  step(0.5f);
  u->BackToIdle();
  EXPECT_EQ(u->state, 0);
  step(1.5f);
  EXPECT_TRUE(active(u->powersT));
}

// Lit for the first second, then dark for a tenth, then lit again.
TEST_F(Screen, TheLampStaysLitForASecondThenFlickers) {
  openScreen();
  auto lit = [&] { return u->goSparks->enabled() && u->goLight->enabled(); };
  step(0.8f);
  EXPECT_TRUE(lit());
  step(0.15f);
  EXPECT_FALSE(lit());
  step(0.15f);
  EXPECT_TRUE(lit());
  EXPECT_GE(u->blinkTimer, 1.8f) << "the next lit spell lasts 2 to 5 seconds";
}

} // namespace
