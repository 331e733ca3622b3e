#include "platform/core/Report.hpp"

#include <nlohmann/json.hpp>

namespace dr {

std::string Report::jsonLine() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& field : fields) {
    const std::string& key = field.first;
    std::visit([&](const auto& x) { j[key] = x; }, field.second);
  }
  // Text that is not valid UTF-8 is written with replacement characters rather than throwing.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace dr
