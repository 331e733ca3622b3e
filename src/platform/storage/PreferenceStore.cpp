#include "platform/storage/PreferenceStore.hpp"

#include "platform/core/Log.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace dr {

PreferenceStore::PreferenceStore(const DataFolder& folder) : folder_(&folder) {
  if (!folder.exists(kFileName)) return;
  std::string err;
  auto text = folder.readText(kFileName, &err);
  if (!text) {
    log::warn("Preferences unreadable ({}); starting with none", err);
    return;
  }
  try {
    // Each entry is {"i": int} or {"f": float}, so the type survives the round trip.
    auto j = nlohmann::json::parse(*text);
    for (auto& [key, v] : j.at("values").items()) {
      if (v.contains("i") && v["i"].is_number_integer())
        values_[key] = v["i"].get<int>();
      else if (v.contains("f") && v["f"].is_number())
        values_[key] = v["f"].get<float>();
    }
  } catch (const std::exception& e) {
    values_.clear();
    // Keep the damaged file aside so the next flush cannot destroy what may still be recovered.
    const bool kept = folder.writeText(std::string(kFileName) + ".corrupt", *text);
    log::warn("Preferences file {} is damaged ({}); starting with none{}", folder.file(kFileName).string(), e.what(),
              kept ? ", a copy is kept as .corrupt" : "");
  }
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
  return std::get<int>(it->second);
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return fallback;
  return std::get<float>(it->second);
}

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> k;
  for (auto& [key, v] : values_) k.push_back(key);
  return k;
}

bool PreferenceStore::flush() {
  if (!folder_) return true;
  nlohmann::json values = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (std::holds_alternative<int>(v))
      values[key] = {{"i", std::get<int>(v)}};
    else {
      float f = std::get<float>(v);
      values[key] = {{"f", std::isfinite(f) ? f : 0.0f}};
    }
  }
  nlohmann::json doc = {{"version", 1}, {"values", values}};
  std::string err;
  if (!folder_->writeText(kFileName, doc.dump(1) + "\n", &err)) {
    log::error("Preferences not saved: {}", err);
    return false;
  }
  return true;
}

} // namespace dr
