#pragma once
// Named values that a run prints as one line of JSON (frames, scene, day, enemies alive ...), in
// the order they were first set.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dr {

struct Report {
  using Value = std::variant<long long, uint64_t, double, std::string, bool, std::vector<long long>>;
  std::vector<std::pair<std::string, Value>> fields;

  void set(const std::string& key, Value v) {
    for (auto& [k, old] : fields)
      if (k == key) {
        old = std::move(v);
        return;
      }
    fields.emplace_back(key, std::move(v));
  }

  // The fields as one JSON object on one line (no line break). Strings are escaped, unsigned
  // numbers keep all 64 bits, lists become arrays.
  std::string jsonLine() const;
};

} // namespace dr
