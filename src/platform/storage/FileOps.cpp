/*
 * Two implementations of the file-call interface: one hands its arguments straight to the system,
 * the other first asks fails() whether that kind of call is set to fail. If so it returns -1 with
 * errno set, and if not it goes on to the first one's method. The stat family and fchmod have no
 * failing variant, so they are neither counted nor failed.
 */
#include "platform/storage/FileOps.hpp"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dr {

// The leading :: reaches the system's function; the bare name would find this member and call
// itself without end.
int PosixFileOps::open(const char* path, int flags) { return ::open(path, flags); }
int PosixFileOps::mkstemp(char* pathTemplate) { return ::mkstemp(pathTemplate); }
ssize_t PosixFileOps::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t PosixFileOps::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int PosixFileOps::fsync(int fd) { return ::fsync(fd); }
int PosixFileOps::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int PosixFileOps::close(int fd) { return ::close(fd); }
int PosixFileOps::stat(const char* path, struct ::stat* out) { return ::stat(path, out); }
int PosixFileOps::lstat(const char* path, struct ::stat* out) { return ::lstat(path, out); }
int PosixFileOps::fstat(int fd, struct ::stat* out) { return ::fstat(fd, out); }
int PosixFileOps::rename(const char* from, const char* to) { return ::rename(from, to); }
int PosixFileOps::link(const char* existing, const char* newName) { return ::link(existing, newName); }
int PosixFileOps::unlink(const char* path) { return ::unlink(path); }

// An entry of 0 in errors_ means "not set to fail", so fail(call, 0) has the same effect as
// clear(call). The count goes up before the check, and errno is written only when the call is to
// fail.
bool FailingFileOps::fails(FileCall call) {
  ++counts_[index(call)];
  if (errors_[index(call)] == 0) return false;
  errno = errors_[index(call)];
  return true;
}

int FailingFileOps::open(const char* path, int flags) {
  return fails(FileCall::Open) ? -1 : PosixFileOps::open(path, flags);
}

int FailingFileOps::mkstemp(char* pathTemplate) {
  return fails(FileCall::Create) ? -1 : PosixFileOps::mkstemp(pathTemplate);
}

ssize_t FailingFileOps::read(int fd, void* buffer, size_t size) {
  return fails(FileCall::Read) ? -1 : PosixFileOps::read(fd, buffer, size);
}

ssize_t FailingFileOps::write(int fd, const void* data, size_t size) {
  return fails(FileCall::Write) ? -1 : PosixFileOps::write(fd, data, size);
}

int FailingFileOps::fsync(int fd) { return fails(FileCall::Flush) ? -1 : PosixFileOps::fsync(fd); }

int FailingFileOps::close(int fd) {
  // A failed close still releases the descriptor, as the system's does.
  if (fails(FileCall::Close)) {
    // The real close may change errno, so the chosen error is saved first and put back for the
    // caller.
    const int e = errno;
    PosixFileOps::close(fd);
    errno = e;
    return -1;
  }
  return PosixFileOps::close(fd);
}

int FailingFileOps::rename(const char* from, const char* to) {
  return fails(FileCall::Rename) ? -1 : PosixFileOps::rename(from, to);
}

int FailingFileOps::link(const char* existing, const char* newName) {
  return fails(FileCall::Link) ? -1 : PosixFileOps::link(existing, newName);
}

int FailingFileOps::unlink(const char* path) { return fails(FileCall::Unlink) ? -1 : PosixFileOps::unlink(path); }

} // namespace dr
