/*
 * Keeps numbered older copies of a growing file, using the file's size on disk as the only state.
 */
#include "platform/storage/FileRotation.hpp"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dr {

fs::path rotatedName(const fs::path& path, size_t n) {
  const std::string number = "." + std::to_string(n);
  return path.parent_path() / (path.stem().string() + number + path.extension().string());
}

bool rotateIfFull(const fs::path& path, size_t adding, size_t limit, size_t keep) {
  struct ::stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size == 0) return false;
  if (static_cast<size_t>(st.st_size) + adding <= limit) return false;
  // With no copies to keep the file is just deleted; going on would wrap keep - 1 around.
  if (keep == 0) return ::unlink(path.c_str()) == 0;
  ::unlink(rotatedName(path, keep).c_str());
  // Highest number first, so no copy overwrites another: for keep 3, 2 becomes 3, then 1 becomes
  // 2.
  for (size_t k = keep - 1; k >= 1; --k) ::rename(rotatedName(path, k).c_str(), rotatedName(path, k + 1).c_str());
  return ::rename(path.c_str(), rotatedName(path, 1).c_str()) == 0;
}

} // namespace dr
