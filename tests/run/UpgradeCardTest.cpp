// The upgrade cards on the real "Level1": the choice opening (music down, each card after its
// delay, its text 0.1 s later the first time and 0.2 s later after that, the icon frozen on the
// upgrade's frame), a click (the chosen card and the others, the choice closing 0.75 s later
// into the next day with the music back), and cards that are not active.
#include "RunFixture.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "player/Player.hpp"
#include "run/Upgrade.hpp"
#include "run/UpgradeTitles.hpp"

#include <set>

namespace {

using test::Run;

// The helpers read a card through its visible state and its animation tracks: 0 for its
// appearance, 1 for the pointer, 2 for the outcome of a click and 3 for the icon. An empty track
// reads as "".
class Cards : public Run {
protected:
  Upgrade& card(size_t i) { return *gm->upgrades.at(i).get(); }
  float music() {
    float v = -100;
    EXPECT_TRUE(gm->mixer && gm->mixer->getFloat("MusicVolume", v));
    return v;
  }
  std::string playing(Upgrade& c, int track) {
    const dr::TrackEntryPtr e = c.sk->state().getCurrent(track);
    return e ? e->animationName() : "";
  }
  bool textShown(Upgrade& c) { return c.curText->object().activeSelf(); }
  bool buttonShown(Upgrade& c) { return c.buttonGO->activeSelf(); }
  void open() {
    // The pause comes before the choice opens. Tests below take the end of this pause as the sign
    // that the choice has closed.
    gm->player->Pause(); // as the chest does
    gm->ShowUpgrade();
  }
  void openAndWait() {
    open();
    // All three cards must be active, since a card ignores clicks before that. After 120 frames, 2
    // s, the wait gives up without failing, and the caller's own checks then fail.
    for (int f = 0; f < 120 && !(card(0).isActive() && card(1).isActive() && card(2).isActive()); ++f)
      app.world.step(kFrame);
  }
};

TEST_F(Cards, TheChoiceOpensCardByCardEachTextAMomentLater) {
  P->isMusic = true;
  open();
  EXPECT_FLOAT_EQ(music(), GM::kChoiceMusicVolume);
  float t = 0;
  // -1 means not seen yet, so just the first frame in which a card or its text appears is
  // recorded.
  float shownAt[3] = {-1, -1, -1}, textAt[3] = {-1, -1, -1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(card(i).isActive());
    EXPECT_FALSE(buttonShown(card(i)));
    EXPECT_FALSE(textShown(card(i)));
  }
  while (t < 2) {
    app.world.step(kFrame);
    t += kFrame;
    for (size_t i = 0; i < 3; ++i) {
      if (shownAt[i] < 0 && card(i).isActive()) shownAt[i] = t;
      if (textAt[i] < 0 && textShown(card(i))) textAt[i] = t;
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    Upgrade& c = card(i);
    // A delay ends on a whole frame, so the measured time may be off by about one; half a frame
    // more covers rounding in the summed time.
    EXPECT_NEAR(shownAt[i], c.delay, 1.5f * kFrame) << "card " << i;
    EXPECT_NEAR(textAt[i] - shownAt[i], Upgrade::kFirstTextDelay, 1.5f * kFrame) << "card " << i;
    EXPECT_TRUE(buttonShown(c));
    // Card types count from 1 and the texts from 0.
    EXPECT_EQ(c.curText->text, gm->upgradesText.at(static_cast<size_t>(c.type - 1)));
    ASSERT_TRUE(c.titleText);
    EXPECT_EQ(c.titleText->text, UpgradeTitle(c.type));
    EXPECT_TRUE(c.titleText->object().activeSelf()) << "the name comes with the text";
    EXPECT_EQ(playing(c, 0), "Start");
    const dr::TrackEntryPtr icon = c.sk->state().getCurrent(3);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->animationName(), "Icon");
    EXPECT_EQ(icon->timeScale, 0);
    // The time lies inside the frame, away from its edges: type 5 gives 4.6 / 30 = 0.1533 s,
    // between 4 / 30 and 5 / 30, so rounding cannot pick a neighbouring icon.
    EXPECT_FLOAT_EQ(icon->trackTime, (static_cast<float>(c.type) - 0.4f) / 30) << "frame type - 1 of the strip";
  }
  EXPECT_LT(card(0).delay, card(1).delay);
  EXPECT_LT(card(1).delay, card(2).delay) << "left to right";
  EXPECT_TRUE(gm->player->isPaused()) << "no time limit: the choice waits";
}

TEST_F(Cards, AClickTakesTheUpgradeAndTheNextDayFollowsAfterThreeQuartersOfASecond) {
  P->isMusic = true;
  const int day = gm->spawner->curDay;
  openAndWait();
  Upgrade& chosen = card(1);
  const int32_t id = chosen.type;
  chosen.Over();
  EXPECT_EQ(playing(chosen, 1), "Over");
  chosen.Click();
  EXPECT_EQ(gm->cardsTaken, 1);
  EXPECT_EQ(gm->curUpgrades, std::vector<int32_t>{id});
  EXPECT_EQ(playing(chosen, 2), "Select");
  for (size_t i : {0u, 2u}) {
    EXPECT_FALSE(card(i).isActive());
    EXPECT_EQ(playing(card(i), 2), "No");
  }
  // Nothing more can be chosen while the cards close.
  card(0).Click();
  chosen.Click();
  EXPECT_EQ(gm->cardsTaken, 1);
  EXPECT_EQ(gm->curUpgrades.size(), 1u);

  int frames = 0;
  while (gm->player->isPaused() && frames < 120) {
    app.world.step(kFrame);
    ++frames;
  }
  // 0.75 s is 45 frames; the tolerance admits 44 to 46.
  EXPECT_NEAR(frames * kFrame, GM::kChoiceCloseDelay, 1.5f * kFrame);
  EXPECT_EQ(gm->spawner->curDay, day + 1);
  EXPECT_FLOAT_EQ(music(), 0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(card(i).sk->state().getCurrent(0), nullptr) << "every track cleared";
    EXPECT_EQ(card(i).sk->state().getCurrent(3), nullptr);
    EXPECT_FALSE(buttonShown(card(i)));
    EXPECT_FALSE(textShown(card(i)));
  }
}

TEST_F(Cards, WithTheMusicOffTheVolumeIsLeftAlone) {
  P->isMusic = false;
  // -80 is neither the volume of an open choice nor the 0 restored afterwards, so a write at
  // either end would show.
  gm->mixer->setFloat("MusicVolume", -80);
  openAndWait();
  EXPECT_FLOAT_EQ(music(), -80);
  card(0).Click();
  app.frames(60);
  EXPECT_FLOAT_EQ(music(), -80);
}

TEST_F(Cards, ACardThatIsNotActiveIgnoresThePointer) {
  // No frame is stepped after this, so even the card with the shortest delay would still be
  // inactive.
  open(); // set up, not yet shown
  Upgrade& c = card(2);
  c.Over();
  c.Out();
  c.Click();
  EXPECT_EQ(playing(c, 1), "");
  EXPECT_EQ(playing(c, 2), "");
  EXPECT_EQ(gm->cardsTaken, 0);
  EXPECT_TRUE(gm->curUpgrades.empty());
  EXPECT_TRUE(gm->player->isPaused());
}

TEST_F(Cards, LaterTextsFollowTheirCardsAfterAFifthOfASecond) {
  openAndWait();
  // Half a second lets the texts of the first choice appear, which uses up the shorter first
  // delay; the 60 frames after the click outlast the 0.75 s closing.
  app.frames(30);
  card(0).Click();
  app.frames(60);
  open();
  float t = 0, shownAt = -1, textAt = -1;
  while (t < 1.5f && textAt < 0) {
    app.world.step(kFrame);
    t += kFrame;
    if (shownAt < 0 && card(0).isActive()) shownAt = t;
    if (textAt < 0 && textShown(card(0))) textAt = t;
  }
  // The two text delays are 6 and 12 frames, so a tolerance of 1.5 frames still tells them apart.
  EXPECT_NEAR(textAt - shownAt, Upgrade::kTextDelay, 1.5f * kFrame);
}

TEST_F(Cards, TheFallbackCardShowsTenPercentMoreDamageWithTheDamageIcon) {
  // With all 25 upgrades already taken, no ordinary card is left to draw, and the three places get
  // the fallback.
  for (int id = 1; id <= 25; ++id) gm->curUpgrades.push_back(id);
  const float damage = gm->moreDamage;
  openAndWait();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(card(i).type, Upgrade::kFallback);
    EXPECT_EQ(card(i).curText->text, "<color=#00FF0C>10%</color> more damage");
    EXPECT_FLOAT_EQ(card(i).sk->state().getCurrent(3)->trackTime, 0.15333334f);
  }
  card(2).Click();
  EXPECT_NEAR(gm->moreDamage, damage + 0.1f, 1e-5f);
  // The fallback counts as a card taken but is not added to the list of upgrades.
  EXPECT_EQ(gm->curUpgrades.size(), 25u);
  EXPECT_EQ(gm->cardsTaken, 1);
}

// Every card id has its own name; what is no card has none.
TEST(UpgradeTitles, EachCardHasItsOwnName) {
  std::set<std::string_view> names;
  for (int id = 1; id <= GM::kUpgradeCount; ++id) names.insert(UpgradeTitle(id));
  names.insert(UpgradeTitle(100));
  // The set drops duplicates, so 26 entries for 25 upgrades and card 100 prove that no two names
  // are equal.
  EXPECT_EQ(names.size(), static_cast<size_t>(GM::kUpgradeCount + 1));
  EXPECT_FALSE(names.contains(""));
  for (int bad : {-1, 0, 26, 99, 101}) EXPECT_EQ(UpgradeTitle(bad), "") << bad;
}

} // namespace
