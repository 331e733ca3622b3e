/*
 * Holds named ints and floats in a sorted map and moves them between memory and one JSON file. The
 * constructor reads the file through fromText, and flush writes the result of toText. An unusable
 * file only raises a flag at load time; flush acts on that flag before its first write. The store
 * keeps a pointer to the DataFolder, so the folder must outlive it.
 */
#include "platform/storage/PreferenceStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/JsonRecord.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace dr {

PreferenceStore::PreferenceStore(const DataFolder& folder) : folder_(&folder) {
  if (!folder.exists(kFileName)) return;
  const std::string path = folder.file(kFileName).string();
  std::string error;
  auto text = folder.readText(kFileName, &error);
  if (!text) {
    // What it holds is unknown, so it is not written over either: it goes aside before a save.
    damagedFileInPlace_ = true;
    log::warn("Preferences file {} is unreadable ({}); starting with none, and the file is set aside before the "
              "next save",
              path, error);
    return;
  }
  if (fromText(*text, &error)) return;
  // Set aside only when something is about to be written over it, so that merely looking at the
  // store changes nothing on disk.
  damagedFileInPlace_ = true;
  log::warn("Preferences file {} is damaged ({}); starting with none, and the file is set aside before the next "
            "save",
            path, error);
}

bool PreferenceStore::fromText(std::string_view text, std::string* error) {
  // The old values go first, and damaged() clears again, so a fault in the tenth entry does not
  // leave the nine before it loaded.
  values_.clear();
  auto damaged = [&](std::string why) {
    values_.clear();
    if (error) *error = std::move(why);
    return false;
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error derives from the general exception below, so it has to be caught first to give
    // the excerpt at the failing byte.
    return damaged("not JSON, " + jsonExcerpt(text, e.byte));
  } catch (const nlohmann::json::exception&) { // a number beyond what a double holds
    return damaged("not JSON, a number out of range");
  }
  if (!doc.is_object()) return damaged("not a JSON object");
  // A file without a version is accepted. One that has it must hold the integer 1; 1.0 is refused
  // because it parses as a float.
  if (auto v = doc.find("version"); v != doc.end() && !(v->is_number_integer() && v->get<int64_t>() == 1))
    return damaged("not version 1");
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) return damaged("no \"values\" object");
  for (auto& [key, v] : values->items()) {
    if (v.is_object() && v.size() == 1 && v.contains("i") && v["i"].is_number_integer()) {
      const auto& i = v["i"];
      // Unsigned numbers are compared as uint64_t because 18446744073709551615 read as int64_t
      // would become -1 and pass. With this test 2147483647 fits and 2147483648 is refused.
      const bool fits = i.is_number_unsigned() ? i.get<uint64_t>() <= std::numeric_limits<int>::max()
                                               : i.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                     i.get<int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) return damaged(jsonQuotedName(key) + " is an integer beyond 32 bits");
      values_[key] = static_cast<int>(i.get<int64_t>());
    } else if (v.is_object() && v.size() == 1 && v.contains("f") && v["f"].is_number()) {
      const float f = static_cast<float>(v["f"].get<double>());
      // A number can be finite as a double and still overflow a float: 1e300 becomes infinity
      // here. A whole number under "f", such as 2, is accepted and stays a float.
      if (!std::isfinite(f)) return damaged(jsonQuotedName(key) + " is a real beyond the float range");
      values_[key] = f;
    } else {
      return damaged(jsonQuotedName(key) + " is neither {\"i\": integer} nor {\"f\": number}");
    }
  }
  return true;
}

std::string PreferenceStore::toText() const {
  nlohmann::json values = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (std::holds_alternative<int>(v))
      values[key] = {{"i", std::get<int>(v)}};
    else {
      float f = std::get<float>(v);
      // JSON has no infinity or NaN, and the library would write null for them. fromText would
      // then refuse the whole file, so one such value is stored as 0 instead.
      values[key] = {{"f", std::isfinite(f) ? f : 0.0f}};
    }
  }
  nlohmann::json doc = {{"version", 1}, {"values", values}};
  return doc.dump(1) + "\n";
}

int PreferenceStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  // Kinds are not converted: a key last written by setFloat gives the fallback here, even if it
  // holds 3.0.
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
  const std::string path = folder_->file(kFileName).string();
  // Setting aside comes before writing, and the flag drops only once it has worked. A failed
  // attempt is thus tried again at the next flush, while a failed write after it does not set
  // anything aside a second time.
  if (damagedFileInPlace_) {
    std::string error;
    auto aside = folder_->setAside(kFileName, &error);
    if (!aside) {
      log::error("Preferences not saved: the damaged {} cannot be set aside ({})", path, error);
      return false;
    }
    log::info("The damaged preferences file is kept as {}", *aside);
    damagedFileInPlace_ = false;
  }
  std::string error;
  if (!folder_->writeText(kFileName, toText(), &error)) {
    log::error("Preferences not saved to {}: {}", path, error);
    return false;
  }
  return true;
}

} // namespace dr
