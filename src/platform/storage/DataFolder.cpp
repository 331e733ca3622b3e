/*
 * Keeps small text files in one folder and replaces each as a whole. A write goes to a temporary
 * file beside the target, is flushed and only then renamed over it, so a failed write leaves the
 * old file as it was. setAside() keeps a numbered copy of a file before removing its original
 * name. Reads refuse anything but a regular file of limited size. Single-file work goes through
 * FileOps, while making and listing folders goes straight to the system.
 */
#include "platform/storage/DataFolder.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace dr {
namespace {

constexpr const char* kTempInfix = ".tmp-";
constexpr size_t kTempSuffixLength = 6; // the XXXXXX that mkstemp fills in
constexpr const char* kAsideInfix = ".corrupt-";

std::optional<std::string> failRead(std::string* error, const std::string& what, int e = 0) {
  if (error) *error = e ? what + ": " + std::strerror(e) : what;
  return std::nullopt;
}

// Matches from the end, so the part before the infix may be anything but empty: "a.tmp-Ab12Cd" has
// 12 characters and passes, ".tmp-Ab12Cd" has 11 and does not.
bool isTemporaryName(const std::string& n) {
  const size_t infix = std::strlen(kTempInfix);
  if (n.size() <= infix + kTempSuffixLength) return false;
  const size_t at = n.size() - kTempSuffixLength - infix;
  if (n.compare(at, infix, kTempInfix) != 0) return false;
  return std::all_of(n.end() - kTempSuffixLength, n.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The n of "<name>.corrupt-<n>", or 0 when `entry` is not an aside copy of `name`.
int asideNumber(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kAsideInfix;
  // Nine digits at most, so the number fits an int.
  if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 9 || entry.compare(0, prefix.size(), prefix))
    return 0;
  const std::string digits = entry.substr(prefix.size());
  // Refusing a leading zero gives each number one spelling, so asideName() can rebuild the exact
  // file name from it.
  if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return 0;
  return std::atoi(digits.c_str());
}

} // namespace

// A variable that is set but empty counts as unset. The last resort depends on the directory the
// app was started in.
fs::path DataFolder::defaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "deadrise";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/deadrise";
  return fs::current_path() / "deadrise-data";
}

DataFolder::DataFolder(std::optional<fs::path> override, std::shared_ptr<FileOps> ops)
    : path_(override ? *override : defaultPath()), ops_(ops ? std::move(ops) : std::make_shared<PosixFileOps>()) {
  std::string why;
  if (!createFolders(path_, &why)) {
    log::error("Data folder {} cannot be created ({}); progress is kept in memory only", path_.string(), why);
    return;
  }
  writable_ = ::access(path_.c_str(), W_OK) == 0;
  if (!writable_) log::error("Data folder {} is not writable; progress is kept in memory only", path_.string());
}

std::optional<std::string> DataFolder::readText(const std::string& name, std::string* error) const {
  return readFile(*ops_, file(name), error);
}

bool DataFolder::writeText(const std::string& name, const std::string& text, std::string* error, mode_t mode) const {
  return writeFileAtomic(*ops_, file(name), text, error, mode);
}

// lstat looks at the entry itself, so a dangling symbolic link counts as existing.
bool DataFolder::exists(const std::string& name) const {
  struct ::stat st {};
  return ops_->lstat(file(name).c_str(), &st) == 0;
}

std::string DataFolder::asideName(const std::string& name, int n) { return name + kAsideInfix + std::to_string(n); }

// Returns the name of the copy. When it returns empty, no copy was made and the original is still
// in place.
std::optional<std::string> DataFolder::setAside(const std::string& name, std::string* error) const {
  std::vector<int> used;
  std::error_code ec;
  for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
    if (int n = asideNumber(it->path().filename().string(), name)) used.push_back(n);
  // One past the highest number rather than the first gap, so a higher number means a newer copy:
  // after 2 and 5 comes 6.
  int n = used.empty() ? 1 : *std::max_element(used.begin(), used.end()) + 1;
  // A hard link never replaces what is there: a name taken since the listing moves on to the next.
  for (int attempt = 0;; ++attempt, ++n) {
    const std::string aside = asideName(name, n);
    if (ops_->link(file(name).c_str(), file(aside).c_str()) == 0) break;
    if (errno != EEXIST || attempt == 8) return failRead(error, "cannot keep it as " + aside, errno);
  }
  // With the copy made, the old name may go; should that fail, the next write replaces it anyway.
  ops_->unlink(file(name).c_str());
  // Prunes by number: were kAsideCopies 3 and the new copy 6, copies 3 and lower would go.
  for (int old : used)
    if (old <= n - kAsideCopies) ops_->unlink(file(asideName(name, old)).c_str());
  return asideName(name, n);
}

// Goes by name and file type, not age, so it must not run while a write to this folder is under
// way: a temporary in use looks just like a stale one.
int DataFolder::removeStaleTemporaries() const {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!isTemporaryName(it->path().filename().string()) || !it->is_regular_file(typeError)) continue;
    // is_regular_file() follows links, so a link to a regular file gets past the test above and is
    // skipped here.
    if (it->is_symlink(typeError)) continue;
    if (ops_->unlink(it->path().c_str()) == 0) ++removed;
  }
  if (removed > 0) log::info("Removed {} unfinished temporary file(s) from {}", removed, path_.string());
  return removed;
}

std::optional<std::string> readFile(FileOps& ops, const fs::path& path, std::string* error) {
  // Look before opening: opening a pipe blocks until a writer comes, and a device may never end.
  struct ::stat st {};
  if (ops.stat(path.c_str(), &st) != 0) return failRead(error, "cannot open", errno);
  if (!S_ISREG(st.st_mode)) return failRead(error, "not a regular file");
  if (st.st_size > static_cast<off_t>(DataFolder::kMaxFileSize))
    return failRead(error,
                    "larger than the " + std::to_string(DataFolder::kMaxFileSize) + " bytes a data file may hold");
  // O_NONBLOCK keeps this from hanging should a pipe have taken the file's place since the stat.
  const int fd = ops.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return failRead(error, "cannot open", errno);
  // What was opened may have been swapped in since the look above.
  if (ops.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ops.close(fd);
    return failRead(error, "not a regular file");
  }
  std::string text;
  // The extra byte leaves room for the read that returns 0, so a 100-byte file fits a 101-byte
  // buffer without growing it. Files in /proc report size 0 and start with one byte.
  text.resize(std::min(static_cast<size_t>(st.st_size), DataFolder::kMaxFileSize) + 1);
  size_t got = 0;
  for (;;) {
    // A full buffer doubles, up to one byte past the limit; filling that last byte is what proves
    // the file too large.
    if (got == text.size()) {
      if (got > DataFolder::kMaxFileSize) break; // it grew past the limit while being read
      text.resize(std::min(text.size() * 2, DataFolder::kMaxFileSize + 1));
    }
    const ssize_t n = ops.read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ops.close(fd);
      return failRead(error, "cannot read", e);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ops.close(fd);
  if (got > DataFolder::kMaxFileSize)
    return failRead(error,
                    "larger than the " + std::to_string(DataFolder::kMaxFileSize) + " bytes a data file may hold");
  text.resize(got);
  return text;
}

bool createFolders(const fs::path& path, std::string* error) {
  // Walk down from the root, making what is missing; mkdir's mode is then cut by the umask, as
  // 0700 rarely is.
  fs::path at;
  for (const fs::path& part : path.lexically_normal()) {
    at /= part;
    if (part.empty() || part == "." || at == at.root_path()) continue;
    struct ::stat st {};
    if (::stat(at.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      if (error) *error = at.string() + " is not a folder";
      return false;
    }
    // EEXIST means the entry appeared after the stat, perhaps made by another process; the check
    // after the loop settles whether the path is a folder.
    if (::mkdir(at.c_str(), DataFolder::kFolderMode) != 0 && errno != EEXIST) {
      if (error) *error = at.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  struct ::stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = "not a folder";
    return false;
  }
  return true;
}

mode_t currentUmask() {
  // Linux tells it in /proc; elsewhere set and restore it (a moment another thread could see).
  if (auto status = readFile("/proc/self/status")) {
    const size_t at = status->find("\nUmask:");
    // Skips the 7 characters of the search text and the tab after it, then reads octal: "0022"
    // gives 022.
    if (at != std::string::npos) return static_cast<mode_t>(std::strtoul(status->c_str() + at + 8, nullptr, 8));
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

bool writeFileAtomic(FileOps& ops, const fs::path& path, const std::string& text, std::string* error, mode_t mode) {
  std::string tmp = path.string() + kTempInfix + std::string(kTempSuffixLength, 'X');
  // Reports `what` with the error of the failed call, after removing the temporary file.
  auto fail = [&](const char* what, int fd) {
    // Saved first, because close() and unlink() may change errno and the message must describe the
    // call that failed.
    const int e = errno;
    if (fd >= 0) ops.close(fd);
    ops.unlink(tmp.c_str());
    if (error) *error = std::string(what) + ": " + std::strerror(e);
    return false;
  };
  const int fd = ops.mkstemp(tmp.data());
  if (fd < 0) {
    const int e = errno;
    if (error) *error = std::string("cannot create a temporary file: ") + std::strerror(e);
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write() may take only part of the text, so the loop moves on by what was taken.
    const ssize_t n = ops.write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write", fd);
    p += n;
    left -= static_cast<size_t>(n);
  }
  // mkstemp makes the file 0600; give it the mode a plain open() would have.
  if (ops.fchmod(fd, mode & ~currentUmask()) != 0) return fail("cannot set the file's mode", fd);
  // The data must reach the disk before the rename, or a power cut could leave the real name on an
  // incomplete file.
  if (ops.fsync(fd) != 0) return fail("cannot flush", fd);
  // From here on -1 is passed, as the descriptor must not be closed twice.
  if (ops.close(fd) != 0) return fail("cannot close", -1);
  if (ops.rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace the old file", -1);
  // Make the rename itself durable.
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  // The new file is already in place, so failing to open or flush the folder does not make the
  // write a failure.
  if (const int dfd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ops.fsync(dfd);
    ops.close(dfd);
  }
  return true;
}

bool writeFileAtomic(const fs::path& path, const std::string& text, std::string* error, mode_t mode) {
  PosixFileOps ops;
  return writeFileAtomic(ops, path, text, error, mode);
}

std::optional<std::string> readFile(const fs::path& path, std::string* error) {
  PosixFileOps ops;
  return readFile(ops, path, error);
}

} // namespace dr
