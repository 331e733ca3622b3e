/*
 * Loads Settings from a JSON file, tracks whether they differ from what was loaded or last saved,
 * and writes them back. The constructor passes the file's text to fromText, which sorts its
 * content into values, faults and unknown fields; save joins values and unknown fields again
 * through toText. values_ is the working copy and stored_ the one it is compared with. The store
 * keeps a pointer to the DataFolder, which must outlive it.
 */
#include "platform/storage/SettingsStore.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/JsonRecord.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace dr {
namespace {

using Json = nlohmann::ordered_json;

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool known(const std::string& key) {
  if (key == "bindings") return true;
  bool found = false;
  Settings probe;
  // The names come from visit itself, so a field added there is recognised here without a second
  // list to maintain.
  Settings::visit(probe, [&](const char* name, auto&) { found = found || key == name; });
  return found;
}

// The bindings as given, or nullopt when they are not an object of arrays of strings.
std::optional<std::map<std::string, std::vector<std::string>>> readBindings(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  std::map<std::string, std::vector<std::string>> out;
  for (auto& [action, keys] : j.items()) {
    if (!keys.is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const Json& k : keys) {
      // One wrong entry refuses the whole object: fromText then keeps the default bindings and
      // reports "bindings", rather than taking half of them.
      if (!k.is_string()) return std::nullopt;
      names.push_back(k.get<std::string>());
    }
    out[action] = std::move(names);
  }
  return out;
}

} // namespace

SettingsStore::SettingsStore(const DataFolder& folder) : folder_(&folder) {
  if (!folder.exists(kFileName)) return;
  const std::string path = folder.file(kFileName).string();
  std::string error;
  std::optional<std::string> text = folder.readText(kFileName, &error);
  Read read;
  if (text) {
    read = fromText(*text);
    error = read.error;
  }
  if (!text || !read.ok) {
    // Nothing of it is usable. It goes aside whole before the next save, for whoever wants to see
    // what it held; merely starting the app (or a tool that only looks) changes nothing on disk.
    damagedFileInPlace_ = true;
    log::warn("Settings file {} is unreadable ({}); using the defaults, and the file is set aside before the next "
              "save",
              path, error);
    // values_ and stored_ both still hold the defaults, so changed() is false and the file is left
    // alone until a setting is really changed and saved.
    return;
  }
  if (!read.wrongTypes.empty())
    log::warn("Settings file {}: {} of the wrong type, using the defaults", path, joined(read.wrongTypes));
  if (!read.clamped.empty()) log::warn("Settings file {}: {} out of range, clamped", path, joined(read.clamped));
  values_ = read.values;
  // Both copies take the corrected values, so loading does not by itself make a save due.
  stored_ = read.values;
  extras_ = read.extras;
}

SettingsStore::Read SettingsStore::fromText(std::string_view text) {
  Read r;
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    r.error = "not JSON, " + jsonExcerpt(text, e.byte);
    return r;
  } catch (const nlohmann::json::exception&) { // a number beyond what a double holds
    r.error = "not JSON, a number out of range";
    return r;
  }
  if (!doc.is_object()) {
    r.error = "not a JSON object";
    return r;
  }
  // From here on the text counts as usable: faults in single fields are listed but do not clear
  // ok.
  r.ok = true;
  Settings::visit(r.values, [&](const char* name, auto& field) {
    auto it = doc.find(name);
    // An absent field keeps its default and is not reported as a fault.
    if (it == doc.end()) return;
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean())
        field = it->template get<bool>();
      else
        r.wrongTypes.emplace_back(name);
    } else {
      if (!it->is_number()) {
        r.wrongTypes.emplace_back(name);
        return;
      }
      const double d = it->template get<double>();
      // Beyond 64 bits it is out of any range anyway: the nearest end does.
      const double bounded = std::isfinite(d) ? std::clamp(std::round(d), -9.0e18, 9.0e18) : 0.0;
      // Converting a double outside the int64_t range is undefined behaviour, so a value such as
      // 1e300 has to be bounded before this cast.
      const auto whole = static_cast<int64_t>(bounded);
      field = Settings::clampField(name, whole);
      // The comparison is with the number as written, so rounding is reported too: a volume of
      // 99.6 becomes 100 and is listed, as is a uiScale of 500 that becomes 150.
      if (static_cast<double>(field) != d) r.clamped.emplace_back(name);
    }
  });
  if (auto it = doc.find("bindings"); it != doc.end()) {
    if (auto b = readBindings(*it))
      r.values.bindings = std::move(*b);
    else
      r.wrongTypes.emplace_back("bindings");
  }
  Json extras = Json::object();
  for (auto& [key, v] : doc.items())
    if (!known(key)) extras[key] = v;
  r.extras = extras.dump();
  return r;
}

std::string SettingsStore::toText(const Settings& values, std::string_view extrasText) {
  Json doc = Json::object();
  // ordered_json keeps insertion order, so the order of these steps is the order in the file:
  // scalar fields, bindings, then extras.
  Settings::visit(values, [&](const char* name, const auto& v) { doc[name] = v; });
  Json bindings = Json::object();
  for (const auto& [action, keys] : values.bindings) bindings[action] = keys;
  doc["bindings"] = bindings;
  // Parsed without exceptions: text that is not a JSON object adds nothing. The known() test below
  // keeps an extra from overwriting a real setting of the same name.
  Json extras = Json::parse(extrasText, nullptr, false);
  if (extras.is_object())
    for (auto& [key, v] : extras.items())
      if (!known(key)) doc[key] = v;
  return doc.dump(2) + "\n";
}

bool SettingsStore::save() {
  // Clamping comes before changed(), so a value that clamps back to the stored one causes no
  // write: with a stored volume of 100, setting 250 ends as 100 and nothing is due.
  const std::vector<std::string> clamped = values_.clamp();
  if (!clamped.empty()) log::warn("Settings {} out of range, clamped before saving", joined(clamped));
  if (!changed()) return true;
  if (!folder_) {
    stored_ = values_;
    return true;
  }
  std::string error;
  if (damagedFileInPlace_) {
    const std::optional<std::string> aside = folder_->setAside(kFileName, &error);
    if (!aside) {
      log::error("Settings not saved: the damaged {} cannot be set aside ({})", folder_->file(kFileName).string(),
                 error);
      return false;
    }
    log::info("The damaged settings file is kept as {}", *aside);
    // Cleared as soon as the file is out of the way, so that if the write below fails, the next
    // save goes straight to writing.
    damagedFileInPlace_ = false;
  }
  if (!folder_->writeText(kFileName, toText(values_, extras_), &error)) {
    log::error("Settings not saved to {}: {}", folder_->file(kFileName).string(), error);
    return false;
  }
  // Updated only after a successful write, so after a failure changed() stays true and the next
  // save tries again.
  stored_ = values_;
  return true;
}

} // namespace dr
