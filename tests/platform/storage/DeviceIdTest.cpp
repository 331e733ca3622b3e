// The device id: made once, kept in the data folder, and mended when the file is damaged.
#include "platform/storage/DeviceId.hpp"
#include "platform/storage/DataFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  explicit TempDir(const char* tag) {
    path = fs::temp_directory_path() / ("deadrise-deviceid-" + std::string(tag) + "-" + std::to_string(::getpid()));
    fs::remove_all(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(DeviceIdTest, isMadeOnceAndReadBackByLaterRuns) {
  TempDir dir("keep");
  std::string first;
  {
    DataFolder folder(dir.path);
    first = DeviceId::get(folder);
    EXPECT_TRUE(DeviceId::isValid(first)) << first;
    EXPECT_EQ(DeviceId::get(folder), first);
  }
  DataFolder again(dir.path); // a later run
  EXPECT_EQ(DeviceId::get(again), first);
}

TEST(DeviceIdTest, twoFoldersGetDifferentIds) {
  TempDir a("a"), b("b");
  DataFolder fa(a.path), fb(b.path);
  EXPECT_NE(DeviceId::get(fa), DeviceId::get(fb));
}

TEST(DeviceIdTest, aDamagedFileIsReplacedByAFreshId) {
  const char* damaged[] = {"", "not an id", "0123456789abcdef0123456789abcdeX", "0123456789ABCDEF0123456789ABCDEF"};
  for (const char* text : damaged) {
    TempDir dir("bad");
    DataFolder folder(dir.path);
    ASSERT_TRUE(folder.writeText(DeviceId::kFileName, text));
    const std::string id = DeviceId::get(folder);
    EXPECT_TRUE(DeviceId::isValid(id)) << text;
    EXPECT_EQ(DeviceId::get(DataFolder(dir.path)), id) << text; // and it is kept
  }
}

TEST(DeviceIdTest, aFolderThatCannotBeMadeStillGivesOneIdForTheRun) {
  // A plain file where the folder should be: nothing can be created below it, even by root.
  TempDir dir("blocked");
  fs::create_directories(dir.path);
  ASSERT_TRUE(writeFileAtomic(dir.path / "file", "x"));
  DataFolder folder(dir.path / "file" / "data");
  const std::string id = DeviceId::get(folder);
  EXPECT_TRUE(DeviceId::isValid(id));
  EXPECT_EQ(DeviceId::get(folder), id);
}

} // namespace
} // namespace dr
