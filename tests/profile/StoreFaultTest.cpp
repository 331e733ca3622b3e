// What the profile's two stores do with what they cannot trust: damaged files are set aside
// before a save, never saved over, and the profile keeps its values; unreadable files are reported; impossible
// values are repaired; failing writes are reported and keep the saved profile. Each case runs
// through the phone build's "SaveData.dat" and the desktop build's preference file alike.
#include "ProfileFixture.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/FileOps.hpp"
#include "platform/storage/PreferenceStore.hpp"
#include "profile/FileManager.hpp"
#include "profile/PerkCaps.hpp"
#include "profile/ProfilePrefs.hpp"
#include "profile/SaveData.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using test::firstRunRecord;
using test::put;
using test::slurp;
using test::snapshot;

// The store file of the build.
std::string storeFile(bool mobile) { return mobile ? Main::kSaveFileName : dr::PreferenceStore::kFileName; }
// The name under which copy number `n` of the build's damaged store is kept.
std::string asideFile(bool mobile, int n) { return dr::DataFolder::asideName(storeFile(mobile), n); }
const char* buildName(bool mobile) { return mobile ? "Phone" : "Desktop"; }

// Counts files and folders alike, without going into subfolders. Comparing the count before and
// after a failed save shows whether a temporary file stayed behind, whatever its name.
int entries(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// ---- Damaged files ---------------------------------------------------------------------------

struct Damaged {
  // Becomes part of the test's name, so it has to be unique within the suite and made of letters
  // and digits.
  const char* name;
  bool mobile;
  // The exact content put in the store file; the set-aside copy must match it byte for byte.
  std::string text;
};

// Far longer than the 400 characters allowed for a log line, so a message that quoted the whole
// file would fail the length check.
const std::string kLongBrokenText = "{\"coins\": \"" + std::string(40000, 'a'); // a string never closed

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

// Boots on a damaged store, saves twice, then boots again. The load must leave the file alone, the
// first save must move it aside and write the new profile, and the second save must not make
// another copy.
TEST_P(DamagedFile, IsSetAsideAndTheProfileKeepsItsValues) {
  const Damaged& c = GetParam();
  // Taken before the log catcher is created, so the lines counted below come from the app under
  // test.
  const SaveData firstRun = firstRunRecord();
  test::TempDir dir;
  put(dir.path / storeFile(c.mobile), c.text);
  test::LogCatcher logs;
  {
    // The inner scope ends this app before the second one opens the same folder, so what the
    // second one loads can come from the disk alone.
    test::App app(c.mobile, dir.path);
    Main& m = app.boot();
    EXPECT_EQ(snapshot(m), firstRun);
    EXPECT_EQ(slurp(dir.path / storeFile(c.mobile)), c.text) << "a load alone changes nothing on disk";
    // Differs from the first-run coins, so the final boot can tell a saved profile from one that
    // fell back to its defaults.
    m.coins = 9;
    m.SaveGame();
    // The damaged file went out of the way, whole, before the save wrote over its name.
    EXPECT_EQ(slurp(dir.path / asideFile(c.mobile, 1)), c.text);
    m.SaveGame(); // a second save has nothing more to set aside
  }
  // One message for the boot and both saves together: neither save may repeat the report. The two
  // builds word it differently.
  EXPECT_EQ(logs.count(c.mobile ? "is not a readable profile" : "is damaged"), 1);
  for (auto& line : logs.lines()) EXPECT_LT(line.size(), 400u) << "a log line quotes only a short excerpt";
  EXPECT_EQ(slurp(dir.path / asideFile(c.mobile, 1)), c.text);
  EXPECT_FALSE(fs::exists(dir.path / asideFile(c.mobile, 2)));
  test::App again(c.mobile, dir.path);
  EXPECT_EQ(again.boot().coins, 9) << "the store's file holds the saved profile";
}

// One bad value condemns the whole file: in PhoneText the good "coins": 5 is not loaded, because
// "gems" holds a text. The integer cases sit just outside 32 bits, 2147483648 being one above the
// largest value and -2147483649 one below the smallest. A desktop value must be an object with a
// single kind, "i" or "f", so a bare 5 or both kinds together count as damage. 1e39 is beyond a
// float, whose largest value is about 3.4e38, and 1e999 is beyond even a double.
INSTANTIATE_TEST_SUITE_P(
    Both, DamagedFile,
    ::testing::Values(
        Damaged{"PhoneEmpty", true, ""}, Damaged{"PhoneCutShort", true, "{\"coins\": 5"},
        Damaged{"PhoneNotJson", true, "not json"}, Damaged{"PhoneArray", true, "[1, 2, 3]"},
        Damaged{"PhoneNumber", true, "42"}, Damaged{"PhoneNoKnownKey", true, R"({"hello": 1, "version": 2})"},
        Damaged{"PhoneEmptyObject", true, "{}"}, Damaged{"PhoneText", true, R"({"coins": 5, "gems": "many"})"},
        Damaged{"PhoneFraction", true, R"({"coins": 1.5})"},
        Damaged{"PhoneBeyond32Bits", true, R"({"coins": 3000000000})"},
        Damaged{"PhoneNumberForBool", true, R"({"firstTime": 1})"},
        Damaged{"PhoneGunField", true, R"({"weapons": [{"damage": "big"}]})"},
        Damaged{"PhoneGunsNotArray", true, R"({"weapons": {"0": 1}})"},
        Damaged{"PhoneNullPower", true, R"({"powers": [1, 2, null]})"},
        Damaged{"PhoneNumberOverflow", true, R"({"curXP": 1e999})"}, Damaged{"PhoneLong", true, kLongBrokenText},
        Damaged{"DesktopEmpty", false, ""}, Damaged{"DesktopNotJson", false, "not json"},
        Damaged{"DesktopArray", false, "[1]"}, Damaged{"DesktopNoKnownKey", false, R"({"hello": 1})"},
        Damaged{"DesktopValuesNumber", false, R"({"version": 1, "values": 5})"},
        Damaged{"DesktopValuesArray", false, R"({"values": [{"i": 1}]})"},
        Damaged{"DesktopOtherVersion", false, R"({"version": 2, "values": {}})"},
        Damaged{"DesktopBeyond32Bits", false, R"({"values": {"coins": {"i": 2147483648}}})"},
        Damaged{"DesktopBelow32Bits", false, R"({"values": {"coins": {"i": -2147483649}}})"},
        Damaged{"DesktopBareValue", false, R"({"values": {"coins": 5}})"},
        Damaged{"DesktopTwoKinds", false, R"({"values": {"coins": {"i": 1, "f": 2}}})"},
        Damaged{"DesktopFractionForInt", false, R"({"values": {"coins": {"i": 1.5}}})"},
        Damaged{"DesktopBeyondFloat", false, R"({"values": {"maxXP": {"f": 1e39}}})"},
        Damaged{"DesktopLong", false, kLongBrokenText}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter chooses the build, true for phone and false for desktop. Tests of this suite are
// spread over the file and share the one instantiation at its end.
class EachStore : public ::testing::TestWithParam<bool> {};

// Setting aside comes before writing, and a failure there has to stop the save: otherwise the new
// profile would replace the one remaining copy of the damaged file.
TEST_P(EachStore, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver) {
  const bool mobile = GetParam();
  test::TempDir dir;
  put(dir.path / storeFile(mobile), "damaged {");
  auto ops = std::make_shared<dr::FailingFileOps>();
  ops->fail(dr::FileCall::Link, ENOSPC); // no room for the copy
  {
    test::LogCatcher logs;
    test::App app(mobile, dir.path, ops);
    Main& m = app.boot();
    m.coins = 5;
    m.SaveGame();
    // The second try must fail in the same way: having reported the damage once does not entitle a
    // later save to write over the file.
    m.SaveGame();
    EXPECT_EQ(slurp(dir.path / storeFile(mobile)), "damaged {");
    EXPECT_FALSE(fs::exists(dir.path / asideFile(mobile, 1)));
    // Two failed saves, two reports; unlike the damage found at load, a save that did not happen
    // is reported again.
    EXPECT_EQ(logs.count(mobile ? "Profile not saved: the unreadable SaveData.dat cannot be set aside"
                                : "Preferences not saved: the damaged"),
              2);
    // Once the copy can be made, the next save makes it, then writes the profile.
    ops->clear(dr::FileCall::Link);
    m.SaveGame();
    // The retry still knows that the file on disk is the damaged one, so the copy is made although
    // two earlier tries failed.
    EXPECT_EQ(slurp(dir.path / asideFile(mobile, 1)), "damaged {");
  }
  test::App again(mobile, dir.path);
  // The change made before the failed saves was kept in memory and reached the disk with the third
  // one.
  EXPECT_EQ(again.boot().coins, 5);
}

// Five damaged files in a row are set aside as copies 2 to 6, since a folder occupies name 1. If
// kAsideCopies is 3, for instance, 6 - 3 = 3, so copies 4, 5 and 6 keep their text while 2 and 3
// are gone. The numbers go on rising: a name freed by removing an old copy is not used again, so a
// higher number means a newer copy.
TEST_P(EachStore, TheNewestDamagedCopiesAreKeptUnderDistinctNames) {
  const bool mobile = GetParam();
  test::TempDir dir;
  fs::create_directory(dir.path / asideFile(mobile, 1)); // a name already taken is skipped
  for (int start = 2; start <= 6; ++start) {
    // Replaces the good store written by the previous round, so the next boot meets a damaged file
    // again. The number in the text equals the number of the copy it should end up in.
    put(dir.path / storeFile(mobile), "damaged " + std::to_string(start));
    test::App app(mobile, dir.path);
    // Booting notices the damage, but it takes the save to move the file.
    app.boot().SaveGame();
  }
  for (int n = 2; n <= 6; ++n)
    EXPECT_EQ(slurp(dir.path / asideFile(mobile, n)),
              n > 6 - dr::DataFolder::kAsideCopies ? "damaged " + std::to_string(n) : "")
        << n;
  // The loop above compares content, where a removed copy and an empty file look the same; these
  // two checks demand that the old copies are really gone.
  EXPECT_FALSE(fs::exists(dir.path / asideFile(mobile, 2)));
  EXPECT_FALSE(fs::exists(dir.path / asideFile(mobile, 3)));
}

// ---- Files that cannot be read -----------------------------------------------------------------

struct Unreadable {
  const char* name;
  // Puts something at the store's path that exists but cannot be read as a profile.
  std::function<void(const fs::path&)> make;
  // The start of the reason as logged. It may be a mere beginning, as with "larger than", because
  // the log is searched for a part of the line.
  const char* reason;
};

// Pairs a case with a build, so the four kinds of unreadable file run on both stores.
class UnreadableFile : public ::testing::TestWithParam<std::tuple<Unreadable, bool>> {};

// Covers loading alone: the profile must boot with its first-run values and say once, naming the
// path and the reason, why the store was not used.
TEST_P(UnreadableFile, IsReportedOnceAndTheProfileKeepsItsValues) {
  const auto& [c, mobile] = GetParam();
  const SaveData firstRun = firstRunRecord();
  test::TempDir dir;
  const fs::path file = dir.path / storeFile(mobile);
  c.make(file);
  test::LogCatcher logs;
  test::App app(mobile, dir.path);
  EXPECT_EQ(snapshot(app.boot()), firstRun);
  // The desktop text leaves its bracket open on purpose, since more may follow the reason before
  // the line closes it.
  const std::string logged = mobile ? "Failed to read from " + file.string() + " with exception " + c.reason
                                    : "Preferences file " + file.string() + " is unreadable (" + c.reason;
  EXPECT_EQ(logs.count(logged), 1) << logged;
  // No save runs in this test. Once the profile has changed, a save on leaving does move a file
  // that is too large out of the way, as the SaveOnLeave tests show.
  EXPECT_FALSE(fs::exists(dir.path / asideFile(mobile, 1))) << "only a damaged profile is set aside";
}

// The kind of file has to be checked before reading. Opening a pipe that has no writer would
// normally block, and /dev/zero never ends, so a loader that read first would hang here instead of
// failing.
const Unreadable kUnreadable[] = {
    {"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
    {"LinkToADevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
    {"TooLarge",
     [](const fs::path& p) {
       // The file must exist before it can be resized. Growing it appends zero bytes, and one byte
       // past the limit is enough for a refusal, even though the text at the start is a good
       // profile.
       put(p, "{\"coins\": 5}");
       fs::resize_file(p, dr::DataFolder::kMaxFileSize + 1); // sparse: costs no disk
     },
     "larger than"}};

INSTANTIATE_TEST_SUITE_P(Both, UnreadableFile, ::testing::Combine(::testing::ValuesIn(kUnreadable), ::testing::Bool()),
                         [](const auto& info) {
                           // Joins the case and the build into names such as PipePhone and
                           // PipeDesktop, which keeps them unique.
                           return std::string(std::get<0>(info.param).name) + buildName(std::get<1>(info.param));
                         });

// A missing store is the normal state of a new player, not a fault, so neither a warning nor an
// error may appear.
TEST_P(EachStore, AFirstStartFindsNothingAndReportsNothing) {
  const bool mobile = GetParam();
  const SaveData firstRun = firstRunRecord();
  test::TempDir dir;
  test::LogCatcher logs;
  test::App app(mobile, dir.path);
  EXPECT_EQ(snapshot(app.boot()), firstRun);
  EXPECT_EQ(logs.count("[error]"), 0);
  EXPECT_EQ(logs.count("[warning]"), 0);
}

TEST_P(EachStore, TemporariesOfASaveCutShortAreRemovedAtTheStart) {
  const bool mobile = GetParam();
  test::TempDir dir;
  {
    // Makes a real save first, so the next boot has both a good store and a leftover beside it.
    test::App app(mobile, dir.path);
    app.boot().coins = 3;
    Main::instance->SaveGame();
  }
  // A leftover is recognised by its name: the store's file name, then ".tmp-" and some characters.
  const std::string half = storeFile(mobile) + ".tmp-Ab12Cd";
  put(dir.path / half, "{\"coins\": 1");
  test::App app(mobile, dir.path);
  // 3 comes from the store; the half-written leftover says 1 and must not be taken for the
  // profile.
  EXPECT_EQ(app.boot().coins, 3);
  EXPECT_FALSE(fs::exists(dir.path / half));
}

// ---- Impossible values -------------------------------------------------------------------------

// A record with `change` applied is stored through the build's own writer; a value outside its
// valid range comes back as the profile's own (`kept` false), a valid one as stored.
struct RangeCase {
  const char* name;
  // Works on a copy of the first-run record and has to alter it, or the test stops: an unchanged
  // record would pass whether or not anything was repaired.
  std::function<void(SaveData&)> change;
  bool kept;
};

// Writes `record` where the build keeps its profile: SaveData.dat (phone) or the preferences.
void storeRecord(const fs::path& dir, const SaveData& record, bool mobile) {
  // The phone's store is plain JSON text, so the record can be put down directly. The desktop's
  // goes through ProfilePrefs and has to be flushed to reach the file before the app opens the
  // folder.
  if (mobile) {
    put(dir / Main::kSaveFileName, record.ToJson());
    return;
  }
  dr::DataFolder folder(dir);
  dr::PreferenceStore prefs(folder);
  ProfilePrefs::Write(record, prefs);
  // A failed ASSERT leaves this helper but not the test that called it, which is why callers wrap
  // the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(prefs.flush());
}

class StoredValues : public ::testing::TestWithParam<std::tuple<RangeCase, bool>> {};

// The whole loaded profile is compared, not just the changed field, so a repair that disturbed
// another value would fail as well.
TEST_P(StoredValues, OutsideTheirRangeAreRepaired) {
  const auto& [c, mobile] = GetParam();
  const SaveData firstRun = firstRunRecord();
  SaveData stored = firstRun;
  c.change(stored);
  ASSERT_NE(stored, firstRun) << "the case must change something";
  test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(storeRecord(dir.path, stored, mobile));
  test::App app(mobile, dir.path);
  EXPECT_EQ(snapshot(app.boot()), c.kept ? stored : firstRun);
  // A value out of range is mended in memory; it does not make the file count as damaged.
  EXPECT_FALSE(fs::exists(dir.path / asideFile(mobile, 1)));
}

// Refused and kept cases together mark the limits: guns run from 1 to 6 (0 and 7 are refused),
// skins from 1 to 11 (0 and 12 are refused) and quality from 1 to 3 (0 and 4 are refused). A gun's
// upgrade starts at 1, and its damage, fire rate, range and price have to be above zero.
const RangeCase kRanges[] = {
    {"NegativeCoins", [](SaveData& d) { d.coins = -1; }, false},
    {"NegativeGems", [](SaveData& d) { d.gems = -250; }, false},
    {"NegativeSkillPoints", [](SaveData& d) { d.skillPoints = -2; }, false},
    {"NegativePerkLevels",
     [](SaveData& d) {
       // Spoils all eight perk levels at once, so one case covers them.
       for (int32_t* p : {&d.perkDamage, &d.perkCritChance, &d.perkCritDamage, &d.perkFireRate, &d.perkHP,
                          &d.perkMoveSpeed, &d.perkMagnet, &d.perkRegen})
         *p = -1;
     },
     false},
    {"NegativePowerLevel", [](SaveData& d) { d.powers[7] = -3; }, false},
    {"GunUpgradeBelowOne", [](SaveData& d) { d.weapons[2].upgrade = 0; }, false},
    {"ZeroDamage", [](SaveData& d) { d.weapons[0].damage = 0; }, false},
    {"NegativeFireRate", [](SaveData& d) { d.weapons[1].fireRate = -0.5f; }, false},
    {"ZeroRange", [](SaveData& d) { d.weapons[3].range = 0; }, false},
    {"ZeroPrice", [](SaveData& d) { d.weapons[5].price = 0; }, false},
    {"NegativeProfileLevel", [](SaveData& d) { d.curLV = -1; }, false},
    {"NegativeExperience", [](SaveData& d) { d.curXP = -3; }, false},
    {"NextLevelNeedsNothing", [](SaveData& d) { d.maxXP = 0; }, false},
    {"TargetBelowZero", [](SaveData& d) { d.maxBosses = -2; }, false},
    {"NegativeChallengeCounterAndLevel",
     [](SaveData& d) {
       d.curRockets = -1;
       d.s3Current = -1;
     },
     false},
    {"NegativeDays", [](SaveData& d) { d.level2Days = -1; }, false},
    {"GunZero", [](SaveData& d) { d.curGun = 0; }, false},
    {"GunBeyondSix", [](SaveData& d) { d.curGun = 7; }, false},
    {"GunNegative", [](SaveData& d) { d.curGun = -3; }, false},
    {"SkinZero", [](SaveData& d) { d.curSkin = 0; }, false},
    {"SkinBeyondEleven", [](SaveData& d) { d.curSkin = 12; }, false},
    {"QualityZero", [](SaveData& d) { d.curQuality = 0; }, false},
    {"QualityBeyondHigh", [](SaveData& d) { d.curQuality = 4; }, false},
    {"TheEdgesOfEveryRangeAreKept",
     [](SaveData& d) {
       // The largest 32-bit integer is a valid number of coins and must come back without
       // wrapping.
       d.coins = 2147483647;
       d.gems = 1;
       d.curGun = 6;
       // Guns count from 1 but the array from 0, so gun 6 is weapons[5]. Without ownership the
       // load would fall back to gun 1, and the case would fail for a reason other than the range.
       d.weapons[5].unlocked = true; // what is worn and carried is owned
       d.curSkin = 11;
       d.skin11Unlocked = true;
       d.curQuality = 3;
       d.maxXP = 0.5f;
       d.maxZombies = 1;
       d.weapons[2].upgrade = 1;
       d.weapons[3].upgrade = 9;
       d.weapons[4].price = 1;
       // Any damage above zero is valid, however small; the ZeroDamage case holds the other side
       // of this limit.
       d.weapons[0].damage = 0.001f;
       // The last of the 25 powers, so a check that stopped short of the array's end or ran past
       // it would have a chance to show.
       d.powers[24] = 5;
       d.perkRegen = 3;
     },
     true},
    {"TheLowEdgesAreKept",
     [](SaveData& d) {
       d.curQuality = 1;
       // Zero is a valid balance or progress, in contrast to goals such as maxXP, where zero is
       // refused.
       d.skillPoints = 0;
       d.curXP = 0;
       d.curCoins = 0;
       d.s5Current = 0;
       // The zeros above may equal the first-run values; the coins make sure that the record
       // differs from them.
       d.coins = 40;
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Both, StoredValues, ::testing::Combine(::testing::ValuesIn(kRanges), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + buildName(std::get<1>(info.param));
                         });

// Perk levels past their caps come back at the cap, the levels above it as skill points.
struct CapCase {
  const char* name;
  // Stored: the eight levels by perk type (1..8) and the skill points; then what loads.
  std::array<int32_t, 8> levels;
  // Skill points in the file before the load adds the refund.
  int32_t points;
  std::array<int32_t, 8> loadedLevels;
  // The stored points, mended if negative, plus one for each level cut, up to the largest 32-bit
  // integer.
  int32_t loadedPoints;
};

class PerkLevels : public ::testing::TestWithParam<std::tuple<CapCase, bool>> {};

// Levels above a cap are not lost: the load cuts them and gives them back as skill points, so the
// player can spend them elsewhere.
TEST_P(PerkLevels, PastTheirCapsAreCutAndRefunded) {
  const auto& [c, mobile] = GetParam();
  SaveData stored = firstRunRecord();
  // Perk types count from 1 and the case's array from 0, hence the `type - 1`. levelOf gives a
  // pointer into the record, so this writes the level in place; below, the same call reads it from
  // the booted profile.
  for (int type = 1; type <= 8; ++type) *perkCaps::levelOf(stored, type) = c.levels[type - 1];
  stored.skillPoints = c.points;
  test::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(storeRecord(dir.path, stored, mobile));
  test::App app(mobile, dir.path);
  Main& m = app.boot();
  for (int type = 1; type <= 8; ++type) EXPECT_EQ(*perkCaps::levelOf(m, type), c.loadedLevels[type - 1]) << type;
  EXPECT_EQ(m.skillPoints, c.loadedPoints);
}

constexpr int32_t kMax = 2147483647;
// In EachOnePastItsCap the level 9 is cut to 5 and refunds 4, and the other cuts give 1, 1, 2, 1
// and 95; with the 2 stored points that makes 106. The levels 5 and 40 are within their caps and
// refund nothing. In the third case -5 points are mended to 0 first and the one level cut from 6
// then gives 1; adding before mending would lose that point. In the last case the refund alone
// exceeds 32 bits, so the sum has to stop at kMax instead of wrapping round to a negative count.
const CapCase kCaps[] = {
    {"AtTheirCapsAreKept", {5, 10, 5, 5, 300, 5, 8, 5}, 2, {5, 10, 5, 5, 300, 5, 8, 5}, 2},
    {"EachOnePastItsCap", {9, 11, 6, 5, 40, 7, 9, 100}, 2, {5, 10, 5, 5, 40, 5, 8, 5}, 2 + 4 + 1 + 1 + 2 + 1 + 95},
    {"NegativePointsAreMendedBeforeTheRefund", {6, 0, 0, 0, 0, 0, 0, 0}, -5, {5, 0, 0, 0, 0, 0, 0, 0}, 1},
    {"TheRefundStopsAtTheLargestCount", {kMax, kMax, 0, 0, 0, 0, 0, 0}, kMax - 1, {5, 10, 0, 0, 0, 0, 0, 0}, kMax},
};

INSTANTIATE_TEST_SUITE_P(Both, PerkLevels, ::testing::Combine(::testing::ValuesIn(kCaps), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + buildName(std::get<1>(info.param));
                         });

// Readable phone files with arrays or reals the profile cannot take as they are.
struct MendCase {
  const char* name;
  std::string json;
  // Gets the booted profile and the first-run record, the latter for fields that should have kept
  // their own values.
  std::function<void(const Main&, const SaveData& firstRun)> check;
};

// Runs on the phone build alone, because the cases are written in the JSON layout of its save
// file.
class MendedFile : public ::testing::TestWithParam<MendCase> {};

TEST_P(MendedFile, LoadsWithSafeValues) {
  const SaveData firstRun = firstRunRecord();
  test::TempDir dir;
  put(dir.path / Main::kSaveFileName, GetParam().json);
  test::App app(true, dir.path);
  Main& m = app.boot();
  GetParam().check(m, firstRun);
  // Being mended is not being damaged: the file was readable, so no copy is set aside.
  EXPECT_FALSE(fs::exists(dir.path / asideFile(true, 1)));
}

// In contrast to the damaged files above, these have the right kinds of values but the wrong
// length, size or combination. The load takes what it can use and replaces the rest field by
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, MendedFile,
    ::testing::Values(
        MendCase{"ShortArraysKeepTheProfilesOwn",
                 R"({"coins": 5, "weapons": [{"unlocked": true, "damage": 99}], "powers": [3, 3]})",
                 [](const Main& m, const SaveData& f) {
                   EXPECT_EQ(m.coins, 5);
                   // An array that is too short is ignored as a whole: the one stored gun, with
                   // its damage of 99, is not merged into the profile's list.
                   EXPECT_EQ(m.weapons, f.weapons);
                   EXPECT_EQ(m.powers, f.powers);
                 }},
        MendCase{"MissingKeysKeepCurrentValues", R"({"gems": 7})",
                 [](const Main& m, const SaveData& f) {
                   EXPECT_EQ(m.gems, 7);
                   // A key that is absent leaves its field as it was, so a file with a single
                   // known key is still a valid profile.
                   EXPECT_FLOAT_EQ(m.maxXP, f.maxXP);
                   EXPECT_EQ(m.curGun, f.curGun);
                   EXPECT_EQ(m.weapons, f.weapons);
                   EXPECT_FLOAT_EQ(m.maxZombies, f.maxZombies);
                 }},
        MendCase{"RealsBeyondFloatRangeKeepCurrentValues", R"({"curXP": 1e300, "curZombies": -1e300, "coins": 4})",
                 [](const Main& m, const SaveData& f) {
                   // 1e300 fits a double but not a float, so just the two fields holding such
                   // numbers keep their values and the coins still load. 1e999, which no double
                   // can hold, makes the whole file damaged instead.
                   EXPECT_EQ(m.coins, 4);
                   EXPECT_FLOAT_EQ(m.curXP, f.curXP);
                   EXPECT_FLOAT_EQ(m.curZombies, f.curZombies);
                 }},
        MendCase{"PowersPastTheirCapsStopThere",
                 R"({"powers": [99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99]})",
                 [](const Main& m, const SaveData&) {
                   // With 99 stored everywhere, a smaller number here is that power's own cap;
                   // where 99 remains, the cap, if there is one, is not below it.
                   const std::vector<int32_t> want = {30, 25, 25, 99, 99, 50, 99, 35, 70, 99, 25, 50, 25,
                                                      70, 99, 99, 50, 10, 30, 7,  99, 4,  25, 25, 50};
                   EXPECT_EQ(m.powers, want);
                 }},
        MendCase{"ASkinOrGunNotOwnedFallsBackToTheFirst",
                 R"({"curSkin": 5, "skin5Unlocked": false, "curGun": 3,
                     "weapons": [{"unlocked": true}, {"unlocked": true}, {"unlocked": false}, {"unlocked": false},
                                 {"unlocked": false}, {"unlocked": false}]})",
                 [](const Main& m, const SaveData&) {
                   EXPECT_EQ(m.curSkin, 1);
                   // Gun 3 is weapons[2], which is locked in this file, so the first gun takes its
                   // place, just as skin 1 replaces the skin that is not owned.
                   EXPECT_EQ(m.curGun, 1);
                 }},
        MendCase{"AnOwnedSkinAndGunAreKept",
                 R"({"curSkin": 5, "skin5Unlocked": true, "curGun": 2,
                     "weapons": [{"unlocked": true}, {"unlocked": true}, {"unlocked": false}, {"unlocked": false},
                                 {"unlocked": false}, {"unlocked": false}]})",
                 [](const Main& m, const SaveData&) {
                   EXPECT_EQ(m.curSkin, 5);
                   // Gun 2 is weapons[1], unlocked here, so the choice stands; the fallback must
                   // depend on ownership and not reset every choice.
                   EXPECT_EQ(m.curGun, 2);
                 }},
        MendCase{"LongerArraysAreCut", R"({"powers": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,9,9]})",
                 [](const Main& m, const SaveData&) { EXPECT_EQ(m.powers, std::vector<int32_t>(25, 1)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Failing writes ----------------------------------------------------------------------------

TEST_P(EachStore, AFailingStepOfTheSaveIsReportedAndTheSavedProfileStays) {
  const bool mobile = GetParam();
  struct Row {
    dr::FileCall call;
    int error;
    const char* reported;
  };
  // The steps of one save in order: create a temporary file, write it, flush it, then rename it
  // over the old one. The stored profile is touched by the last step alone, so a failure at any of
  // the four must leave it whole.
  const Row rows[] = {{dr::FileCall::Create, ENOSPC, "cannot create a temporary file"},
                      {dr::FileCall::Write, ENOSPC, "cannot write"},
                      {dr::FileCall::Flush, EIO, "cannot flush"},
                      {dr::FileCall::Rename, EACCES, "cannot replace the old file"}};
  for (const Row& r : rows) {
    test::TempDir dir;
    {
      // Saves a good profile with the ordinary file operations, so there is something that the
      // failing save could destroy.
      test::App app(mobile, dir.path);
      app.boot().coins = 10;
      Main::instance->SaveGame();
    }
    const fs::path file = dir.path / storeFile(mobile);
    const std::string saved = slurp(file);
    // Counted before the failing save; an equal count afterwards means that its temporary file was
    // removed.
    const int files = entries(dir.path);
    auto ops = std::make_shared<dr::FailingFileOps>();
    test::App app(mobile, dir.path, ops);
    Main& m = app.boot();
    // Armed after the boot, so the profile loads normally and the fault hits the save.
    ops->fail(r.call, r.error);
    test::LogCatcher logs;
    m.coins = 20;
    m.SaveGame();
    // The message must carry both the step that failed and the system's own text for the error
    // code.
    const std::string reason = std::string(r.reported) + ": " + std::strerror(r.error);
    const std::string logged = mobile ? "Failed to write to " + file.string() + " with exception " + reason
                                      : "Preferences not saved to " + file.string() + ": " + reason;
    EXPECT_EQ(logs.count(logged), 1) << logged;
    if (mobile) {
      // Calls the writer directly to check that it returns false as well as logging. It comes
      // after the log count, because a second failure may add a second message. Had the write gone
      // through, "{}" would have replaced the profile and the comparison below would fail.
      EXPECT_FALSE(FileManager::WriteToFile(app.world.system<dr::AppStorage>()->folder(), Main::kSaveFileName, "{}"))
          << r.reported;
    }
    EXPECT_EQ(slurp(file), saved) << r.reported;
    EXPECT_EQ(entries(dir.path), files) << r.reported << ": no temporary file is left";
  }
}

// Runs all the EachStore tests above once per build, with Phone or Desktop in the name.
INSTANTIATE_TEST_SUITE_P(Both, EachStore, ::testing::Bool(), [](const auto& info) { return buildName(info.param); });

} // namespace
