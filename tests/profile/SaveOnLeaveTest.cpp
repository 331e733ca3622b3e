// The save made when the app quits or (phone build) goes to the background: it writes the
// profile when it changed since the load or the last save, writes nothing otherwise, never puts a
// profile that could not be loaded in the stored one's place, and reports a failure once.
#include "ProfileFixture.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/FileOps.hpp"
#include "platform/storage/PreferenceStore.hpp"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using test::put;
using test::slurp;

std::string storeFile(bool mobile) { return mobile ? Main::kSaveFileName : dr::PreferenceStore::kFileName; }
const char* buildName(bool mobile) { return mobile ? "Phone" : "Desktop"; }

// Boots a profile from `dir`, returns its coins.
int storedCoins(bool mobile, const fs::path& dir) {
  test::App app(mobile, dir);
  return app.boot().coins;
}

class Leave : public ::testing::TestWithParam<bool> {};

TEST_P(Leave, WritesAChangeOnceAndNothingWithoutOne) {
  const bool mobile = GetParam();
  test::TempDir dir;
  auto ops = std::make_shared<dr::FailingFileOps>(); // fails nothing: counts the file replacements
  {
    test::App app(mobile, dir.path, ops);
    Main& m = app.boot();
    EXPECT_TRUE(m.SaveOnLeave());
    EXPECT_FALSE(fs::exists(dir.path / storeFile(mobile))) << "nothing changed, nothing written";
    m.coins = 12;
    const int before = ops->calls(dr::FileCall::Rename);
    EXPECT_TRUE(m.SaveOnLeave());
    const int perSave = ops->calls(dr::FileCall::Rename) - before;
    EXPECT_GT(perSave, 0);
    EXPECT_TRUE(m.SaveOnLeave());
    EXPECT_EQ(ops->calls(dr::FileCall::Rename) - before, perSave) << "the second leave had nothing new";
    m.SaveGame(); // a run start: the store holds this profile now
    m.gems = 3;
    EXPECT_TRUE(m.SaveOnLeave());
  }
  test::App app(mobile, dir.path);
  EXPECT_EQ(app.boot().coins, 12);
  EXPECT_EQ(Main::instance->gems, 3);
}

// A store that is there but could not be loaded: leaving without a change keeps it as it is;
// with a change it is set aside first, so that it is never written over.
TEST_P(Leave, AStoreThatCouldNotBeLoadedIsNeverWrittenOver) {
  const bool mobile = GetParam();
  struct Row {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Row rows[] = {{"damaged", [](const fs::path& p) { put(p, "{\"coins\": 40, "); }},
                      {"unreadable", [](const fs::path& p) {
                         put(p, "{\"coins\": 40}");
                         fs::resize_file(p, dr::DataFolder::kMaxFileSize + 1); // too large to read; sparse
                       }}};
  for (const Row& r : rows) {
    test::TempDir dir;
    const fs::path file = dir.path / storeFile(mobile);
    const fs::path aside = dir.path / dr::DataFolder::asideName(storeFile(mobile), 1);
    r.make(file);
    const std::string before = slurp(file);
    {
      test::App app(mobile, dir.path);
      EXPECT_TRUE(app.boot().SaveOnLeave()) << r.name;
      EXPECT_EQ(slurp(file), before) << r.name;
      EXPECT_FALSE(fs::exists(aside)) << r.name << ": unchanged, so nothing moved";
      Main::instance->coins = 5;
      EXPECT_TRUE(Main::instance->SaveOnLeave()) << r.name;
      EXPECT_EQ(slurp(aside), before) << r.name << ": the old store is kept aside";
    }
    EXPECT_EQ(storedCoins(mobile, dir.path), 5) << r.name;
  }
}

TEST_P(Leave, AFailureIsReportedOnceAndTheNextLeaveTriesAgain) {
  const bool mobile = GetParam();
  test::TempDir dir;
  auto ops = std::make_shared<dr::FailingFileOps>();
  {
    test::App app(mobile, dir.path, ops);
    Main& m = app.boot();
    m.coins = 7;
    ops->fail(dr::FileCall::Rename, ENOSPC);
    test::LogCatcher logs;
    EXPECT_FALSE(m.SaveOnLeave());
    EXPECT_EQ(logs.count("[error]"), 1);
    ops->clear(dr::FileCall::Rename);
    EXPECT_TRUE(m.SaveOnLeave()) << "the change is still unsaved";
  }
  EXPECT_EQ(storedCoins(mobile, dir.path), 7);
}

// Only the phone build saves when the app loses the focus (a phone sends it to the background).
TEST_P(Leave, LosingTheFocusSavesOnThePhoneBuildOnly) {
  const bool mobile = GetParam();
  test::TempDir dir;
  {
    test::App app(mobile, dir.path);
    app.boot().coins = 30;
    app.frames(2);
    dr::AppFocus::of(app.world).set(false);
    dr::AppFocus::of(app.world).set(true);
  }
  EXPECT_EQ(storedCoins(mobile, dir.path), mobile ? 30 : 0);
}

INSTANTIATE_TEST_SUITE_P(Both, Leave, ::testing::Bool(), [](const auto& info) { return buildName(info.param); });

} // namespace
