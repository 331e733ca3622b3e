/*
 * Parses JSON text without exceptions, so bad input ends as nullopt, then dumps it again with
 * indentation.
 */
#include "platform/storage/JsonText.hpp"

#include <nlohmann/json.hpp>

namespace dr {

std::optional<std::string> JsonText::indented(std::string_view json, int spaces) {
  const auto j = nlohmann::ordered_json::parse(json, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j.dump(spaces, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace dr
