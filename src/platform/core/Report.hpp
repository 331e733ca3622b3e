#pragma once
// Named values a headless run prints as one JSON line (frames, scene, day, enemies alive ...).
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dr {

struct Report {
  using Value = std::variant<long long, double, std::string, bool>;
  std::vector<std::pair<std::string, Value>> fields;

  void set(const std::string& key, Value v) {
    for (auto& [k, old] : fields)
      if (k == key) {
        old = std::move(v);
        return;
      }
    fields.emplace_back(key, std::move(v));
  }
};

} // namespace dr
