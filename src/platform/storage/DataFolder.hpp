#pragma once
// The data folder ($XDG_DATA_HOME/deadrise, else ~/.local/share/deadrise, or --data-dir) and
// whole-file text access inside it. Every write replaces its file atomically: the text goes to a
// temporary file in the same folder, is flushed to disk, then renamed over the old file, so a
// crash or a full disk never leaves a half-written file.
#include <filesystem>
#include <optional>
#include <string>

namespace dr {

class DataFolder {
public:
  // Resolves the folder and creates it when missing. An unusable folder logs an error; the game
  // then goes on in memory (writes fail and report it, reads find nothing).
  explicit DataFolder(std::optional<std::filesystem::path> override = std::nullopt);

  const std::filesystem::path& path() const { return path_; }
  bool writable() const { return writable_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

  // Reads a whole file of the folder; nullopt (with the reason in *error) when it cannot.
  std::optional<std::string> readText(const std::string& name, std::string* error = nullptr) const;
  // Replaces a file of the folder atomically; false (with the reason in *error) on failure, in
  // which case the previous file is untouched.
  bool writeText(const std::string& name, const std::string& text, std::string* error = nullptr) const;
  bool exists(const std::string& name) const;

  static std::filesystem::path defaultPath();

private:
  std::filesystem::path path_;
  bool writable_ = false;
};

// Atomic whole-file write to any path (the parent folder must exist).
bool writeFileAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace dr
