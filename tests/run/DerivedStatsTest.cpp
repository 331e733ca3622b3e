// The run manager's set-up: the stats it derives from the profile and the card texts.
#include "profile/ProfileFixture.hpp"
#include "profile/SaveData.hpp"
#include "run/GM.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks what a run's manager works out from the profile when a level starts. A test edits the
// booted profile through startRun, which then loads the level and hands back the manager. The
// table of cases compares that manager with a Stats whose defaults are the numbers of an untouched
// profile, and with() changes just the fields a case should move, so a bonus leaking into another
// stat fails too. The single tests further down use the same path for the saved file, the
// manager's lifetime, the joystick and the card texts.
struct Stats {
  // Factors rest at 1 and added chances at 0, so an absent bonus leaves its stat alone. hpTimer is
  // in seconds, and 0 is what a profile without the regeneration perk gets.
  float maxHP = 100, damage = 10, fireRate = 1, moreDamage = 1, gemRate = 3, coinRange = 5.5f, critChange = 0,
        critDamage = 2, lessDamage = 1, range = 1, hpTimer = 0, moveSpeed = 1, rocketChance = 0;
  bool dualPistols = false, canRocket = false;
  // Upgrade ids the run already lists at its start. The comparison is by order as well as content,
  // so {12, 2} would not match {2, 12}.
  std::vector<int32_t> curUpgrades;
};

struct StatsCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Edits the booted profile before the level loads. Fields it leaves alone keep a new profile's
  // values, which is how a case without curGun plays the starting gun.
  std::function<void(Main&)> profile;
  Stats expect;
};

// Boots the profile, lets the case shape it, then starts "Level1" and runs its first frame, in
// which the player adds its skin and gun cases.
GM& startRun(test::App& app, const std::function<void(Main&)>& shape) {
  Main& m = app.boot();
  // Has to sit between boot and load: the manager derives its stats while the level starts, so the
  // edits must already be in the profile by then.
  shape(m);
  app.world.scenes().load("Level1");
  app.frames(2);
  // The reference lasts only as long as the level's scene. Loading another level destroys this
  // manager, so callers must go back to GM::instance after that.
  return *GM::instance;
}

// Holds no state of its own: each case boots a separate app in the test body, so no profile edit
// reaches the next case.
class DerivedStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(DerivedStats, FromTheProfile) {
  test::App app;
  GM& gm = startRun(app, GetParam().profile);
  const Stats& e = GetParam().expect;
  // The float checks allow a few units in the last place, so an expected product such as 1.2f *
  // 1.1f * 1.2f matches whatever order the manager multiplies in.
  EXPECT_FLOAT_EQ(gm.maxHP, e.maxHP);
  // A run begins at full health, so a bonus to the maximum must reach the current health as well:
  // 138 of 138, not 100 of 138.
  EXPECT_FLOAT_EQ(gm.curHP, e.maxHP);
  EXPECT_FLOAT_EQ(gm.damage, e.damage);
  EXPECT_FLOAT_EQ(gm.fireRate, e.fireRate);
  EXPECT_FLOAT_EQ(gm.moreDamage, e.moreDamage);
  EXPECT_FLOAT_EQ(gm.gemRate, e.gemRate);
  EXPECT_FLOAT_EQ(gm.coinRange, e.coinRange);
  EXPECT_FLOAT_EQ(gm.critChange, e.critChange);
  EXPECT_FLOAT_EQ(gm.critDamage, e.critDamage);
  EXPECT_FLOAT_EQ(gm.lessDamage, e.lessDamage);
  EXPECT_FLOAT_EQ(gm.range, e.range);
  // The full interval, which ticking must not change. The running countdown is checked apart from
  // it and with slack: after a frame of 1/60 s, an interval of 4 leaves about 3.983, inside the
  // 0.02 allowed.
  EXPECT_FLOAT_EQ(gm.hpTimer, e.hpTimer);
  // The run's first frame tick has already taken one frame off the regeneration countdown.
  EXPECT_NEAR(gm.regenerationCountdown(), e.hpTimer, 0.02f);
  EXPECT_FLOAT_EQ(gm.moveSpeed, e.moveSpeed);
  EXPECT_FLOAT_EQ(gm.rocketChance, e.rocketChance);
  EXPECT_EQ(gm.dualPistols, e.dualPistols);
  EXPECT_EQ(gm.canRocket, e.canRocket);
  EXPECT_EQ(gm.curUpgrades, e.curUpgrades);
  // Charge and bullet speed are the same for every profile in the table, so they are fixed here
  // instead of being fields of Stats.
  EXPECT_FLOAT_EQ(gm.charge, 10);
  EXPECT_FLOAT_EQ(gm.bulletSpeed, 1);
}

// Starts from the untouched profile's numbers and lets the case overwrite its differences. With
// only hpTimer set to 5, the case still demands damage 10, fireRate 1 and so on.
Stats with(std::function<void(Stats&)> f) {
  Stats s;
  f(s);
  return s;
}

INSTANTIATE_TEST_SUITE_P(Profiles, DerivedStats,
                         ::testing::Values(StatsCase{"NewProfile", [](Main&) {}, Stats{}},
                                           StatsCase{"SkinNineWithTwoHealthPerks",
                                                     [](Main& m) {
                                                       m.curSkin = 9;
                                                       m.perkHP = 2;
                                                     },
                                                     with([](Stats& s) {
                                                       s.maxHP = 138;
                                                       s.lessDamage = 1.15f;
                                                       s.moveSpeed = 1 / 1.2f;
                                                     })},
                                           StatsCase{"FlamethrowerWithSkinEight",
                                                     [](Main& m) {
                                                       // Gun and skin belong together here: the same skin
                                                       // with gun 1, in the table's last case, must leave
                                                       // every stat at its default.
                                                       m.curGun = 5;
                                                       m.curSkin = 8;
                                                     },
                                                     with([](Stats& s) {
                                                       s.maxHP = 125;
                                                       s.lessDamage = 1.25f;
                                                       s.damage = 3;
                                                       s.curUpgrades = {2, 12};
                                                     })},
                                           StatsCase{"SniperBarsTwoUpgrades", [](Main& m) { m.curGun = 4; },
                                                     with([](Stats& s) {
                                                       // Same two ids as the Flamethrower case, but with no
                                                       // skin set, so the list follows from the gun alone.
                                                       s.damage = 45;
                                                       s.curUpgrades = {2, 12};
                                                     })},
                                           StatsCase{"ChallengeLevelsAndPerks",
                                                     [](Main& m) {
                                                       // Many bonuses at once, to show how they combine.
                                                       // Damage is missing from the expected changes on
                                                       // purpose: it must stay 10 while the bonus goes to
                                                       // moreDamage.
                                                       m.weapons[0].upgrade = 3;
                                                       m.s7Current = 10;
                                                       m.perkFireRate = 5;
                                                       m.s14Current = 7;
                                                       m.perkHP = 1;
                                                       m.s1Current = 3;
                                                       m.s15Current = 2;
                                                       m.s12Current = 1;
                                                       m.perkDamage = 2;
                                                       m.s13Current = 50;
                                                       m.s5Current = 4;
                                                       m.perkMagnet = 1;
                                                       m.s3Current = 4;
                                                       m.s9Current = 4;
                                                       m.perkCritChance = 1;
                                                       m.curSkin = 4;
                                                       m.s2Current = 10;
                                                       m.s10Current = 5;
                                                       m.perkCritDamage = 2;
                                                       m.s8Current = 20;
                                                       m.s11Current = 10;
                                                       m.perkRegen = 3;
                                                       m.s4Current = 10;
                                                       m.perkMoveSpeed = 5;
                                                     },
                                                     with([](Stats& s) {
                                                       // Fire rate bonuses multiply: 1.2 * 1.1 * 1.2 gives
                                                       // 1.584, where adding them up would give 1.5.
                                                       s.fireRate = 1.2f * 1.1f * 1.2f;
                                                       s.maxHP = 117;
                                                       s.moreDamage = 1.16f;
                                                       s.gemRate = 4.5f;
                                                       // The pickup range compounds too: 5.5 * 1.1 * 1.1 is
                                                       // 6.655, not the 6.6 that a single 20% would give.
                                                       s.coinRange = 5.5f * 1.1f * 1.1f;
                                                       // Critical chance adds up instead, to 0.19. It
                                                       // starts from 0, so multiplying could never raise
                                                       // it.
                                                       s.critChange = 0.02f + 0.02f + 0.15f;
                                                       s.critDamage = 2.25f;
                                                       s.lessDamage = 1.2f;
                                                       s.range = 1.1f;
                                                       // Shorter than the 5 seconds of perk level one in
                                                       // the next case: a better perk means a smaller
                                                       // number here.
                                                       s.hpTimer = 4;
                                                       s.moveSpeed = 1.1f * 1.2f;
                                                     })},
                                           StatsCase{"RegenerationPerkOne", [](Main& m) { m.perkRegen = 1; },
                                                     with([](Stats& s) { s.hpTimer = 5; })},
                                           StatsCase{"PistolsWithSkinTwoFireDual", [](Main& m) { m.curSkin = 2; },
                                                     with([](Stats& s) { s.dualPistols = true; })},
                                           StatsCase{"SmgWithSkinThree",
                                                     [](Main& m) {
                                                       // The skin's bonus shows in critDamage, 2.5 against
                                                       // the usual 2, while the 6 replaces the starting
                                                       // gun's damage of 10.
                                                       m.curGun = 3;
                                                       m.curSkin = 3;
                                                     },
                                                     with([](Stats& s) {
                                                       s.damage = 6;
                                                       s.critDamage = 2.5f;
                                                     })},
                                           StatsCase{"LauncherWithSkinFive",
                                                     [](Main& m) {
                                                       m.curGun = 6;
                                                       m.curSkin = 5;
                                                     },
                                                     with([](Stats& s) {
                                                       s.damage = 35;
                                                       // The flag and the chance go together: both stay at
                                                       // their defaults in every other case.
                                                       s.canRocket = true;
                                                       s.rocketChance = 0.1f;
                                                     })},
                                           StatsCase{"SkinCasesNeedTheirGun",
                                                     [](Main& m) {
                                                       m.curGun = 1;
                                                       m.curSkin = 8; // the Flamethrower's skin on the Pistols
                                                     },
                                                     Stats{}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunStart, SavesTheProfileAndNotesTheStartingPurse) {
  // Declared before the app so that it is destroyed after it, and the folder outlives whatever the
  // app still does on its way out.
  test::TempDir dir;
  test::App app(true, dir.path);
  GM& gm = startRun(app, [](Main& m) {
    m.coins = 70;
    m.gems = 4;
    m.firstTime = false;
  });
  // The purse before the first pickup. The end window later shows the run's take as an addition to
  // it, so it must equal the profile's coins at the start.
  EXPECT_EQ(gm.baseCoins, 70);
  EXPECT_EQ(gm.baseGems, 4);
  EXPECT_EQ(gm.curStage, 1);
  SaveData saved;
  // Read while the app is still running, so the file can only come from the start of the run and
  // not from a save at shutdown.
  std::ifstream in(dir.path / "SaveData.dat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_TRUE(saved.LoadFromJson(text));
  EXPECT_EQ(saved.coins, 70);
  EXPECT_FALSE(saved.firstTime);
}

TEST(RunStart, EachLevelSceneHasItsOwnFreshManager) {
  test::App app;
  GM& first = startRun(app, [](Main&) {});
  // Marks the first manager with a value no fresh one has, so the final check for 1 would catch a
  // manager carried over.
  first.moreDamage = 9;
  // A handle that does not keep the manager alive: it turns false once the scene change destroys
  // it. The plain reference `first` gives no such sign and must not be used after the load.
  const dr::Ref<GM> old(first);
  app.world.scenes().load("Level3");
  app.frames(2);
  EXPECT_FALSE(old);
  ASSERT_TRUE(GM::instance);
  EXPECT_EQ(GM::instance->curStage, 3);
  EXPECT_FLOAT_EQ(GM::instance->moreDamage, 1);
}

TEST(RunStart, JoystickShowsOnlyOnPhones) {
  // Both kinds of device get their own folder and app, so the second pass cannot find the first
  // one's save.
  for (bool mobile : {false, true}) {
    test::TempDir dir;
    test::App app(mobile, dir.path);
    GM& gm = startRun(app, [](Main&) {});
    ASSERT_TRUE(gm.joystick);
    EXPECT_EQ(gm.joystick->activeSelf(), mobile);
  }
}

TEST(CardTexts, FollowThePowers) {
  test::App app;
  GM& gm = startRun(app, [](Main& m) {
    // Levels are set before the run because the texts are built during its set-up. An entry here
    // shares its zero-based index with its text: powers[19] at 2 gives the 8 seconds in
    // upgradesText[19].
    m.powers[0] = 0;
    m.powers[19] = 2;
    m.powers[1] = 3;
    m.powers[24] = 5;
  });
  ASSERT_EQ(gm.upgradesText.size(), 25u);
  // Compared character by character, colour tags and spacing included, so rewording a card means
  // changing its line here.
  EXPECT_EQ(gm.upgradesText[0], "fires an additional bullet but you deal <color=#FF0000>30%</color> less damage");
  EXPECT_EQ(gm.upgradesText[19], "blocks damage once every <color=#00FF0C>8</color> seconds");
  EXPECT_EQ(gm.upgradesText[1], "<color=#00FF0C>56%</color> increased bullet speed");
  // Entries 12 and 14 were not edited above, so they show the wording at a new profile's level.
  EXPECT_EQ(gm.upgradesText[12], "<color=#00FF0C>25%</color>  increased range");
  EXPECT_EQ(gm.upgradesText[14], "kiling zombies heal <color=#00FF0C>1</color> health");
  EXPECT_EQ(gm.upgradesText[24], "maximum life becomes <color=#FF0000>1</color>, <color=#00FF0C>55%</color> "
                                 "increased move speed and fire rate");
  // Ids count from 1 while the lists count from 0, hence 1 to 25 for 25 entries. With all levels
  // at zero, each id must still give a text.
  for (int id = 1; id <= 25; ++id) EXPECT_FALSE(GM::UpgradeText(id, std::vector<int32_t>(25, 0)).empty()) << id;
}

} // namespace
