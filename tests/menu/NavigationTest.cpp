// Moving between the title, the upgrades screen, the map choice and the maps, by the buttons a
// person presses and by the Escape key; the map locks; one scene change per button.
#include "MenuFixture.hpp"

#include "enemies/MenuZombie.hpp"
#include "menu/Upgrades.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "ui/Options.hpp"

#include <cmath>
#include <vector>

namespace {

using test::Menus;

struct Route {
  const char* from;
  const char* button;
  bool firstTime;
  int level1Days, level2Days;
  const char* to;
};

// clang-format off
const Route kRoutes[] = {
  // from        button           first  map 1  map 2  to
  {"MainMenu",  "PlayButton",    true,  0,     0,     "Level1"},
  {"MainMenu",  "PlayButton",    false, 0,     0,     "Upgrades"},
  {"Upgrades",  "MapButton",     false, 0,     0,     "Map"},
  {"Upgrades",  "BackButton",    false, 0,     0,     "MainMenu"},
  {"Map",       "BackButton",    false, 0,     0,     "Upgrades"},
  {"Map",       "Level1Button",  false, 0,     0,     "Level1"},
  {"Map",       "Level2Button",  false, 15,    0,     "Level2"},
  {"Map",       "Level3Button",  false, 15,    15,    "Level3"},
};
// clang-format on

class Navigation : public Menus, public ::testing::WithParamInterface<Route> {};

TEST_P(Navigation, EachButtonLeadsToItsScene) {
  const Route& r = GetParam();
  P->firstTime = r.firstTime;
  P->level1Days = r.level1Days;
  P->level2Days = r.level2Days;
  open(r.from);
  ASSERT_TRUE(press(r.button)) << r.button;
  settle();
  EXPECT_EQ(scene(), r.to) << r.from << " " << r.button;
}

INSTANTIATE_TEST_SUITE_P(Routes, Navigation, ::testing::ValuesIn(kRoutes));

TEST_F(Menus, TheFirstPlayGoesStraightIntoTheFirstMapAndLaterPlaysToTheUpgradesScreen) {
  ASSERT_TRUE(P->firstTime) << "a new profile";
  open("MainMenu");
  press("PlayButton");
  settle();
  EXPECT_EQ(scene(), "Level1");
  EXPECT_FALSE(P->firstTime);
  open("MainMenu");
  press("PlayButton");
  settle();
  EXPECT_EQ(scene(), "Upgrades");
}

// Escape is the back control of both screens: upgrades to the title, the map choice to upgrades.
TEST_F(Menus, EscapeGoesBackOneScreen) {
  open("Map");
  key("Escape");
  settle();
  EXPECT_EQ(scene(), "Upgrades");
  key("Escape");
  settle();
  EXPECT_EQ(scene(), "MainMenu");
  key("Escape");
  settle();
  EXPECT_EQ(scene(), "MainMenu") << "the title has nowhere to go back to";
}

// Whichever tab is open, the back button and the Escape key leave for the title.
class BackFromTab : public Menus, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(BackFromTab, LeavesForTheTitle) {
  const auto [icon, byKey] = GetParam();
  P->firstTime = false;
  open("Upgrades");
  ASSERT_TRUE(press(icon));
  step(0.5f);
  if (byKey)
    key("Escape");
  else
    ASSERT_TRUE(press("BackButton"));
  settle();
  EXPECT_EQ(scene(), "MainMenu") << icon;
}

INSTANTIATE_TEST_SUITE_P(Tabs, BackFromTab,
                         ::testing::Combine(::testing::Values("SkinsIcon", "GunsIcon", "ChallengesIcon", "PerksIcon",
                                                              "PowersIcon"),
                                            ::testing::Bool()));

// A map opens once the map before it has a best day above 14: the button, its label, the card's
// day label and its padlock all follow.
struct Lock {
  int level1Days, level2Days;
  bool open2, open3;
  const char* map2Label;
  const char* map3Label;
};
// clang-format off
const Lock kLocks[] = {
  // map 1  map 2  map 2 open  map 3 open  map 2 label  map 3 label
  {14,      0,     false,      false,      "LOCKED",    "LOCKED"},
  {15,      0,     true,       false,      "DAY 0",     "LOCKED"},
  {15,      14,    true,       false,      "DAY 14",    "LOCKED"},
  {30,      15,    true,       true,       "DAY 15",    "DAY 0"},
  {0,       15,    false,      true,       "LOCKED",    "DAY 0"},
};
// clang-format on

class MapLocks : public Menus, public ::testing::WithParamInterface<Lock> {};

TEST_P(MapLocks, FollowThePreviousMapsBestDay) {
  const Lock& l = GetParam();
  P->level1Days = l.level1Days;
  P->level2Days = l.level2Days;
  open("Map");
  auto card = [&](int n) { return app.world.find("MapCard" + std::to_string(n)); };
  auto text = [&](int n, const char* child) {
    dr::SceneObject* o = card(n)->findChild(child);
    return o ? o->getComponent<dr::Text>()->text : std::string("(none)");
  };
  EXPECT_EQ(text(1, "BestDay"), "DAY " + std::to_string(l.level1Days));
  EXPECT_EQ(text(2, "BestDay"), l.map2Label);
  EXPECT_EQ(text(3, "BestDay"), l.map3Label);
  const bool open[] = {l.open2, l.open3};
  for (int n = 2; n <= 3; ++n) {
    const bool o = open[n - 2];
    const auto button = find("Level" + std::to_string(n) + "Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->enabled, o) << "map " << n;
    EXPECT_EQ(button->text, o ? "PLAY" : "complete day 15") << "map " << n;
    EXPECT_EQ(card(n)->findChild("Picture/Lock")->activeSelf(), !o) << "map " << n << "'s padlock";
  }
  // A locked map's button takes no click at all.
  if (!l.open2) {
    press("Level2Button");
    settle();
    EXPECT_EQ(scene(), "Map");
  }
}

INSTANTIATE_TEST_SUITE_P(Days, MapLocks, ::testing::ValuesIn(kLocks));

// A button pressed again while its wipe covers the screen starts nothing more, and neither does
// another button of the screen: the first destination stands.
TEST_F(Menus, ASecondPressDuringTheWipeStartsNoSecondSceneChange) {
  open("Map");
  const int loads = app.world.scenes().loadCount();
  press("Level1Button");
  press("Level1Button");
  step(0.3f);
  press("BackButton");
  key("Escape");
  settle();
  EXPECT_EQ(scene(), "Level1");
  EXPECT_EQ(app.world.scenes().loadCount(), loads + 1);
}

} // namespace

// The title's gear opens the options over it; Escape closes the panel and the title stays.
TEST_F(Menus, TheTitlesGearOpensTheOptionsAndEscapeOnlyClosesThem) {
  open("MainMenu");
  ASSERT_TRUE(press("OptionsButton"));
  step(0.5f);
  ASSERT_NE(Options::instance.get(), nullptr);
  EXPECT_TRUE(Options::instance->isOpen());
  EXPECT_FALSE(find("PlayButton").has_value()) << "the title's buttons hide under the panel";
  key("Escape");
  settle();
  EXPECT_FALSE(Options::instance->isOpen());
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_TRUE(find("PlayButton").has_value());
}

// Zombies shamble across the title's graveyard, each walking its own way.
TEST_F(Menus, ZombiesWalkAcrossTheTitle) {
  open("MainMenu");
  std::vector<std::pair<const dr::SceneObject*, float>> zombies;
  for (auto& o : app.world.objects())
    if (o->getComponent<MenuZombie>()) zombies.emplace_back(o.get(), o->transform().position().x);
  ASSERT_GE(zombies.size(), 3u);
  step(2);
  for (const auto& [z, x] : zombies) EXPECT_GT(std::abs(z->transform().position().x - x), 1) << z->name;
}

// On the upgrades screen the gear's options close the open tab, and Escape then closes only the
// panel: the screen stays until the next Escape.
TEST_F(Menus, TheUpgradesScreensOptionsCloseTheTabAndTakeTheFirstEscape) {
  open("Upgrades");
  ASSERT_TRUE(press("SkinsIcon"));
  step(0.5f);
  ASSERT_TRUE(press("OptionsButton"));
  step(0.5f);
  ASSERT_NE(Options::instance.get(), nullptr);
  EXPECT_TRUE(Options::instance->isOpen());
  EXPECT_EQ(app.world.find("Upgrades")->getComponent<Upgrades>()->state, 0) << "the open tab closed";
  key("Escape");
  settle();
  EXPECT_FALSE(Options::instance->isOpen());
  EXPECT_EQ(scene(), "Upgrades");
  key("Escape");
  settle();
  EXPECT_EQ(scene(), "MainMenu");
}
