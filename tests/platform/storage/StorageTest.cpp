// The data folder's whole-file writes and the preference store across restarts.
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PreferenceStore.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dr::test {
namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("deadrise-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(DataFolder, WriteThenReadAndMissingFiles) {
  TempDir dir;
  DataFolder folder(dir.path / "nested");
  ASSERT_TRUE(folder.writable());
  EXPECT_FALSE(folder.exists("a.txt"));
  EXPECT_FALSE(folder.readText("a.txt").has_value());
  ASSERT_TRUE(folder.writeText("a.txt", "first"));
  ASSERT_TRUE(folder.writeText("a.txt", "second, longer"));
  EXPECT_EQ(folder.readText("a.txt").value_or(""), "second, longer");
  // Nothing but the file itself is left behind.
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(DataFolder, AFailedWriteKeepsTheOldFileWhole) {
  TempDir dir;
  DataFolder folder(dir.path);
  ASSERT_TRUE(folder.writeText("save.json", "old profile"));
  // A file-size limit makes the write fail half way, as a full disk would (root included).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit tight = old;
  tight.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  std::string error;
  const bool ok = folder.writeText("save.json", std::string(4096, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(folder.readText("save.json").value_or(""), "old profile");
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file is cleaned up";
}

TEST(PreferenceStore, ValuesSurviveARestartWithTheirTypes) {
  TempDir dir;
  {
    DataFolder folder(dir.path);
    PreferenceStore prefs(folder);
    prefs.setInt("coins", 120);
    prefs.setFloat("damage", 1.5f);
    prefs.setInt("gone", 1);
    prefs.deleteKey("gone");
    ASSERT_TRUE(prefs.flush());
  }
  DataFolder folder(dir.path);
  PreferenceStore prefs(folder);
  EXPECT_EQ(prefs.getInt("coins"), 120);
  EXPECT_FLOAT_EQ(prefs.getFloat("damage"), 1.5f);
  EXPECT_FALSE(prefs.hasKey("gone"));
  EXPECT_EQ(prefs.getInt("missing", 7), 7);
  EXPECT_EQ(prefs.getInt("damage", -1), -1) << "a float key read as an int gives the fallback";
}

TEST(PreferenceStore, UnflushedChangesAreNotStored) {
  TempDir dir;
  {
    DataFolder folder(dir.path);
    PreferenceStore prefs(folder);
    prefs.setInt("coins", 5);
  }
  DataFolder folder(dir.path);
  EXPECT_FALSE(PreferenceStore(folder).hasKey("coins"));
}

TEST(PreferenceStore, ADamagedFileStartsEmptyButIsKeptAside) {
  TempDir dir;
  DataFolder folder(dir.path);
  ASSERT_TRUE(folder.writeText(PreferenceStore::kFileName, "{\"values\": {\"coins\": {\"i\": 4"));
  PreferenceStore prefs(folder);
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_EQ(folder.readText(std::string(PreferenceStore::kFileName) + ".corrupt").value_or(""),
            "{\"values\": {\"coins\": {\"i\": 4");
}

} // namespace
} // namespace dr::test
