#include "platform/core/CrashHandler.hpp"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace dr::crash {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kFolderMax = 4096;
constexpr size_t kFieldMax = 128;
constexpr int kMaxFrames = 64;

// The report's parts, as text, written before any crash: the handler only copies them.
char folderText[kFolderMax];
char versionText[kFieldMax];
char seedText[kFieldMax] = "unknown";
char sceneText[kFieldMax] = "none";
volatile sig_atomic_t entered = 0;
volatile sig_atomic_t faultOnPurpose = 0;
// The handler's own stack, so that a stack overflow can still be reported.
alignas(16) char altStack[64 * 1024];

void copyField(char* to, size_t size, std::string_view from) {
  const size_t n = std::min(from.size(), size - 1);
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// Async-signal-safe text building into a fixed buffer.
struct Line {
  char text[kFolderMax + 256];
  size_t n = 0;
  void add(const char* s) {
    while (*s && n + 1 < sizeof text) text[n++] = *s++;
    text[n] = '\0';
  }
  void number(uint64_t v, int width = 0) {
    char digits[24];
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v && k < 24);
    while (k < width && k < 24) digits[k++] = '0';
    while (k > 0 && n + 1 < sizeof text) text[n++] = digits[--k];
    text[n] = '\0';
  }
};

void writeAll(int fd, const char* s, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}
void writeText(int fd, const char* s) { writeAll(fd, s, std::strlen(s)); }

// The date of a day count since 1970-01-01 (the proleptic Gregorian calendar).
void civilDate(int64_t days, int64_t& y, unsigned& m, unsigned& d) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

void addReportName(Line& l, int64_t t) {
  const int64_t days = (t >= 0 ? t : t - 86399) / 86400;
  const int64_t secs = t - days * 86400;
  int64_t y = 0;
  unsigned m = 0, d = 0;
  civilDate(days, y, m, d);
  l.add("crash-");
  l.number(static_cast<uint64_t>(std::max<int64_t>(y, 0)), 4);
  l.add("-");
  l.number(m, 2);
  l.add("-");
  l.number(d, 2);
  l.add("-");
  l.number(static_cast<uint64_t>(secs / 3600), 2);
  l.number(static_cast<uint64_t>(secs / 60 % 60), 2);
  l.number(static_cast<uint64_t>(secs % 60), 2);
}

// Opens a new report file; a name already taken (two crashes in one second) gets the process id.
int openReport(Line& path) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  path.add(folderText);
  addReportName(path, now.tv_sec);
  const size_t stem = path.n;
  path.add(".txt");
  int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    path.n = stem;
    path.add("-");
    path.number(static_cast<uint64_t>(::getpid()));
    path.add(".txt");
    fd = ::open(path.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  return fd;
}

void onCrash(int sig) {
  if (entered) ::_exit(128 + sig); // a fault while reporting: end now, whatever state we are in
  entered = 1;
  const int saved = errno;
  Line path;
  const int fd = openReport(path);
  Line head;
  head.add("Deadrise crashed: ");
  head.add(signalName(sig));
  head.add(" (signal ");
  head.number(static_cast<uint64_t>(sig));
  head.add(")\nversion: ");
  head.add(versionText);
  head.add("\nseed: ");
  head.add(seedText);
  head.add("\nscene: ");
  head.add(sceneText);
  head.add("\n\nbacktrace:\n");
  if (fd >= 0) writeText(fd, head.text);
  if (faultOnPurpose) ::raise(SIGSEGV);
  void* frames[kMaxFrames];
  const int count = ::backtrace(frames, kMaxFrames);
  if (fd >= 0) {
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
  }
  Line told;
  told.add("deadrise: crashed (");
  told.add(signalName(sig));
  if (fd >= 0) {
    told.add("); the report is ");
    told.add(path.text);
  } else {
    told.add("); no report could be written");
  }
  told.add("\n");
  writeText(STDERR_FILENO, told.text);
  errno = saved;
  // The default action again, then the same signal: the process ends as it would have.
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

} // namespace

const char* signalName(int sig) {
  switch (sig) {
  case SIGSEGV:
    return "SIGSEGV";
  case SIGBUS:
    return "SIGBUS";
  case SIGFPE:
    return "SIGFPE";
  case SIGILL:
    return "SIGILL";
  case SIGABRT:
    return "SIGABRT";
  default:
    return "signal";
  }
}

std::string reportName(int64_t unixSeconds) {
  Line l;
  addReportName(l, unixSeconds);
  l.add(".txt");
  return l.text;
}

void install(const std::filesystem::path& folder, std::string_view version) {
  std::string dir = folder.string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  copyField(folderText, sizeof folderText, dir);
  copyField(versionText, sizeof versionText, version);
  // The first backtrace() loads the unwinder, which is not safe inside a handler: do it now.
  void* warm[2];
  ::backtrace(warm, 2);
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  ::sigaltstack(&ss, nullptr);
  struct sigaction action {};
  action.sa_handler = onCrash;
  sigemptyset(&action.sa_mask);
  // SA_NODEFER: a fault inside the handler re-enters it and meets the guard, rather than being
  // blocked (which the kernel turns into a kill without a word).
  action.sa_flags = SA_ONSTACK | SA_NODEFER;
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

void setSeed(uint64_t seed) { copyField(seedText, sizeof seedText, std::to_string(seed)); }

void setScene(std::string_view scene) { copyField(sceneText, sizeof sceneText, scene.empty() ? "none" : scene); }

void faultInsideHandler(bool on) { faultOnPurpose = on; }

} // namespace dr::crash
