// The settings file: lenient reading field by field, clamping, a damaged file kept aside, atomic
// saves, fields of other builds and the bindings kept as they were.
#include "platform/storage/SettingsStore.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/FileOps.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using dr::DataFolder;
using dr::Settings;
using dr::SettingsStore;

// Runs the settings store against real files in a throwaway folder: a test writes raw text, loads
// a store, changes values() and saves, then reads the bytes back or loads a second store. Clamping
// and wrong types are also tried on fromText alone, where no file is needed. Disk faults come from
// a FailingFileOps shared with the folder, so a test can switch them on and off between saves. A
// LogCatcher has to be in place before the step whose messages it counts.
void writeRaw(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Binary mode keeps the bytes as they are. A file that cannot be opened gives empty text.
std::string readRaw(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One integer field read from `{"name": value}`.
int32_t readInt(const std::string& name, const std::string& value) {
  // The value goes in without quotes, so 1e12 reaches the store as a number and not as a string.
  const SettingsStore::Read r = SettingsStore::fromText("{\"" + name + "\": " + value + "}");
  EXPECT_TRUE(r.ok) << r.error;
  // Stays -1 when no int32_t field has that name; no case below expects -1.
  int32_t out = -1;
  Settings::visit(r.values, [&](const char* n, const auto& v) {
    // The visitor is compiled for each field type, and a type such as the bindings has no
    // conversion to int32_t, so the assignment is compiled for the integers only.
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>)
      if (name == n) out = v;
  });
  return out;
}

TEST(SettingsStore, NumbersAreClampedIntoTheirRanges) {
  struct Case {
    const char* field;
    const char* value;
    int32_t expected;
    bool clamped;
  };
  // clang-format off
  const Case cases[] = {
      {"screenShake",  "-5",    0,   true},  {"screenShake",  "100",  100, false}, {"screenShake", "101", 100, true},
      {"uiScale",      "74",    75,  true},  {"uiScale",      "75",   75,  false}, {"uiScale",     "150", 150, false},
      {"uiScale",      "1e12",  150, true},  {"uiScale",      "99.6", 100, true},
      {"masterVolume", "-1e30", 0,   true},  {"masterVolume", "55",   55,  false},
      {"frameCap",     "0",     0,   false}, {"frameCap",     "1",    30,  true},  {"frameCap",    "29",  30,  true},
      {"frameCap",     "144",   144, false}, {"frameCap",     "241",  240, true},  {"frameCap",    "-3",  0,   true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    // frameCap has a gap in its range: 0 stays 0, but 1 and 29 both go up to 30, while -3 goes to
    // 0 and 241 to 240.
    EXPECT_EQ(readInt(c.field, c.value), c.expected);
    const SettingsStore::Read r = SettingsStore::fromText(std::string("{\"") + c.field + "\": " + c.value + "}");
    // Rounding is listed as well: 99.6 lies inside the uiScale range but ends as 100.
    EXPECT_EQ(!r.clamped.empty(), c.clamped);
  }
}

TEST(SettingsStore, WrongTypesTakeTheirDefaultsAndTheRestIsRead) {
  const SettingsStore::Read r = SettingsStore::fromText(
      R"({"screenShake": "50", "damageNumbers": 0, "uiScale": 120, "colourSafe": true, "vsync": null,
          "frameCap": [60], "bindings": {"Up": ["W", 3]}, "masterVolume": 40})");
  // Fields of the wrong type do not fail the read; ok turns false when the text as a whole cannot
  // be used.
  ASSERT_TRUE(r.ok) << r.error;
  const Settings defaults;
  EXPECT_EQ(r.values.screenShake, defaults.screenShake);
  EXPECT_EQ(r.values.damageNumbers, defaults.damageNumbers);
  EXPECT_EQ(r.values.vsync, defaults.vsync);
  EXPECT_EQ(r.values.frameCap, defaults.frameCap);
  // One bad entry drops the whole set: "W" is a valid name, but the 3 beside it leaves no bindings
  // at all.
  EXPECT_TRUE(r.values.bindings.empty());
  EXPECT_EQ(r.values.uiScale, 120);
  EXPECT_TRUE(r.values.colourSafe);
  EXPECT_EQ(r.values.masterVolume, 40);
  EXPECT_EQ(r.wrongTypes, (std::vector<std::string>{"screenShake", "damageNumbers", "vsync", "frameCap", "bindings"}));
}

TEST(SettingsStore, ClampsAndWrongTypesAreReportedOnceEachWhenLoaded) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  writeRaw(folder.file(SettingsStore::kFileName),
           R"({"screenShake": 500, "uiScale": 10, "vsync": "yes", "analytics": 1})");
  // Loading happens in the store's constructor, so the catcher comes first.
  test::LogCatcher log;
  SettingsStore store(folder);
  EXPECT_EQ(log.count("out of range"), 1);
  // Together with the count above, this shows that both fields share a single message.
  EXPECT_EQ(log.count("screenShake, uiScale out of range"), 1);
  EXPECT_EQ(log.count("vsync, analytics of the wrong type"), 1);
  EXPECT_EQ(store.values().screenShake, 100);
  EXPECT_EQ(store.values().uiScale, 75);
  // Loading changes nothing on disk; the clamped values are what the store holds.
  EXPECT_FALSE(std::filesystem::exists(folder.file(std::string(SettingsStore::kFileName) + ".corrupt-1")));
}

TEST(SettingsStore, AnUnreadableFileIsKeptAsideAtTheNextSaveAndTheDefaultsAreUsed) {
  // An object cut short, an array, an empty file and a bare string: valid JSON is not enough, the
  // top level has to be an object.
  for (const char* text : {"{\"uiScale\": 120", "[1, 2]", "", "\"settings\""}) {
    SCOPED_TRACE(text);
    test::TempDir dir;
    DataFolder folder(dir.path);
    const auto file = folder.file(SettingsStore::kFileName);
    const auto aside = folder.file(std::string(SettingsStore::kFileName) + ".corrupt-1");
    writeRaw(file, text);
    test::LogCatcher log;
    SettingsStore store(folder);
    EXPECT_EQ(store.values(), Settings{});
    EXPECT_EQ(log.count("unreadable"), 1);
    EXPECT_TRUE(store.save()) << "nothing changed: nothing to write";
    EXPECT_EQ(readRaw(file), text) << "loading and an idle save leave the file as it was";
    // A change goes to a fresh file; the damaged one is kept beside it.
    store.values().uiScale = 90;
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readRaw(aside), text);
    EXPECT_EQ(SettingsStore(folder).values().uiScale, 90);
  }
}

TEST(SettingsStore, ADamagedFileThatCannotBeSetAsideIsNotWrittenOver) {
  test::TempDir dir;
  // The test keeps its own pointer to the operations so that it can make them fail after the
  // folder has taken them.
  auto ops = std::make_shared<dr::FailingFileOps>();
  DataFolder folder(dir.path, ops);
  writeRaw(folder.file(SettingsStore::kFileName), "{oops");
  SettingsStore store(folder);
  store.values().colourSafe = true;
  // Setting a file aside goes through a link, so this fault stops the save before the damaged text
  // could be replaced.
  ops->fail(dr::FileCall::Link, EPERM);
  test::LogCatcher log;
  EXPECT_FALSE(store.save());
  EXPECT_EQ(log.count("cannot be set aside"), 1);
  EXPECT_EQ(readRaw(folder.file(SettingsStore::kFileName)), "{oops");
  ops->clear(dr::FileCall::Link);
  // The change is still pending after the refused save, so the same store finishes the job once
  // linking works.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(readRaw(folder.file(std::string(SettingsStore::kFileName) + ".corrupt-1")), "{oops");
  EXPECT_TRUE(SettingsStore(folder).values().colourSafe);
}

TEST(SettingsStore, ValuesAndBindingsSurviveASaveVerbatim) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  Settings chosen;
  chosen.screenShake = 30;
  chosen.damageNumbers = false;
  chosen.uiScale = 135;
  chosen.colourSafe = true;
  chosen.masterVolume = 0;
  chosen.fullscreen = true;
  chosen.vsync = false;
  chosen.frameCap = 144;
  chosen.analytics = false;
  // Names the store knows nothing about, duplicates, an empty list, text that needs escaping.
  chosen.bindings = {{"Special", {"Space", "Space"}}, {"Up", {"W", "Up"}}, {"Pause", {}}, {"Odd \"one\"", {"ä"}}};
  {
    SettingsStore store(folder);
    store.values() = chosen;
    ASSERT_TRUE(store.save());
  }
  SettingsStore again(folder);
  EXPECT_EQ(again.values(), chosen);
  // Values just loaded count as saved; otherwise each start would rewrite the file.
  EXPECT_FALSE(again.changed());
}

TEST(SettingsStore, FieldsOfOtherBuildsAreKeptThroughASave) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  writeRaw(folder.file(SettingsStore::kFileName),
           R"({"uiScale": 120, "hdr": {"on": true, "nits": 600}, "lang": "de"})");
  SettingsStore store(folder);
  store.values().uiScale = 80;
  ASSERT_TRUE(store.save());
  // Parsed before comparing, so spacing and key order do not matter.
  const auto doc = nlohmann::json::parse(readRaw(folder.file(SettingsStore::kFileName)));
  EXPECT_EQ(doc["uiScale"], 80);
  EXPECT_EQ(doc["hdr"], nlohmann::json::parse(R"({"on": true, "nits": 600})"));
  EXPECT_EQ(doc["lang"], "de");
}

TEST(SettingsStore, AFailedSaveLeavesTheOldFileAndIsTriedAgain) {
  test::TempDir dir;
  auto ops = std::make_shared<dr::FailingFileOps>();
  DataFolder folder(dir.path, ops);
  SettingsStore store(folder);
  store.values().screenShake = 40;
  ASSERT_TRUE(store.save());
  const std::string before = readRaw(folder.file(SettingsStore::kFileName));
  // These steps all come before the new text takes the old file's place, so a fault in any of them
  // must leave the old bytes.
  for (dr::FileCall call : {dr::FileCall::Write, dr::FileCall::Flush, dr::FileCall::Rename}) {
    SCOPED_TRACE(static_cast<int>(call));
    ops->fail(call, ENOSPC);
    // The file still holds 40, so 70 remains an unsaved change on the second and third pass too.
    store.values().screenShake = 70;
    test::LogCatcher log;
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.count("Settings not saved"), 1);
    EXPECT_EQ(readRaw(folder.file(SettingsStore::kFileName)), before);
    EXPECT_TRUE(store.changed()); // still to be saved
    ops->clear(call);
  }
  // Nothing is set again here: the change left over from the failed saves is what gets written.
  EXPECT_TRUE(store.save());
  EXPECT_EQ(SettingsStore(folder).values().screenShake, 70);
}

TEST(SettingsStore, AnUnchangedStoreWritesNothing) {
  test::TempDir dir;
  auto ops = std::make_shared<dr::FailingFileOps>();
  DataFolder folder(dir.path, ops);
  SettingsStore store(folder);
  EXPECT_TRUE(store.save());
  // The missing file alone would not show that a temporary one was made and removed; the count of
  // create calls does.
  EXPECT_EQ(ops->calls(dr::FileCall::Create), 0);
  EXPECT_FALSE(folder.exists(SettingsStore::kFileName));
}

} // namespace
