// Every piece of the kit on one screen, drawn by the real renderer: buttons at rest, under the
// pointer and disabled, a tab strip with a tab selected, a card grid, a bar and a scroll list
// scrolled part way, whose rows are cut at its edges.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/TabGroup.hpp"
#include "scenes/kit/Buttons.hpp"
#include "scenes/kit/Elements.hpp"
#include "scenes/kit/Layouts.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

namespace dr {
namespace {

using namespace scenes::kit;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

TEST(KitRender, ThePiecesDrawAndTheListIsCutAtItsEdges) {
  DesktopFrontEnd frontEnd;
  ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
  World world(1);
  frontEnd.attach(world);

  SceneObject& screen = canvas(world, "Gallery", 0);
  panel(world, screen, "Back", fill(), Look::Window);
  label(world, screen, "Title", {.pos = {0, -70}, .size = {1200, 90}, .anchor = kTop}, Look::Title, "ARMOURY");

  Button play = button(world, screen, "PlayButton", {.pos = {-600, 300}, .size = {300, 100}}, Look::Button, "PLAY");
  Button shop =
      button(world, screen, "ShopButton", {.pos = {-250, 300}, .size = {300, 100}}, Look::RewardButton, "SHOP", "coin");
  Button locked = button(world, screen, "LockedButton", {.pos = {100, 300}, .size = {300, 100}}, Look::MenuButton,
                         "LOCKED", "lock");
  locked.look.setInteractable(false);
  button(world, screen, "PauseButton", {.pos = {350, 300}, .size = {100, 100}}, Look::Button, "", "pause");
  (void)play;

  const std::vector<TabSpec> tabs{{"SkinsTab", "SKINS"},
                                  {"GunsTab", "GUNS"},
                                  {"ChallengesTab", "CHALLENGES"},
                                  {"PerksTab", "PERKS"},
                                  {"PowersTab", "POWERS"}};
  TabStrip strip = tabStrip(world, screen, "Tabs", {.pos = {-200, 160}, .size = {1300, 90}}, tabs);
  strip.group.select(1);

  CardGrid cards =
      cardGrid(world, screen, "Cards", {.pos = {-420, -170}, .size = {1000, 420}}, 3, 3, {290, 380}, "UpgradeCard");
  for (SceneObject* card : cards.cards) {
    icon(world, *card, "Icon", {.pos = {0, 60}, .size = {150, 150}}, "bolt", {1, 0.8f, 0.2f, 1});
    label(world, *card, "Text", {.pos = {0, -110}, .size = {250, 100}}, Look::Body, "+25% fire rate");
  }
  Bar xp = bar(world, screen, "XpBar", {.pos = {-420, -440}, .size = {900, 50}});
  xp.fill.fillAmount = 0.6f;

  ScrollList list = scrollList(world, screen, "GunList", {.pos = {560, -180}, .size = {520, 420}}, 90);
  for (int i = 0; i < 8; ++i) {
    SceneObject& row = addRow(world, list, "Gun" + std::to_string(i + 1));
    icon(world, row, "Icon", {.pos = {50, 0}, .size = {70, 70}, .anchor = kLeft}, "gunShotgun");
    label(world, row, "Name", {.pos = {40, 0}, .size = {300, 70}}, Look::Heading, "GUN " + std::to_string(i + 1));
  }
  world.step(kFrame);
  list.scroll.setOffset(60); // the first row is cut at the top edge

  // The pointer rests on the shop button (screen pixels, origin bottom-left).
  const float toScreen = kW / 1920.0f;
  world.input().pointerMove({(960 - 250) * toScreen, (540 + 300) * toScreen});
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_EQ(shop.look.state(), SelectState::Hovered);

  const std::string png = KIT_PNG;
  for (int i = 0; i < 3; ++i) {
    if (i == 2) ScreenCapture::of(world).captureScreenshot(png);
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  test::Shot shot;
  ASSERT_TRUE(shot.load(png)) << png;
  ASSERT_EQ(shot.w, kW);

  // The list spans x 300..820 and y -390..30 (from the screen's centre); inside its margins the
  // rows show, and the second row's top sits 60 + margin + row + gap below the viewport's top.
  const Color row = style(Look::ListRow).fill, back = style(Look::Panel).fill;
  auto near = [](const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
  };
  EXPECT_TRUE(near(shot.atCanvas(760, 20), row)) << "the first row, cut, fills the top of the viewport";
  EXPECT_FALSE(near(shot.atCanvas(760, 40), row)) << "nothing of it shows above the viewport";
  EXPECT_TRUE(near(shot.atCanvas(760, -370), row) || near(shot.atCanvas(760, -370), back));
  EXPECT_FALSE(near(shot.atCanvas(760, -400), row)) << "nor below it";
}

} // namespace
} // namespace dr
