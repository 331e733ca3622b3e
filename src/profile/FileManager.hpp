#pragma once
// Whole-file text access in the app's data folder. Failures are logged as
// "Failed to write to {0} with exception {1}" / "Failed to read from {0} with exception {1}"
// (full path, reason) and reported by the result; nothing is thrown. Writes replace the file
// atomically, so a failed write leaves the old file whole.
#include <string>

namespace dr {
class DataFolder;
}

class FileManager {
public:
  // True once `a_FileContents` has replaced the file's content (creating it when missing).
  // A null folder (an app running in memory only) is a failure.
  static bool WriteToFile(const dr::DataFolder* folder, const std::string& a_FileName,
                          const std::string& a_FileContents);
  // True with the whole file in `result`; false with `result` empty.
  static bool LoadFromFile(const dr::DataFolder* folder, const std::string& a_FileName, std::string& result);
};
