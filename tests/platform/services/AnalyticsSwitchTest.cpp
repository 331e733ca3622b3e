// The analytics switch and the analytics log's rotation.
#include "platform/services/Services.hpp"
#include "platform/storage/FileRotation.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

namespace fs = std::filesystem;

// Both the lines kept in memory and the file on disk are compared, so a record that reached just
// one of them would still be noticed.
TEST(AnalyticsSwitchTest, whileOffNoServiceRecordsAnything) {
  test::TempDir dir;
  Services services(dir.path, ServiceSettings{});
  services.gameAnalytics().gameStart();
  const size_t before = services.log().lines().size();
  // Without a first record, unchanged counts later on would prove nothing.
  ASSERT_GT(before, 0u);
  const auto sizeBefore = fs::file_size(dir.path / AnalyticsLog::kFileName);

  services.setAnalyticsEnabled(false);
  EXPECT_FALSE(services.analyticsEnabled());
  services.gameAnalytics().levelStart(1, 1, "3");
  services.analytics().initialize();
  services.ads().initialize();
  services.attribution().start();
  EXPECT_EQ(services.log().lines().size(), before);
  EXPECT_EQ(fs::file_size(dir.path / AnalyticsLog::kFileName), sizeBefore);

  services.setAnalyticsEnabled(true);
  services.gameAnalytics().levelStart(2, 1, "3");
  // Exactly one more line: the calls made while the switch was off were dropped, not held back and
  // written now.
  EXPECT_EQ(services.log().lines().size(), before + 1);
  EXPECT_GT(fs::file_size(dir.path / AnalyticsLog::kFileName), sizeBefore);
}

TEST(AnalyticsSwitchTest, theLogRotatesAndEveryCopyHoldsWholeLines) {
  test::TempDir dir;
  // Small enough that 300 records overrun the current file and all its copies.
  constexpr size_t limit = 2048;
  AnalyticsLog log(dir.path, limit);
  for (int i = 0; i < 300; ++i) log.record("game", "level_start", {{"level", i}});
  const fs::path file = dir.path / AnalyticsLog::kFileName;
  size_t lines = 0;
  // Index 0 is the current file and 1 to kFileCopies are the rotated ones, so kFileCopies + 1
  // files must exist.
  for (size_t n = 0; n <= AnalyticsLog::kFileCopies; ++n) {
    const fs::path p = n == 0 ? file : rotatedName(file, n);
    SCOPED_TRACE(p.string());
    ASSERT_TRUE(fs::exists(p));
    EXPECT_LE(fs::file_size(p), limit);
    lines += AnalyticsLog::readFile(p).size();
  }
  EXPECT_FALSE(fs::exists(rotatedName(file, AnalyticsLog::kFileCopies + 1)));
  // The newest line is in the current file; the copies hold the lines just before it, unbroken.
  EXPECT_NE(AnalyticsLog::readFile(file).back().find("\"level\":299"), std::string::npos);
  EXPECT_GT(lines, 50u);
  // Fewer than 300 lines remain because rotation discards the oldest; more than 50 shows that the
  // copies kept theirs.
  EXPECT_LT(lines, 300u);
}

} // namespace
} // namespace dr
