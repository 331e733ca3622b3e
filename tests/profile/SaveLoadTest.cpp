// Moving the profile to and from the two stores: the phone build's "SaveData.dat" and the
// desktop build's preference keys, their written forms and what they accept.
#include "ProfileFixture.hpp"
#include "platform/storage/DataFolder.hpp"
#include "profile/FileManager.hpp"
#include "profile/SaveData.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

namespace {

std::filesystem::path dataFile(const char* name) {
  const char* src = std::getenv("DEADRISE_SOURCE_DIR");
  return std::filesystem::path(src ? src : ".") / "tests/profile/data" / name;
}

// A record in which every stored field differs from its first-run value and from the others.
SaveData distinctRecord() {
  SaveData d;
  int k = 1;
  auto fill = [&](const char*, auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, bool>)
      v = (k++ % 2) == 0;
    else if constexpr (std::is_same_v<T, float>)
      v = static_cast<float>(k++) + 0.1f;
    else
      v = 3 * k++;
  };
  SaveData::visitHead(d, fill);
  SaveData::visitChallenges(d, fill);
  d.curQuality = 3;
  // Distinct perk levels within their caps (a level past its cap is cut at the load).
  d.perkDamage = 1;
  d.perkCritChance = 9;
  d.perkCritDamage = 2;
  d.perkFireRate = 3;
  d.perkHP = 37;
  d.perkMoveSpeed = 7;
  d.perkMagnet = 4;
  d.perkRegen = 5;
  d.curGun = 5; // owned: the guns of even index are unlocked below
  d.curSkin = 7;
  d.skin7Unlocked = true;
  d.weapons.clear();
  for (int i = 0; i < 6; ++i)
    d.weapons.push_back({i % 2 == 0, 2 + i, 11.5f + static_cast<float>(i), 0.3f / static_cast<float>(i + 1),
                         7.25f + static_cast<float>(i), 150 + 10 * i});
  d.powers.clear();
  for (int i = 0; i < 25; ++i) d.powers.push_back(2 * i + 1);
  // Within their caps (a level past its cap is cut at the load), still all different.
  d.powers[17] = 10;
  d.powers[18] = 28;
  d.powers[19] = 6;
  d.powers[21] = 4;
  d.powers[22] = 24;
  d.powers[23] = 22;
  return d;
}

using test::firstRunRecord;
using test::put;
using test::slurp;
using test::snapshot;

class BothBuilds : public ::testing::TestWithParam<bool> {};

TEST_P(BothBuilds, SaveThenLoadReproducesEveryStoredField) {
  const bool mobile = GetParam();
  test::TempDir dir;
  const SaveData record = distinctRecord();
  {
    test::App app(mobile, dir.path);
    Main& m = app.boot();
    m.LoadFromSaveData(record);
    m.SaveGame();
  }
  test::App app(mobile, dir.path);
  EXPECT_EQ(snapshot(app.boot()), record);
  EXPECT_EQ(std::filesystem::exists(dir.path / "SaveData.dat"), mobile);
}

INSTANTIATE_TEST_SUITE_P(Stores, BothBuilds, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Phone" : "Desktop"; });

TEST(SaveFile, FirstRunSaveMatchesTheGoldenFileKeyForKey) {
  test::TempDir dir;
  test::App app(true, dir.path);
  app.boot().SaveGame();
  const std::string saved = slurp(dir.path / "SaveData.dat");
  const std::string golden = slurp(dataFile("SaveData.dat"));
  EXPECT_EQ(saved, golden) << "byte for byte: files saved before must read as they always did";

  // The key order, written out by hand from the record's declaration.
  const std::string expected =
      "isMusic isSound curQuality level1Days level2Days level3Days skillPoints perkDamage perkCritChance "
      "perkCritDamage perkFireRate perkHP perkMoveSpeed perkMagnet perkRegen firstTime curLV curXP maxXP coins gems "
      "curSkin curGun skin1Unlocked skin2Unlocked skin3Unlocked skin4Unlocked skin5Unlocked skin6Unlocked "
      "skin7Unlocked skin8Unlocked skin9Unlocked skin10Unlocked skin11Unlocked weapons curZombies maxZombies "
      "s1Current curCritHits maxCritHits s2Current curRockets maxRockets s3Current curBombs maxBombs s4Current "
      "curCoins maxCoins s5Current curDays maxDays s6Current curRecover maxRecover s14Current curWeaponUpg "
      "maxWeaponUpg s13Current curBosses maxBosses s15Current curPistols maxPistols s7Current curShotgun "
      "maxShotgun s8Current curSMG maxSMG s9Current curSnipers maxSnipers s10Current curFlamethrower "
      "maxFlamethrower s11Current curLauncher maxLauncher s12Current powers";
  for (const std::string& text : {saved, golden}) {
    auto j = nlohmann::ordered_json::parse(text);
    std::string keys;
    for (auto& [k, v] : j.items()) keys += (keys.empty() ? "" : " ") + k;
    EXPECT_EQ(keys, expected);
    std::string gunKeys;
    for (auto& [k, v] : j["weapons"][0].items()) gunKeys += k + " ";
    EXPECT_EQ(gunKeys, "unlocked upgrade damage fireRate range price ");
    EXPECT_TRUE(j["powers"][0].is_number_integer());
    EXPECT_TRUE(j["isMusic"].is_boolean());
  }
}

TEST(SaveFile, OtherNumberFormsLoad) {
  test::TempDir dir;
  put(dir.path / "SaveData.dat",
      R"({"coins": 1.0, "gems": 1e2, "curLV": 3, "curXP": 12, "maxXP": 1.5e2, "curGun": 2.0,
          "weapons": [{"unlocked": true}, {"unlocked": true}, {}, {}, {}, {}],
          "maxZombies": 62, "powers": [1.0, 2, 3e0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
          20, 21, 22, 23, 24, 25], "skillPoints": -0})");
  test::App app(true, dir.path);
  Main& m = app.boot();
  EXPECT_EQ(m.coins, 1);
  EXPECT_EQ(m.gems, 100);
  EXPECT_EQ(m.curLV, 3);
  EXPECT_FLOAT_EQ(m.curXP, 12);
  EXPECT_FLOAT_EQ(m.maxXP, 150);
  EXPECT_EQ(m.curGun, 2);
  EXPECT_FLOAT_EQ(m.maxZombies, 62);
  EXPECT_EQ(m.powers[0], 1);
  EXPECT_EQ(m.powers[2], 3);
  EXPECT_EQ(m.powers[24], 25);
  EXPECT_EQ(m.skillPoints, 0);
}

TEST(SaveFile, WriteFailureIsLoggedAndReported) {
  test::TempDir dir;
  put(dir.path / "blocker", "a file where a folder should be");
  test::LogCatcher logs;
  dr::DataFolder folder(dir.path / "blocker" / "data");
  EXPECT_FALSE(FileManager::WriteToFile(&folder, "SaveData.dat", "{}"));
  EXPECT_EQ(logs.count("Failed to write to " + (dir.path / "blocker" / "data" / "SaveData.dat").string() +
                       " with exception "),
            1);
  std::string result = "stale";
  EXPECT_FALSE(FileManager::LoadFromFile(&folder, "SaveData.dat", result));
  EXPECT_EQ(result, "");
}

TEST(Preferences, OnlyCoinsStoredSetsOnlyTheCoins) {
  SaveData expected = firstRunRecord();
  test::App app;
  app.world.system<dr::AppStorage>()->preferences().setInt("coins", 55);
  expected.coins = 55;
  EXPECT_EQ(snapshot(app.boot()), expected);
}

TEST(Preferences, BooleansAreTrueOnlyForOne) {
  test::App app;
  auto& store = app.world.system<dr::AppStorage>()->preferences();
  store.setInt("isMusic", 2); // preset true
  store.setInt("skin2Unlocked", 1);
  store.setInt("w1unlocked", -1); // Shotgun, preset locked
  store.setInt("w0unlocked", 0);
  Main& m = app.boot();
  EXPECT_FALSE(m.isMusic);
  EXPECT_TRUE(m.skin2Unlocked);
  EXPECT_FALSE(m.weapons[1].unlocked);
  EXPECT_FALSE(m.weapons[0].unlocked);
  EXPECT_FALSE(m.GetBool("isMusic", true));
  EXPECT_TRUE(m.GetBool("missing", true));
}

TEST(Preferences, KeysAndKindsAsWritten) {
  test::App app;
  Main& m = app.boot();
  m.weapons[2].fireRate = 0.75f;
  m.powers[24] = 4;
  m.SaveGame();
  auto& store = app.world.system<dr::AppStorage>()->preferences();
  EXPECT_EQ(store.size(), 34u + 6 * 6 + 25 + 45);
  EXPECT_EQ(store.getInt("isSound", -1), 1);
  EXPECT_EQ(store.getInt("firstTime", -1), 1);
  EXPECT_FLOAT_EQ(store.getFloat("w2firerate", -1), 0.75f);
  EXPECT_EQ(store.getInt("w5price", -1), m.weapons[5].price);
  EXPECT_EQ(store.getInt("power24", -1), 4);
  EXPECT_FLOAT_EQ(store.getFloat("maxZombies", -1), 50);
  EXPECT_EQ(store.getInt("s12Current", -1), 0);
  EXPECT_FLOAT_EQ(store.getFloat("maxXP", -1), 100);
  EXPECT_FALSE(store.hasKey("adTimer"));
  EXPECT_FALSE(store.hasKey("isMobile"));
}

TEST(Stores, TheTwoBuildsNeverSeeEachOthersProfile) {
  test::TempDir dir;
  {
    test::App desktop(false, dir.path);
    Main& m = desktop.boot();
    m.coins = 111;
    m.SaveGame();
  }
  const std::string prefsBefore = slurp(dir.path / dr::PreferenceStore::kFileName);
  {
    test::App phone(true, dir.path);
    Main& m = phone.boot();
    EXPECT_EQ(m.coins, 0); // the desktop's save is not carried over
    m.coins = 222;
    m.SaveGame();
  }
  EXPECT_EQ(slurp(dir.path / dr::PreferenceStore::kFileName), prefsBefore);
  test::App desktop(false, dir.path);
  EXPECT_EQ(desktop.boot().coins, 111);
}

} // namespace
