#include "platform/storage/DeviceId.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

#include <map>
#include <mutex>
#include <random>
#include <sys/stat.h>

namespace dr {

bool DeviceId::isValid(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DeviceId::generate() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t v = rd();
    for (int k = 0; k < 8; ++k, v >>= 4) id.push_back(hex[v & 15]);
  }
  return id;
}

std::string DeviceId::get(const DataFolder& folder) {
  // Ids made for folders that could not keep them, so one process sees one id per folder.
  static std::mutex m;
  static std::map<std::string, std::string> unsaved;
  std::lock_guard lock(m);

  if (auto text = folder.readText(kFileName)) {
    std::string id = *text;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    if (isValid(id)) {
      // A file from before ids were kept private is made so now.
      struct ::stat st {};
      const auto path = folder.file(kFileName);
      if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), DataFolder::kPrivateFileMode);
      return id;
    }
    log::warn("the stored device id in {} is malformed; making a new one", folder.file(kFileName).string());
  }
  const std::string key = folder.path().string();
  if (auto it = unsaved.find(key); it != unsaved.end()) return it->second;
  std::string id = generate();
  std::string error;
  // Readable by its user only: the id ties the analytics lines to this device.
  if (!folder.writeText(kFileName, id + "\n", &error, DataFolder::kPrivateFileMode)) {
    log::warn("cannot keep the device id in {} ({}); it will differ next run", folder.file(kFileName).string(), error);
    unsaved[key] = id;
  }
  return id;
}

} // namespace dr
