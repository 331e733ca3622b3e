// The crash handler, in child processes that crash: the report it leaves, and how the child ends.
#include "platform/core/CrashHandler.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;

// Runs `crash` in a child with the handler installed for `dir`; returns the child's wait status.
template <class F> int inChild(const fs::path& dir, F crash) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    crash::install(dir, "9.8.7");
    crash::setSeed(18446744073709551615ull);
    crash::setScene("Level1");
    crash();
    ::_exit(0); // not reached when it crashed
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

std::vector<fs::path> reports(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("crash-", 0) == 0) out.push_back(e.path());
  return out;
}

// Recurses until the stack runs out (through a pointer the compiler cannot see through).
int deeper(int n);
int (*volatile next)(int) = deeper;
int deeper(int n) {
  volatile char pad[4096];
  pad[0] = static_cast<char>(n);
  return next(n + 1) + pad[0];
}

TEST(CrashHandlerTest, eachSignalLeavesAReportAndEndsTheProcessByThatSignal) {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(crash::signalName(sig));
    test::TempDir dir;
    const int status = inChild(dir.path, [sig] { std::raise(sig); });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    const auto found = reports(dir.path);
    ASSERT_EQ(found.size(), 1u);
    const std::string report = test::fileText(found[0]);
    EXPECT_NE(report.find(std::string("crashed: ") + crash::signalName(sig)), std::string::npos) << report;
    EXPECT_NE(report.find("version: 9.8.7\n"), std::string::npos) << report;
    EXPECT_NE(report.find("seed: 18446744073709551615\n"), std::string::npos) << report;
    EXPECT_NE(report.find("scene: Level1\n"), std::string::npos) << report;
    // At least one frame follows the heading.
    const size_t bt = report.find("backtrace:\n");
    ASSERT_NE(bt, std::string::npos);
    EXPECT_GT(report.size(), bt + 12) << report;
  }
}

TEST(CrashHandlerTest, aFaultInsideTheHandlerStillEndsTheProcess) {
  test::TempDir dir;
  const int status = inChild(dir.path, [] {
    crash::faultInsideHandler(true);
    std::raise(SIGSEGV);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
  // What was written before the second fault is kept.
  const auto found = reports(dir.path);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(test::fileText(found[0]).find("crashed: SIGSEGV"), std::string::npos);
}

TEST(CrashHandlerTest, aStackOverflowIsReportedFromTheHandlersOwnStack) {
  test::TempDir dir;
  const int status = inChild(dir.path, [] { deeper(0); });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const auto found = reports(dir.path);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(test::fileText(found[0]).find("crashed: SIGSEGV"), std::string::npos);
}

TEST(CrashHandlerTest, reportNamesCarryTheUtcDateAndSortByIt) {
  // clang-format off
  const struct { int64_t t; const char* name; } cases[] = {
    {0,          "crash-1970-01-01-000000.txt"},
    {951868799,  "crash-2000-02-29-235959.txt"}, // a leap day, a second before midnight
    {1798079592, "crash-2026-12-24-023312.txt"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(crash::reportName(c.t), c.name) << c.t;
  EXPECT_LT(crash::reportName(1798079592), crash::reportName(1798079593));
}

} // namespace
} // namespace dr
