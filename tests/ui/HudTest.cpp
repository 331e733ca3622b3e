// HUD widgets: the progress bar's percentages and its coming in, the banner's typing and its
// end, the floating text and the info box.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "ui/InfoBox.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/ShowText.hpp"
#include "ui/TextAnim.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The smallest widget the bar can drive: Start plays first, Progress holds the gauge and End plays
// on hiding. The tests check these animation names.
std::shared_ptr<const dr::WidgetData> barData() {
  dr::WidgetData d;
  d.parts = {{"fill", dr::WidgetPartKind::Gauge}};
  dr::WidgetAnimation start;
  start.name = "Start";
  start.duration = 0.5f;
  // The event sits at the very end of the animation, so the fill cannot begin until Start has
  // played for its full 0.5 s.
  start.event(0.5f, "Start");
  dr::WidgetAnimation progress;
  progress.name = "Progress";
  progress.gaugeFill("fill");
  dr::WidgetAnimation end;
  end.name = "End";
  end.duration = 0.5f;
  d.animations = {start, progress, end};
  return dr::WidgetData::make(std::move(d));
}

// One animation of 2 s for each kind of banner. Its length decides when the banner's widget turns
// itself off, so a test that expects that must step further than 2 s.
std::shared_ptr<const dr::WidgetData> bannerData() {
  dr::WidgetData d;
  d.parts = {{"plate", dr::WidgetPartKind::Picture}};
  for (const char* name : {"Day", "Victory", "Death"}) {
    dr::WidgetAnimation a;
    a.name = name;
    a.duration = 2.0f;
    a.scale("plate", 0, {0.5f, 0.5f}).scale("plate", 0.3f, {1, 1});
    d.animations.push_back(a);
  }
  return dr::WidgetData::make(std::move(d));
}

// Builds the bar and the banner by hand in a bare world, without a level. The world owns the
// objects; the plain pointers here are for looking at them and must not be used once their object
// is removed.
class Hud : public ::testing::Test {
protected:
  dr::World world{3};
  GM* gm = nullptr;
  Spawner* spawner = nullptr;
  ProgressBar* bar = nullptr;
  TextAnim* banner = nullptr;
  dr::SceneObject* infoBox = nullptr;

  void SetUp() override {
    gm = &world.createObject("GM").addComponent<GM>();
    auto& so = world.createObject("Spawner");
    so.setActive(false); // holds the day only; no waves in these tests
    spawner = &so.addComponent<Spawner>();
    gm->spawner = spawner;
  }

  // The object is switched off before the text is added. The bar's labels start that way so that a
  // test can see the bar turn them on.
  dr::Text& text(const char* name, bool active = true) {
    auto& o = world.createObject(name);
    o.setActive(active);
    return o.addComponent<dr::Text>();
  }

  void makeBar() {
    auto& o = world.createObject("ProgressBar");
    bar = &o.addComponent<ProgressBar>();
    auto& w = world.createObject("BarWidget");
    bar->mainSK = &w.addComponent<dr::Widget>(barData());
    bar->progressText = &text("Percent", false);
    bar->curDay = &text("DayLabel", false);
    infoBox = &world.createObject("InfoBox");
    infoBox->setActive(false);
    bar->infoBox = infoBox;
    gm->progressBar = bar;
  }

  // Takes the bar pointer as it stands, so call makeBar first; otherwise the banner gets a null
  // bar.
  void makeBanner() {
    auto& o = world.createObject("Banner");
    banner = &o.addComponent<TextAnim>();
    auto& w = world.createObject("BannerWidget");
    banner->sk = &w.addComponent<dr::Widget>(bannerData());
    banner->curText = &text("BannerText");
    banner->progressBar = bar;
    gm->showText = banner;
  }

  // Rounds to the nearest whole frame: 0.15 s is 9 frames and 0.38 s, or 22.8 frames, becomes 23.
  void step(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
};

struct PercentCase {
  float cur, max;
  const char* text;
  float percent;
};
class BarPercent : public Hud, public ::testing::WithParamInterface<PercentCase> {};

// The percentage is the part already gone: 30 left of 40 gives 25 %, a target of 25 / 30 = 0.833.
// The text cuts 99.9 to "99%" while the target keeps the fraction, 3.33. A negative remainder is
// not clamped: -3 of 50 gives 106 %.
TEST_P(BarPercent, TextIsTruncatedAndTheFillTargetIsPercentOverThirty) {
  const PercentCase c = GetParam();
  makeBar();
  world.step(kFrame);
  bar->UpdateState(c.cur, c.max);
  EXPECT_EQ(bar->progressText->text, c.text);
  EXPECT_NEAR(bar->targetFrame, c.percent / 30, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, BarPercent,
                         ::testing::Values(PercentCase{30, 40, "25%", 25}, PercentCase{1, 1000, "99%", 99.9f},
                                           PercentCase{40, 40, "0%", 0}, PercentCase{0, 50, "100%", 100},
                                           PercentCase{-3, 50, "106%", 106})); // boss minions past the wave

TEST_F(Hud, TheBarComesInAfterItsStartEventAndItsFillFollows) {
  makeBar();
  spawner->curDay = 3;
  world.step(kFrame);
  EXPECT_FALSE(bar->updateBar);
  bar->Init();
  // Together with the next step this brackets the moment the labels appear: hidden 9 frames after
  // Init, shown after 15, so between 0.15 and 0.25 s.
  step(0.15f);
  EXPECT_FALSE(bar->progressText->object().activeSelf());
  step(0.1f);
  EXPECT_TRUE(bar->progressText->object().activeSelf());
  EXPECT_EQ(bar->progressText->text, "0%");
  EXPECT_EQ(bar->curDay->text, "Day 3");
  EXPECT_TRUE(infoBox->activeSelf()) << "days after the first flash the info box";
  EXPECT_FALSE(bar->updateBar) << "the fill waits for the Start event";

  // Now 0.85 s after Init, well past the Start event at 0.5 s.
  step(0.6f);
  ASSERT_TRUE(bar->updateBar);
  ASSERT_TRUE(bar->mainTrack);
  EXPECT_EQ(bar->mainTrack->animationName(), "Progress");
  // The track does not run by itself; the bar moves its time to set the fill, so the track time
  // read below is the fill reached.
  EXPECT_EQ(bar->mainTrack->timeScale, 0);
  bar->UpdateState(30, 40);
  step(1);
  EXPECT_NEAR(bar->mainTrack->trackTime, 25.0f / 30.0f, 1e-3);

  bar->Hide();
  EXPECT_FALSE(bar->updateBar);
  EXPECT_EQ(bar->mainTrack->animationName(), "End");
  EXPECT_FALSE(bar->progressText->object().activeSelf());
  EXPECT_FALSE(bar->curDay->object().activeSelf());
}

// The day is left at the spawner's starting value, so this is the other side of the check for day
// 3 above.
TEST_F(Hud, OnDayOneTheInfoBoxStaysHidden) {
  makeBar();
  world.step(kFrame);
  bar->Init();
  step(0.3f);
  EXPECT_TRUE(bar->curDay->object().activeSelf());
  EXPECT_FALSE(infoBox->activeSelf());
}

TEST_F(Hud, TheDayBannerTypesInThreeTenthsOfASecond) {
  makeBar();
  makeBanner();
  spawner->curDay = 10;
  // Cleared first, so that finding it true later shows that the banner set it.
  gm->canBoss = false;
  world.step(kFrame); // the banner's first frame shows the day
  EXPECT_EQ(banner->targetString, "DAY 10");
  EXPECT_FLOAT_EQ(banner->textSpeed, 0.05f);
  std::vector<int> lengthAtFrame;
  for (int f = 0; f < 30; ++f) {
    // The length is taken before the step, so entry 0 belongs to the frame that started the
    // banner. "DAY 10" has 6 characters, and 6 x 0.05 s = 0.3 s; the tolerance of 1 allows for a
    // character landing a frame early or late.
    lengthAtFrame.push_back(static_cast<int>(banner->curText->text.size()));
    world.step(kFrame);
  }
  // One more character every 3 frames (0.05 s), the whole text at 0.3 s.
  for (int f = 0; f < 30; ++f) EXPECT_NEAR(lengthAtFrame[static_cast<size_t>(f)], std::min(6, f / 3), 1) << f;
  EXPECT_EQ(banner->curText->text, "DAY 10");

  step(1.4f); // 1.7 s after InitText
  EXPECT_TRUE(banner->curText->text.empty());
  EXPECT_TRUE(gm->canBoss) << "the day's kills drive the bar from now on";
  step(0.3f);
  // The test itself never calls Init on the bar, so an active label means that the end of the day
  // banner brought the bar in.
  EXPECT_TRUE(bar->curDay->object().activeSelf());
}

TEST_F(Hud, AVictoryBannerHidesTheBarAndDoesNotBringItBack) {
  makeBar();
  makeBanner();
  world.step(kFrame);
  step(2.5f); // day 1's banner has ended and the bar is in
  ASSERT_TRUE(bar->curDay->object().activeSelf());
  // Day 1's banner has set this to true, so it is cleared again to show that the victory banner
  // leaves it alone.
  gm->canBoss = false;
  banner->InitText(2);
  EXPECT_EQ(banner->targetString, "VICTORY");
  // Checked without a step in between: InitText hides the bar at once.
  EXPECT_FALSE(bar->curDay->object().activeSelf());
  step(3);
  EXPECT_EQ(banner->curText->text, "");
  EXPECT_FALSE(gm->canBoss);
  EXPECT_FALSE(bar->curDay->object().activeSelf());
  EXPECT_FALSE(banner->sk->object().activeSelf()) << "the widget goes when its animation completes";

  // The widget was turned off when the last animation completed, so InitText has to turn it on
  // again.
  banner->InitText(3);
  EXPECT_EQ(banner->targetString, "YOU DIED");
  EXPECT_TRUE(banner->sk->object().activeSelf());
}

TEST_F(Hud, AFloatingTextHoldsRisesFadesAndGoes) {
  auto& o = world.createObject("Float");
  auto& t = o.addComponent<dr::Text>();
  t.color = {1, 0.8f, 0, 1};
  auto& outline = o.addComponent<dr::Outline>();
  auto& s = o.addComponent<ShowText>();
  s.text = &t;
  s.outline = &outline;
  // The target has the same colour with an alpha of 0, so the text fades without changing hue.
  s.targetText = {1, 0.8f, 0, 0};
  s.targetOutline = {0, 0, 0, 0};
  // A weak handle that turns empty when the object goes; after the long step below, the references
  // to the object and its components must not be touched.
  dr::Ref<dr::SceneObject> ref(&o);

  // 23 frames are 0.383 s, just inside the 0.4 s hold. The height checked next means a rise of
  // about one unit per second.
  step(0.38f);
  EXPECT_FLOAT_EQ(t.color.a, 1) << "fully visible for 0.4 s";
  EXPECT_NEAR(o.transform().position().y, 0.38f, 0.02f);
  step(0.2f);
  EXPECT_LT(t.color.a, 1);
  EXPECT_LT(outline.effectColor.a, 0.5f);
  step(3);
  EXPECT_FALSE(ref) << "removed once the text has faded";
}

TEST_F(Hud, TheInfoBoxFlashesInAndOutOnceThenTurnsOff) {
  auto& o = world.createObject("InfoBox");
  // Kept inactive while the fields are filled in, because activating the object is what starts the
  // flash: the image's alpha is already 0 before any step.
  o.setActive(false);
  auto& img = o.addComponent<dr::Image>();
  auto& t = o.addComponent<dr::Text>();
  auto& box = o.addComponent<InfoBox>();
  box.image = &img;
  box.text = &t;
  box.color = {1, 1, 1, 1};
  box.targetColor = {1, 1, 1, 0};
  o.setActive(true);
  EXPECT_FLOAT_EQ(img.color.a, 0);
  float peak = 0;
  int frames = 0;
  // The cap of 600 frames ends the loop if the box never turns off; the expectation below is
  // stricter, under 300 frames or 5 s.
  while (o.activeSelf() && frames < 600) {
    world.step(kFrame);
    peak = std::max(peak, img.color.a);
    ++frames;
  }
  EXPECT_FALSE(o.activeSelf());
  EXPECT_GT(peak, 0.98f);
  EXPECT_NEAR(t.color.a, img.color.a, 1e-6);
  EXPECT_LT(frames, 300);
}

// Delayed calls and the typing routine belong to their widget: removing it ends them quietly.
TEST_F(Hud, RemovedWidgetsDropTheirPendingCallsAndTyping) {
  makeBar();
  makeBanner();
  world.step(kFrame);
  bar->Init();
  world.remove(bar->object());
  world.remove(banner->object());
  // Long enough for the Start event, the typing and the banner's end to have come due, had they
  // outlived their widgets.
  step(2.5f);
  EXPECT_TRUE(gm->progressBar == nullptr);
  EXPECT_TRUE(gm->showText == nullptr);
  // A typing routine that was not stopped with its banner would still be counted here.
  EXPECT_EQ(world.routineCount(), 0u);
}

} // namespace
