// The data folder's whole-file reads and writes, its damaged-file copies and its clean-up, and
// the preference store across restarts.
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/PreferenceStore.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <utility>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dr {
namespace {

// Tests the data folder on a real file system, then the preference store built on it. Tests that
// touch the disk use a temporary folder of their own, so counting its entries after a write, a
// fault or a clean-up reveals stray files. Faults are injected through FailingFileOps, or come
// from the system itself by way of a file-size limit. A restart is imitated by dropping one store
// and building another over the same path.
int entries(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(DataFolder, WriteThenReadAndMissingFiles) {
  test::TempDir dir;
  // The nested folder does not exist yet; constructing the DataFolder makes it.
  DataFolder folder(dir.path / "nested");
  ASSERT_TRUE(folder.writable());
  EXPECT_FALSE(folder.exists("a.txt"));
  EXPECT_FALSE(folder.readText("a.txt").has_value());
  ASSERT_TRUE(folder.writeText("a.txt", "first"));
  ASSERT_TRUE(folder.writeText("a.txt", "second, longer"));
  EXPECT_EQ(folder.readText("a.txt").value_or(""), "second, longer");
  // Each write goes through a temporary file beside the target, so a second entry here would be a
  // leftover.
  EXPECT_EQ(entries(folder.path()), 1) << "nothing but the file itself is left behind";
}

TEST(DataFolder, AFailedWriteKeepsTheOldFileWhole) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  ASSERT_TRUE(folder.writeText("save.json", "old profile"));
  // A file-size limit makes the write fail half way, as a full disk would (root included).
  std::signal(SIGXFSZ, SIG_IGN);
  // The limit holds for the whole process, so the old one is saved to be put back. By default
  // SIGXFSZ would end the process; with it ignored, the write returns an error instead.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit tight = old;
  // Only the soft limit is lowered, since a process without privileges may raise that again up to
  // the hard one. 64 bytes leave room for the start of the 4096-byte text but not for all of it.
  tight.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  std::string error;
  // The result is kept in a variable so that the limit is lifted before any check runs or prints.
  const bool ok = folder.writeText("save.json", std::string(4096, 'x'), &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(folder.readText("save.json").value_or(""), "old profile");
  EXPECT_EQ(entries(folder.path()), 1) << "the temporary file is cleaned up";
}

TEST(DataFolder, EachFailingStepOfAWriteIsReportedAndKeepsTheOldFile) {
  struct Row {
    FileCall call;
    int error;
    const char* reported;
  };
  // The rows follow the order of a write: make the temporary file, fill it, flush it, close it,
  // then rename it over the old one.
  const Row rows[] = {{FileCall::Create, ENOSPC, "cannot create a temporary file"},
                      {FileCall::Write, ENOSPC, "cannot write"},
                      {FileCall::Flush, EIO, "cannot flush"},
                      {FileCall::Close, EIO, "cannot close"},
                      {FileCall::Rename, EACCES, "cannot replace the old file"}};
  for (const Row& r : rows) {
    test::TempDir dir;
    auto ops = std::make_shared<FailingFileOps>();
    DataFolder folder(dir.path, ops);
    // Written before the fault is set, so there is an old file to lose.
    ASSERT_TRUE(folder.writeText("save.json", "old profile"));
    ops->fail(r.call, r.error);
    std::string error;
    EXPECT_FALSE(folder.writeText("save.json", "new profile", &error)) << r.reported;
    EXPECT_EQ(error, std::string(r.reported) + ": " + std::strerror(r.error));
    // Cleared first, so that the fault cannot touch the read that follows.
    ops->clear(r.call);
    EXPECT_EQ(folder.readText("save.json").value_or(""), "old profile") << r.reported;
    EXPECT_EQ(entries(dir.path), 1) << r.reported << ": the temporary file is removed";
  }
}

TEST(DataFolder, ReadsOnlyRegularFilesUpToTheLimit) {
  struct Row {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reported; // empty: it reads
  };
  const auto sized = [](size_t size) {
    // The size is captured by value because the returned function runs after sized has ended.
    return [size](const fs::path& p) {
      put(p, "");
      fs::resize_file(p, size); // sparse: no disk is spent on it
    };
  };
  // Links are followed, and what they lead to decides: a link to a file reads, a link to a device
  // does not. Opening a pipe that has no writer normally blocks, and /dev/zero has no end, so a
  // careless reader would hang here rather than fail.
  const Row rows[] = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); }, "cannot open"},
      {"one byte too large", sized(DataFolder::kMaxFileSize + 1), "larger than the 4194304 bytes"},
      {"at the limit", sized(DataFolder::kMaxFileSize), ""},
      {"link to a file",
       [](const fs::path& p) {
         put(p.string() + ".real", "abc");
         fs::create_symlink(p.string() + ".real", p);
       },
       ""}};
  for (const Row& r : rows) {
    test::TempDir dir;
    DataFolder folder(dir.path);
    // Made directly on the disk, since the folder's own writes would produce only regular files.
    r.make(folder.file("data"));
    std::string error;
    auto text = folder.readText("data", &error);
    if (*r.reported) {
      EXPECT_FALSE(text.has_value()) << r.name;
      // Searching backwards from position 0 matches only at the start, so this checks the prefix
      // and leaves the rest of the message free.
      EXPECT_EQ(error.rfind(r.reported, 0), 0u) << r.name << ": " << error;
    } else {
      ASSERT_TRUE(text.has_value()) << r.name << ": " << error;
      // Covers both rows that read. A plain true or false also keeps 4 MiB of text out of a
      // failure message.
      EXPECT_TRUE(text->size() == DataFolder::kMaxFileSize || *text == "abc") << r.name;
    }
  }
}

TEST(DataFolder, SetAsideKeepsTheNewestCopiesUnderDistinctNames) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  // Two more than the folder keeps, so the two oldest copies have to go.
  for (int i = 1; i <= DataFolder::kAsideCopies + 2; ++i) {
    ASSERT_TRUE(folder.writeText("p.json", "damaged " + std::to_string(i)));
    // Numbers keep rising after old copies are removed, so a higher number means a newer copy.
    EXPECT_EQ(folder.setAside("p.json").value_or(""), "p.json.corrupt-" + std::to_string(i));
    EXPECT_FALSE(folder.exists("p.json"));
  }
  for (int i = 1; i <= DataFolder::kAsideCopies + 2; ++i) {
    const bool kept = i > 2;
    EXPECT_EQ(folder.readText(DataFolder::asideName("p.json", i)).value_or("gone"),
              kept ? "damaged " + std::to_string(i) : "gone");
  }
  // A name already in use is never replaced.
  put(folder.file("q.json.corrupt-1"), "older");
  ASSERT_TRUE(folder.writeText("q.json", "damaged"));
  // Number 1 was taken by a file that this folder did not set aside, and the next free number is
  // used.
  EXPECT_EQ(folder.setAside("q.json").value_or(""), "q.json.corrupt-2");
  EXPECT_EQ(folder.readText("q.json.corrupt-1").value_or(""), "older");
}

TEST(DataFolder, AFileThatCannotBeSetAsideStaysInPlace) {
  test::TempDir dir;
  auto ops = std::make_shared<FailingFileOps>();
  DataFolder folder(dir.path, ops);
  ASSERT_TRUE(folder.writeText("p.json", "damaged"));
  ops->fail(FileCall::Link, ENOSPC);
  std::string error;
  EXPECT_FALSE(folder.setAside("p.json", &error).has_value());
  EXPECT_NE(error.find("p.json.corrupt-1"), std::string::npos) << error;
  EXPECT_EQ(folder.readText("p.json").value_or(""), "damaged");
  // The failed link leaves no second entry behind, not even an empty one.
  EXPECT_EQ(entries(dir.path), 1);
}

TEST(DataFolder, TemporariesOfCutShortWritesAreRemovedAndNothingElse) {
  test::TempDir dir;
  for (const char* name : {"SaveData.dat.tmp-Ab12Cd", "preferences.json.tmp-XYZ789"}) put(dir.path / name, "half");
  // Each name misses the pattern in one way: no suffix at all, five characters after "tmp-"
  // instead of six, more text after the six, and a folder whose name fits.
  const char* kept[] = {"SaveData.dat", "notes.tmp-short", "SaveData.dat.tmp-Ab12Cd.bak", "folder.tmp-ABCDEF"};
  for (const char* name : kept) put(dir.path / name, "keep");
  // The loop above made this name as a plain file. It is swapped for a folder so that only its
  // type can spare it.
  fs::remove(dir.path / "folder.tmp-ABCDEF");
  fs::create_directory(dir.path / "folder.tmp-ABCDEF");
  test::LogCatcher logs;
  DataFolder folder(dir.path);
  EXPECT_EQ(folder.removeStaleTemporaries(), 2);
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir.path / name)) << name;
  EXPECT_EQ(entries(dir.path), 4);
  EXPECT_EQ(logs.count("Removed 2 unfinished temporary file(s)"), 1);
}

TEST(PreferenceStore, ValuesSurviveARestartWithTheirTypes) {
  test::TempDir dir;
  {
    // The inner scope destroys the first store, so what is read later can only come from the file.
    DataFolder folder(dir.path);
    PreferenceStore prefs(folder);
    prefs.setInt("coins", 120);
    prefs.setFloat("damage", 1.5f);
    prefs.setInt("max", 2147483647);
    prefs.setInt("min", -2147483647 - 1);
    prefs.setInt("gone", 1);
    // Deleted before the flush, so the key must not reach the file.
    prefs.deleteKey("gone");
    ASSERT_TRUE(prefs.flush());
  }
  DataFolder folder(dir.path);
  PreferenceStore prefs(folder);
  EXPECT_EQ(prefs.getInt("coins"), 120);
  EXPECT_FLOAT_EQ(prefs.getFloat("damage"), 1.5f);
  EXPECT_EQ(prefs.getInt("max"), 2147483647);
  EXPECT_EQ(prefs.getInt("min"), -2147483647 - 1);
  EXPECT_FALSE(prefs.hasKey("gone"));
  EXPECT_EQ(prefs.getInt("missing", 7), 7);
  EXPECT_EQ(prefs.getInt("damage", -1), -1) << "a float key read as an int gives the fallback";
}

TEST(PreferenceStore, UnflushedChangesAreNotStored) {
  test::TempDir dir;
  {
    DataFolder folder(dir.path);
    PreferenceStore prefs(folder);
    // The scope ends without a flush, which shows that destroying a store does not save it.
    prefs.setInt("coins", 5);
  }
  DataFolder folder(dir.path);
  EXPECT_FALSE(PreferenceStore(folder).hasKey("coins"));
}

TEST(PreferenceStore, ADamagedFileStartsEmptyButIsSetAside) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  // Cut off in the middle of a value, as a write that stopped part way would leave it.
  const std::string damaged = "{\"values\": {\"coins\": {\"i\": 4";
  ASSERT_TRUE(folder.writeText(PreferenceStore::kFileName, damaged));
  PreferenceStore prefs(folder);
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_EQ(folder.readText(PreferenceStore::kFileName).value_or(""), damaged) << "reading changes nothing";
  prefs.setInt("coins", 2);
  // The flush, not the load, moves the damaged file aside, and then writes the new one in its
  // place.
  ASSERT_TRUE(prefs.flush());
  EXPECT_EQ(folder.readText(DataFolder::asideName(PreferenceStore::kFileName, 1)).value_or(""), damaged);
  EXPECT_EQ(PreferenceStore(folder).getInt("coins"), 2);
}

// The reason names the bad value's key, cut short and printable however long and odd the key is.
TEST(PreferenceStore, ADamagedValuesReasonStaysShortWhateverItsKey) {
  // The key is 503 bytes long and 300 of them are unprintable, so a message that quoted it raw
  // would fail both the length check and the search for question marks.
  const std::string longKey = "ccu" + std::string(300, '\x7f') + std::string(200, '2');
  // The bad numbers fail at different depths: 1e400 is too large for a double and stops the
  // parser, 2147483648 is one past the largest int32, and 1e300 fits a double but not a float.
  const std::pair<std::string, std::string> cases[] = {
      {"{\"values\": {\"coins\": {\"s\": 1}}}", "\"coins\" is neither"},
      {"{\"values\": {\"" + longKey + "\": {\"i\": 1e400}}}", "not JSON, a number out of range"},
      {"{\"values\": {\"" + longKey + "\": {\"i\": 2147483648}}}", "\"ccu???"},
      {"{\"values\": {\"" + longKey + "\": {\"f\": 1e300}}}", "...\" is a real beyond the float range"},
  };
  for (const auto& [text, expected] : cases) {
    // This store has no folder, since fromText works on the text alone.
    PreferenceStore store;
    std::string error;
    EXPECT_FALSE(store.fromText(text, &error));
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_LT(error.size(), 120u) << error;
  }
}

} // namespace
} // namespace dr
