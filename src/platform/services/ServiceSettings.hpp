#pragma once
// The two secrets the outside services need: the ad-mediation key and the attribution app token.
// They are settings, never part of the code: the environment (DEADRISE_AD_MEDIATION_KEY,
// DEADRISE_ATTRIBUTION_TOKEN) wins over the file "services.json" in the data folder
// ({"adMediationKey": "...", "attributionToken": "..."}). A value of the wrong shape is dropped
// with a warning that names the setting but never shows the value; the service it belongs to
// then fails to start, silently for the game.
#include <filesystem>
#include <optional>
#include <string>

namespace dr {

struct ServiceSettings {
  static constexpr const char* kFileName = "services.json";
  static constexpr const char* kAdKeyVariable = "DEADRISE_AD_MEDIATION_KEY";
  static constexpr const char* kTokenVariable = "DEADRISE_ATTRIBUTION_TOKEN";

  std::string adMediationKey;   // 86 letters, digits, '-' or '_'; empty when not set
  std::string attributionToken; // 12 lower-case letters or digits; empty when not set

  // Reads the environment, then the settings file in `folder` (when given) for what is missing.
  static ServiceSettings load(const std::optional<std::filesystem::path>& folder);

  static bool validAdMediationKey(const std::string& key);
  static bool validAttributionToken(const std::string& token);
};

} // namespace dr
