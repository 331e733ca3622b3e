// The outside services on their own: the analytics log and the two secret settings.
#include "platform/services/Services.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "support/TestSupport.hpp"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Mixes lower case, upper case, digits, '-' and '_', so a form check that refuses one of these
// fails the settings test.
const std::string kKey = std::string(40, 'a') + "-_" + std::string(40, 'Z') + "0123"; // 86 characters
struct EventCase {
  const char* name;
  std::function<void(dr::GameAnalytics&)> send;
  const char* line;
};

class AnalyticsEvents : public ::testing::TestWithParam<EventCase> {};

// The services are destroyed at the end of the inner block, before the file is read back.
TEST_P(AnalyticsEvents, AreWrittenAsOneJsonLine) {
  test::TempDir dir;
  {
    dr::Services services(dir.path, {});
    GetParam().send(services.gameAnalytics());
  }
  auto lines = dr::AnalyticsLog::readFile(dir.path / "analytics.log");
  ASSERT_EQ(lines.size(), 1u);
  // The expected text is parsed and dumped again to drop differences in spacing. Json is the
  // ordered variant, which keeps keys as written; the plain nlohmann::json would sort them and the
  // comparison of strings would fail.
  EXPECT_EQ(lines[0], Json::parse(GetParam().line).dump()); // same values, same key order
}

// The last argument of levelComplete is written as levelGroup2, while the other level events write
// theirs as missionType. Row names become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsEvents,
    ::testing::Values(
        EventCase{"GameStart", [](dr::GameAnalytics& a) { a.gameStart(); },
                  R"({"service":"game","event":"game_start"})"},
        EventCase{"LevelStart", [](dr::GameAnalytics& a) { a.levelStart(2, 1, "7"); },
                  R"({"service":"game","event":"level_start","level":2,"attempt":1,"missionType":"7"})"},
        EventCase{"LevelComplete", [](dr::GameAnalytics& a) { a.levelComplete(1, 1, "4"); },
                  R"({"service":"game","event":"level_complete","level":1,"attempt":1,"levelGroup2":"4"})"},
        EventCase{"LevelFail", [](dr::GameAnalytics& a) { a.levelFail(3, 1, "12"); },
                  R"({"service":"game","event":"level_fail","level":3,"attempt":1,"missionType":"12"})"},
        EventCase{"LevelRestart", [](dr::GameAnalytics& a) { a.levelRestart(1, 1, "1"); },
                  R"({"service":"game","event":"level_restart","level":1,"attempt":1,"missionType":"1"})"},
        EventCase{"RewardedVideoClick", [](dr::GameAnalytics& a) { a.rewardedVideoClick("2xReward", "unknown"); },
                  R"({"service":"game","event":"rewarded_video_click","placement":"2xReward","network":"unknown"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each Services is a temporary that dies at the end of its statement, so the second one opens a
// log that already holds a line and must add to it.
TEST(AnalyticsLog, AppendsAcrossAppStarts) {
  test::TempDir dir;
  { dr::Services(dir.path, {}).gameAnalytics().gameStart(); }
  { dr::Services(dir.path, {}).gameAnalytics().levelStart(1, 1, "1"); }
  auto lines = dr::AnalyticsLog::readFile(dir.path / "analytics.log");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[0])["event"], "game_start");
  EXPECT_EQ(Json::parse(lines[1])["event"], "level_start");
}

TEST(Settings, EnvironmentWinsAndMalformedValuesAreDropped) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // load reads it.
  std::ofstream(dir.path / "services.json") << Json{{"adMediationKey", kKey}, {"attributionToken", "short"}}.dump();
  {
    auto s = dr::ServiceSettings::load(dir.path);
    EXPECT_EQ(s.adMediationKey, kKey);
    EXPECT_EQ(s.attributionToken, ""); // wrong shape
  }
  ::setenv(dr::ServiceSettings::kTokenVariable, "zzzzzz999999", 1);
  ::setenv(dr::ServiceSettings::kAdKeyVariable, (kKey + "!").c_str(), 1);
  // Created after the first load, so the count below covers just the load that follows.
  test::LogCatcher logs;
  auto s = dr::ServiceSettings::load(dir.path);
  ::unsetenv(dr::ServiceSettings::kTokenVariable);
  ::unsetenv(dr::ServiceSettings::kAdKeyVariable);
  // Both variables are cleared before the checks, so the last load below and later tests in this
  // process do not see them.
  EXPECT_EQ(s.attributionToken, "zzzzzz999999");
  EXPECT_EQ(s.adMediationKey, ""); // the malformed one from the environment is not replaced by the file's
  EXPECT_EQ(logs.count("ad-mediation key setting is not of the expected form"), 1);
  // The rejected value begins with kKey, so a message that quoted it in full would be found here.
  for (auto& line : logs.lines()) EXPECT_EQ(line.find(kKey), std::string::npos);
  // With no folder and the variables cleared, no source is left and the key stays empty.
  EXPECT_EQ(dr::ServiceSettings::load(std::nullopt).adMediationKey, "");
}

} // namespace
