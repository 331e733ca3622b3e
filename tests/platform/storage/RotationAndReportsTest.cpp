// Rotation of growing files, and crash reports told once.
#include "platform/storage/CrashReports.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/FileRotation.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace dr {
namespace {

namespace fs = std::filesystem;

TEST(FileRotationTest, rotatedNamesKeepTheExtensionLast) {
  // clang-format off
  const struct { const char* path; size_t n; const char* rotated; } cases[] = {
    {"/d/analytics.log", 1, "/d/analytics.1.log"},
    {"/d/deadrise.log",  3, "/d/deadrise.3.log"},
    {"/d/plain",         2, "/d/plain.2"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(rotatedName(c.path, c.n), fs::path(c.rotated)) << c.path;
}

TEST(FileRotationTest, theOldestCopyGoesAndTheOthersMoveUp) {
  test::TempDir dir;
  const fs::path log = dir.path / "analytics.log";
  // Five generations of a file that fills up: each rotation is one generation older.
  for (int gen = 1; gen <= 5; ++gen) {
    EXPECT_EQ(rotateIfFull(log, 5, 10, 3), gen > 1) << gen;
    std::ofstream(log) << "gen" << gen << "-----"; // 9 bytes: 9 + 5 passes the limit of 10
  }
  EXPECT_EQ(test::fileText(log), "gen5-----");
  EXPECT_EQ(test::fileText(rotatedName(log, 1)), "gen4-----");
  EXPECT_EQ(test::fileText(rotatedName(log, 2)), "gen3-----");
  EXPECT_EQ(test::fileText(rotatedName(log, 3)), "gen2-----");
  EXPECT_FALSE(fs::exists(rotatedName(log, 4)));
}

TEST(FileRotationTest, aFileWithRoomOrNoFileStaysPut) {
  test::TempDir dir;
  const fs::path log = dir.path / "deadrise.log";
  EXPECT_FALSE(rotateIfFull(log, 100, 10, 3)); // not there
  std::ofstream(log) << "";
  EXPECT_FALSE(rotateIfFull(log, 100, 10, 3)); // empty: a line larger than the limit still goes in
  std::ofstream(log) << "12345";
  EXPECT_FALSE(rotateIfFull(log, 5, 10, 3)); // exactly at the limit
  EXPECT_TRUE(fs::exists(log));
  EXPECT_FALSE(fs::exists(rotatedName(log, 1)));
}

TEST(CrashReportsTest, eachReportIsToldOnceOldestFirst) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  EXPECT_TRUE(CrashReports::takeUntold(folder).empty());
  for (const char* name : {"crash-2026-12-24-023312.txt", "crash-2026-12-01-100000.txt", "crash-notes.md"})
    ASSERT_TRUE(folder.writeText(name, "report"));
  EXPECT_EQ(CrashReports::takeUntold(folder),
            (std::vector<std::string>{"crash-2026-12-01-100000.txt", "crash-2026-12-24-023312.txt"}));
  EXPECT_TRUE(CrashReports::takeUntold(folder).empty());
  // A later crash is told by itself; a deleted report is not mourned.
  fs::remove(folder.file("crash-2026-12-01-100000.txt"));
  ASSERT_TRUE(folder.writeText("crash-2026-12-25-080000.txt", "report"));
  EXPECT_EQ(CrashReports::takeUntold(folder), (std::vector<std::string>{"crash-2026-12-25-080000.txt"}));
  EXPECT_TRUE(CrashReports::takeUntold(folder).empty());
}

} // namespace
} // namespace dr
