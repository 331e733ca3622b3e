/*
 * Gathers the two service secrets and lets through only values of the right shape. load() takes
 * each from the environment first, fills gaps from the settings file and checks both at the end,
 * so either source passes the same test.
 */
#include "platform/services/ServiceSettings.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace dr {
namespace {

// An unset variable and one set to nothing both come back empty, which load() takes as missing.
std::string fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Keeps a value only when it has the right shape; the warning never repeats the value itself.
std::string checked(std::string value, bool (*valid)(const std::string&), const char* what) {
  // Empty means not set and passes without a warning.
  if (value.empty() || valid(value)) return value;
  log::warn("The {} setting is not of the expected form and is ignored", what);
  return {};
}

} // namespace

bool ServiceSettings::validAdMediationKey(const std::string& key) {
  return key.size() == 86 &&
         std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

bool ServiceSettings::validAttributionToken(const std::string& token) {
  return token.size() == 12 && std::all_of(token.begin(), token.end(),
                                           [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'z'); });
}

ServiceSettings ServiceSettings::load(const std::optional<std::filesystem::path>& folder) {
  ServiceSettings s;
  s.adMediationKey = fromEnvironment(kAdKeyVariable);
  s.attributionToken = fromEnvironment(kTokenVariable);
  // A malformed environment value still counts as present here: it is dropped at the end, and the
  // file does not replace it.
  if (folder && (s.adMediationKey.empty() || s.attributionToken.empty())) {
    std::error_code ec;
    const auto path = *folder / kFileName;
    if (std::filesystem::exists(path, ec)) {
      try {
        auto text = readFile(path);
        // A file that cannot be read becomes an empty text, which fails to parse and ends in the
        // warning below.
        auto j = nlohmann::json::parse(text.value_or(""));
        // contains() is false for JSON that is not an object, so an array or a number is passed
        // over without an error.
        if (s.adMediationKey.empty() && j.contains("adMediationKey") && j["adMediationKey"].is_string())
          s.adMediationKey = j["adMediationKey"].get<std::string>();
        if (s.attributionToken.empty() && j.contains("attributionToken") && j["attributionToken"].is_string())
          s.attributionToken = j["attributionToken"].get<std::string>();
      } catch (const std::exception&) {
        log::warn("Service settings file {} is not valid JSON; the outside services start without it", path.string());
      }
    }
  }
  s.adMediationKey = checked(std::move(s.adMediationKey), validAdMediationKey, "ad-mediation key");
  s.attributionToken = checked(std::move(s.attributionToken), validAttributionToken, "attribution token");
  return s;
}

} // namespace dr
