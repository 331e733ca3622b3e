// Folder and file modes of the data folder under different umasks.
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/DeviceId.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace dr {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& p) {
  struct ::stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
struct Umask {
  mode_t old;
  explicit Umask(mode_t m) : old(::umask(m)) {}
  ~Umask() { ::umask(old); }
};

TEST(FileModesTest, foldersWeMakeAre0700AndFilesFollowTheUmask) {
  for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    test::TempDir dir;
    Umask um(mask);
    EXPECT_EQ(currentUmask(), mask);
    ::chmod(dir.path.c_str(), 0755); // a folder that was there keeps its mode
    const fs::path data = dir.path / "share" / "deadrise";
    DataFolder folder(data);
    ASSERT_TRUE(folder.writable());
    EXPECT_EQ(modeOf(dir.path), 0755u);
    EXPECT_EQ(modeOf(dir.path / "share"), 0700u);
    EXPECT_EQ(modeOf(data), 0700u);
    ASSERT_TRUE(folder.writeText("settings.json", "{}"));
    EXPECT_EQ(modeOf(folder.file("settings.json")), 0666u & ~mask);
    // Replacing a file gives the new one the same rule, not the temporary file's 0600.
    ASSERT_TRUE(folder.writeText("settings.json", "{\"a\":1}"));
    EXPECT_EQ(modeOf(folder.file("settings.json")), 0666u & ~mask);
    DeviceId::get(folder);
    EXPECT_EQ(modeOf(folder.file(DeviceId::kFileName)), 0600u);
  }
}

TEST(FileModesTest, aDeviceIdFileOthersCouldReadIsMadePrivate) {
  test::TempDir dir;
  DataFolder folder(dir.path);
  ASSERT_TRUE(folder.writeText(DeviceId::kFileName, "0123456789abcdef0123456789abcdef\n", nullptr, 0644));
  Umask um(022);
  ASSERT_EQ(modeOf(folder.file(DeviceId::kFileName)), 0644u);
  EXPECT_EQ(DeviceId::get(folder), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(modeOf(folder.file(DeviceId::kFileName)), 0600u);
}

TEST(FileModesTest, aFileInTheWayOfTheFolderIsReported) {
  test::TempDir dir;
  ASSERT_TRUE(writeFileAtomic(dir.path / "plain", "x"));
  std::string error;
  EXPECT_FALSE(createFolders(dir.path / "plain" / "deadrise", &error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
}

} // namespace
} // namespace dr
