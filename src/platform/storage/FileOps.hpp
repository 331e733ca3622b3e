#pragma once
// The file-system calls that the data folder makes, behind one interface, so that a test can make
// any of them fail (a full disk, a flush or a rename refused) and see what the caller does. Each
// call takes and returns what its POSIX namesake does and reports its error in errno.
//
// PosixFileOps passes every call to the system. FailingFileOps does too, except for the calls a
// test tells it to fail. A data folder holds its own FileOps, so two worlds never share one.
#include <sys/types.h>

#include <array>
#include <cerrno>
#include <cstddef>

struct stat;

namespace dr {

class FileOps {
public:
  virtual ~FileOps() = default;
  virtual int open(const char* path, int flags) = 0;
  virtual int mkstemp(char* pathTemplate) = 0;
  virtual ssize_t read(int fd, void* buffer, size_t size) = 0;
  virtual ssize_t write(int fd, const void* data, size_t size) = 0;
  virtual int fsync(int fd) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  virtual int stat(const char* path, struct ::stat* out) = 0;
  virtual int lstat(const char* path, struct ::stat* out) = 0;
  virtual int fstat(int fd, struct ::stat* out) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int link(const char* existing, const char* newName) = 0;
  virtual int unlink(const char* path) = 0;
};

class PosixFileOps : public FileOps {
public:
  int open(const char* path, int flags) override;
  int mkstemp(char* pathTemplate) override;
  ssize_t read(int fd, void* buffer, size_t size) override;
  ssize_t write(int fd, const void* data, size_t size) override;
  int fsync(int fd) override;
  int fchmod(int fd, mode_t mode) override;
  int close(int fd) override;
  int stat(const char* path, struct ::stat* out) override;
  int lstat(const char* path, struct ::stat* out) override;
  int fstat(int fd, struct ::stat* out) override;
  int rename(const char* from, const char* to) override;
  int link(const char* existing, const char* newName) override;
  int unlink(const char* path) override;
};

// The calls a FailingFileOps can be told to fail.
enum class FileCall { Open, Create, Read, Write, Flush, Close, Rename, Link, Unlink, Count };

// The system's calls, except those set to fail: each of them then fails with its error, every
// time, without touching the disk, until it is cleared.
class FailingFileOps : public PosixFileOps {
public:
  void fail(FileCall call, int error = EIO) { errors_[index(call)] = error; }
  void clear(FileCall call) { errors_[index(call)] = 0; }
  // How often each call was made (failed ones included).
  int calls(FileCall call) const { return counts_[index(call)]; }

  int open(const char* path, int flags) override;
  int mkstemp(char* pathTemplate) override;
  ssize_t read(int fd, void* buffer, size_t size) override;
  ssize_t write(int fd, const void* data, size_t size) override;
  int fsync(int fd) override;
  int close(int fd) override;
  int rename(const char* from, const char* to) override;
  int link(const char* existing, const char* newName) override;
  int unlink(const char* path) override;

private:
  static size_t index(FileCall call) { return static_cast<size_t>(call); }
  // True (with errno set) when `call` is set to fail; counts the call either way.
  bool fails(FileCall call);

  std::array<int, static_cast<size_t>(FileCall::Count)> errors_{};
  std::array<int, static_cast<size_t>(FileCall::Count)> counts_{};
};

} // namespace dr
