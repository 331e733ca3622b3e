#pragma once
// The data folder ($XDG_DATA_HOME/deadrise, else ~/.local/share/deadrise, or --data-dir) and
// whole-file text access inside it.
//
// Every write replaces its file atomically: the text goes to a temporary file in the same folder
// ("<name>.tmp-XXXXXX"), is flushed to disk, then renamed over the old file, so a crash or a full
// disk never leaves a half-written file. Reads open only regular files (never a pipe or a
// device, which could block the start or never end) of at most kMaxFileSize bytes.
//
// A file that its store cannot read is set aside rather than overwritten: it is renamed to the
// next free "<name>.corrupt-<n>", and only the newest kAsideCopies of those are kept.
//
// Every file-system call goes through the folder's FileOps (the system's unless told otherwise).
//
// Modes follow the user's umask, as any program's files do: a file is created 0666 & ~umask
// (a file that is nobody else's business, like the device id, asks for 0600), and each folder we
// create on the way to the data folder is made 0700, as the XDG base directory rules ask. A
// folder that already exists keeps its mode.
#include "platform/storage/FileOps.hpp"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace dr {

class DataFolder {
public:
  static constexpr size_t kMaxFileSize = 4u << 20; // bytes; no file of ours comes near it
  static constexpr int kAsideCopies = 3;           // damaged files kept per name, newest first
  static constexpr mode_t kFileMode = 0666;        // a new file's mode before the umask
  static constexpr mode_t kPrivateFileMode = 0600; // one only its user may read
  static constexpr mode_t kFolderMode = 0700;      // each folder we create

  // Resolves the folder and creates it when missing. An unusable folder logs an error; the game
  // then goes on in memory (writes fail and report it, reads find nothing).
  explicit DataFolder(std::optional<std::filesystem::path> override = std::nullopt,
                      std::shared_ptr<FileOps> ops = nullptr);

  const std::filesystem::path& path() const { return path_; }
  bool writable() const { return writable_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }
  FileOps& ops() const { return *ops_; }

  // Reads a whole file of the folder; nullopt (with the reason in *error) when it cannot.
  std::optional<std::string> readText(const std::string& name, std::string* error = nullptr) const;
  // Replaces a file of the folder atomically; false (with the reason in *error) on failure, in
  // which case the previous file is untouched.
  bool writeText(const std::string& name, const std::string& text, std::string* error = nullptr,
                 mode_t mode = kFileMode) const;
  // Whether the folder holds an entry of that name (of any kind; a link is not followed).
  bool exists(const std::string& name) const;

  // Moves the file `name` out of the way as "<name>.corrupt-<n>", n one above the highest in use,
  // and removes the copies older than the newest kAsideCopies. Returns the new name, or nullopt
  // (with the reason in *error) when the file could not be moved; it is then still in place.
  std::optional<std::string> setAside(const std::string& name, std::string* error = nullptr) const;
  static std::string asideName(const std::string& name, int n);

  // Removes the temporary files of writes that were cut short (the process killed between
  // creating and renaming one). Call it at the app's start, before anything writes.
  int removeStaleTemporaries() const;

  static std::filesystem::path defaultPath();

private:
  std::filesystem::path path_;
  bool writable_ = false;
  std::shared_ptr<FileOps> ops_;
};

// Creates `path` and every missing folder above it, each 0700 (a folder already there is left as
// it is). False, with the reason in *error, when one cannot be made or is not a folder.
bool createFolders(const std::filesystem::path& path, std::string* error = nullptr);
// The process's umask, read without changing it.
mode_t currentUmask();

// Atomic whole-file write to any path (the parent folder must exist), and the bounded read of a
// regular file, both through `ops`. The file gets `mode` less the umask.
bool writeFileAtomic(FileOps& ops, const std::filesystem::path& path, const std::string& text,
                     std::string* error = nullptr, mode_t mode = DataFolder::kFileMode);
std::optional<std::string> readFile(FileOps& ops, const std::filesystem::path& path, std::string* error = nullptr);
// The same through the system's calls.
bool writeFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr,
                     mode_t mode = DataFolder::kFileMode);
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace dr
