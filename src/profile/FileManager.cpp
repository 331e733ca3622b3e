/*
 * Wraps the data folder's text calls so that a failure becomes a log line and a false result. Both
 * calls test for a null folder first, since reading, writing and the full path in the later
 * messages all need one.
 */
#include "profile/FileManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

bool FileManager::WriteToFile(const dr::DataFolder* folder, const std::string& a_FileName,
                              const std::string& a_FileContents) {
  if (!folder) {
    dr::log::error("Failed to write to {0} with exception {1}", a_FileName, "no data folder");
    return false;
  }
  std::string error;
  if (folder->writeText(a_FileName, a_FileContents, &error)) return true;
  dr::log::error("Failed to write to {0} with exception {1}", folder->file(a_FileName).string(), error);
  return false;
}

bool FileManager::LoadFromFile(const dr::DataFolder* folder, const std::string& a_FileName, std::string& result) {
  // Cleared before the first early return, so text from an earlier read cannot pass for this
  // file's content.
  result.clear();
  if (!folder) {
    dr::log::error("Failed to read from {0} with exception {1}", a_FileName, "no data folder");
    return false;
  }
  std::string error;
  auto text = folder->readText(a_FileName, &error);
  if (!text) {
    dr::log::error("Failed to read from {0} with exception {1}", folder->file(a_FileName).string(), error);
    return false;
  }
  result = std::move(*text);
  return true;
}
