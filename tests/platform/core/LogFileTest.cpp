// The log file beside stderr: what reaches it, and how it rotates.
#include "platform/core/Log.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace dr {
namespace {

namespace fs = std::filesystem;

// Writes through the log wrappers into a temporary folder, then reads the files and the sink list
// back. The default spdlog logger is shared by the whole process, so each test calls setup first
// to fix the level it relies on. Lines must be flushed before a file is read.
TEST(LogFileTest, theFileGetsInfoLinesWhileStderrKeepsItsLevel) {
  test::TempDir dir;
  log::setup(spdlog::level::warn);
  ASSERT_TRUE(log::addFile(dir.path / "deadrise.log"));
  log::debug("below the file's level");
  log::info("an info line");
  log::warn("a warning");
  spdlog::default_logger()->flush();
  const std::string file = test::fileText(dir.path / "deadrise.log");
  EXPECT_EQ(file.find("below the file's level"), std::string::npos);
  EXPECT_NE(file.find("an info line"), std::string::npos);
  EXPECT_NE(file.find("a warning"), std::string::npos);
  // Adding a file that takes info must not loosen the first sink.
  EXPECT_EQ(spdlog::default_logger()->sinks().front()->level(), spdlog::level::warn);
}

TEST(LogFileTest, rotatesIntoNumberedCopiesAndKeepsTheLastThree) {
  test::TempDir dir;
  log::setup(spdlog::level::info);
  constexpr size_t limit = 4096;
  ASSERT_TRUE(log::addFile(dir.path / "deadrise.log", nullptr, limit));
  // The text alone is 55 characters, so 400 lines make at least 22,000 bytes, more than four files
  // of 4096 can hold. The oldest lines must therefore be dropped.
  for (int i = 0; i < 400; ++i) log::info("line {:04} of the rotation test, padded to a good length", i);
  spdlog::default_logger()->flush();
  for (const char* name : {"deadrise.log", "deadrise.1.log", "deadrise.2.log", "deadrise.3.log"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(dir.path / name));
    EXPECT_LE(fs::file_size(dir.path / name), limit);
  }
  EXPECT_FALSE(fs::exists(dir.path / "deadrise.4.log"));
  // The newest lines are in deadrise.log, the ones before them in deadrise.1.log.
  EXPECT_NE(test::fileText(dir.path / "deadrise.log").find("line 0399"), std::string::npos);
  EXPECT_EQ(test::fileText(dir.path / "deadrise.1.log").find("line 0399"), std::string::npos);
}

TEST(LogFileTest, aFileThatCannotBeOpenedIsAnErrorNotAnException) {
  test::TempDir dir;
  log::setup(spdlog::level::warn);
  std::ofstream(dir.path / "plain") << "a file where a folder should be";
  const size_t sinks = spdlog::default_logger()->sinks().size();
  std::string error;
  // The parent of this path is a regular file, so opening fails whatever the permissions.
  EXPECT_FALSE(log::addFile(dir.path / "plain" / "deadrise.log", &error));
  EXPECT_FALSE(error.empty());
  // A failed call must leave no half-made sink behind.
  EXPECT_EQ(spdlog::default_logger()->sinks().size(), sinks);
}

} // namespace
} // namespace dr
