// The profile starts the outside services: their order, the secret settings reaching them
// unrevealed, the hide callback and the review flow.
#include "ProfileFixture.hpp"
#include "platform/services/AttributionAgent.hpp"
#include "platform/services/LocalAdMediation.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/services/LocalAttribution.hpp"
#include "platform/services/LocalReviewClient.hpp"
#include "platform/services/LocalSocialPlatform.hpp"
#include "platform/storage/DeviceId.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// The settings test below expects ads and attribution to start with these two values, then
// searches both logs for their exact text, so neither may be a string that a log would contain by
// chance.
const std::string kKey = std::string(40, 'a') + "-_" + std::string(40, 'Z') + "0123"; // 86 characters
const std::string kToken = "abc123def456";

// A file that is missing gives an empty string rather than an error, so a check that some text is
// absent passes when there is no file at all. Pair such a check with one for text that must be
// there.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// No settings are passed here, so ads and attribution log a failed start. The order checked below
// shows that analytics and the game start after those failures all the same.
TEST(StartUp, ServicesStartInOrderOnce) {
  test::TempDir dir;
  test::App app(true, dir.path);
  app.boot();
  auto& analytics = dynamic_cast<dr::LocalAnalytics&>(app.services().analytics());
  EXPECT_FALSE(analytics.initialized()); // waits 0.1 s after the first frame
  app.frames(1);
  EXPECT_FALSE(analytics.overlayVisible());
  EXPECT_FALSE(analytics.initialized());
  app.frames(7);
  EXPECT_TRUE(analytics.initialized());
  // The scene change would expose a second start: the counts below run over the whole log,
  // including what is written after this load.
  app.world.scenes().load("Level2");
  app.frames(20);
  std::vector<std::string> events;
  for (auto& line : dr::AnalyticsLog::readFile(dir.path / "analytics.log")) {
    const Json j = Json::parse(line);
    // Joins the two fields of a log record into one text, such as "ads:initialize_failed", so that
    // order and count can be compared as plain strings.
    events.push_back(j["service"].get<std::string>() + ":" + j["event"].get<std::string>());
  }
  // The start-up, in order; what the level itself reports afterwards does not matter here.
  const std::vector<std::string> startUp{"social:activate_app", "ads:initialize_failed", "attribution:start_failed",
                                         "analytics:initialize", "game:game_start"};
  // Has to stop the test when the log is too short, because the next line steps five entries past
  // begin().
  ASSERT_GE(events.size(), startUp.size());
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5), startUp);
  EXPECT_EQ(std::count(events.begin(), events.end(), "game:game_start"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "social:activate_app"), 1);
  // The attribution object outlives scene loads.
  ASSERT_NE(app.world.find("Attribution"), nullptr);
  EXPECT_TRUE(app.world.find("Attribution")->persistent());
  ASSERT_NE(Main::instance->reviewClientInUse(), nullptr);
}

TEST(StartUp, WellFormedSettingsStartAdsAndAttributionWithoutRevealingThem) {
  test::TempDir dir;
  test::LogCatcher logs;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before ServiceSettings::load reads it.
  std::ofstream(dir.path / "services.json") << Json{{"adMediationKey", kKey}, {"attributionToken", kToken}}.dump();
  test::App app(true, dir.path, dr::ServiceSettings::load(dir.path));
  app.boot();
  app.frames(10);
  auto& ads = dynamic_cast<dr::LocalAdMediation&>(app.services().ads());
  auto& attribution = dynamic_cast<dr::LocalAttribution&>(app.services().attribution());
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_TRUE(ads.verbose());
  EXPECT_TRUE(dr::DeviceId::isValid(ads.userId()));
  EXPECT_EQ(ads.userId(), dr::DeviceId::get(dr::DataFolder(dir.path))); // the device's own id
  EXPECT_TRUE(attribution.started());
  EXPECT_EQ(attribution.config().appToken, kToken);
  EXPECT_EQ(attribution.config().environment, "production");
  EXPECT_EQ(attribution.config().logLevel, "info");
  EXPECT_TRUE(attribution.config().sendInBackground);
  const std::string log = slurp(dir.path / "analytics.log");
  // Proves that the log exists and has the ads event; on an empty log the searches for the secrets
  // below would find nothing and pass for the wrong reason.
  EXPECT_NE(log.find("ads\",\"event\":\"initialized"), std::string::npos);
  for (const std::string& secret : {kKey, kToken}) {
    EXPECT_EQ(log.find(secret), std::string::npos);
    for (auto& line : logs.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST(Social, HidingTheGamePausesItAndShowingResumes) {
  test::App app;
  app.boot();
  auto& social = dynamic_cast<dr::LocalSocialPlatform&>(app.services().social());
  EXPECT_EQ(social.activations, 1);
  // Hiding is expected to stop the game through the time scale, 0 while hidden and 1 once shown
  // again.
  social.setGameShown(false);
  EXPECT_FLOAT_EQ(app.world.time().timeScale, 0);
  social.setGameShown(true);
  EXPECT_FLOAT_EQ(app.world.time().timeScale, 1);
}

TEST(Social, AnAlreadyRunningPlatformIsOnlyActivated) {
  test::App app;
  auto& social = dynamic_cast<dr::LocalSocialPlatform&>(app.services().social());
  // This is the one init call that is counted: if booting the profile started the platform again,
  // initCalls would be 2.
  social.init({}, {});
  app.boot();
  EXPECT_EQ(social.initCalls, 1);
  EXPECT_EQ(social.activations, 1);
}

TEST(Review, RequestThenLaunchThenForgetTheTicket) {
  for (bool fail : {false, true}) {
    test::App app;
    Main& m = app.boot();
    app.frames(1);
    auto& client = dynamic_cast<dr::LocalReviewClient&>(*m.reviewClientInUse());
    // Set before the process starts, so that the request itself meets the failure. A failed
    // request must not lead to a launch, and in both rounds no pending review may remain.
    client.failRequests = fail;
    m.StartReviewProcess();
    app.frames(3);
    EXPECT_EQ(client.requests, 1);
    EXPECT_EQ(client.launches, fail ? 0 : 1);
    EXPECT_FALSE(m.hasPendingReview());
  }
}

} // namespace
