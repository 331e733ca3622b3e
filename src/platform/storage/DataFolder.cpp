#include "platform/storage/DataFolder.hpp"

#include "platform/core/Log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dr {

fs::path DataFolder::defaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "deadrise";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/deadrise";
  return fs::current_path() / "deadrise-data";
}

DataFolder::DataFolder(std::optional<fs::path> override) : path_(override ? *override : defaultPath()) {
  std::error_code ec;
  fs::create_directories(path_, ec);
  if (ec || !fs::is_directory(path_)) {
    log::error("Data folder {} cannot be created ({}); progress is kept in memory only", path_.string(),
               ec ? ec.message() : "not a folder");
    return;
  }
  writable_ = ::access(path_.c_str(), W_OK) == 0;
  if (!writable_) log::error("Data folder {} is not writable; progress is kept in memory only", path_.string());
}

std::optional<std::string> DataFolder::readText(const std::string& name, std::string* error) const {
  return readFile(file(name), error);
}

bool DataFolder::writeText(const std::string& name, const std::string& text, std::string* error) const {
  return writeFileAtomic(file(name), text, error);
}

bool DataFolder::exists(const std::string& name) const {
  std::error_code ec;
  return fs::exists(file(name), ec);
}

std::optional<std::string> readFile(const fs::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = std::string("cannot open ") + path.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "read error on " + path.string();
    return std::nullopt;
  }
  return ss.str();
}

bool writeFileAtomic(const fs::path& path, const std::string& text, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  std::string tmpl = path.string() + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return fail("cannot create a temporary file beside " + path.string());
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(tmpl.c_str());
      errno = e;
      return fail("cannot write " + path.string());
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::fchmod(fd, 0644) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    errno = e;
    return fail("cannot flush " + path.string());
  }
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(tmpl.c_str());
    errno = e;
    return fail("cannot close " + path.string());
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(tmpl.c_str());
    errno = e;
    return fail("cannot replace " + path.string());
  }
  // Make the rename itself durable.
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

} // namespace dr
