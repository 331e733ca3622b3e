#pragma once
// The values a stored profile field may hold. After a load, a value outside its field's range
// is put back to the profile's own value from before the load (SaveData::Mend). A real must
// also be finite, whatever its range.
#include <cmath>
#include <limits>

struct FieldRange {
  double lowest = -std::numeric_limits<double>::infinity();
  bool lowestIncluded = true;
  double highest = std::numeric_limits<double>::infinity();

  template <class T> bool holds(T v) const {
    const double d = static_cast<double>(v);
    return std::isfinite(d) && (lowestIncluded ? d >= lowest : d > lowest) && d <= highest;
  }
};

// The ranges the field tables write: valid::any, valid::atLeast(0), valid::above(0), valid::between(1, 6).
namespace valid {
constexpr FieldRange any{};
constexpr FieldRange atLeast(double lowest) { return {lowest, true, std::numeric_limits<double>::infinity()}; }
constexpr FieldRange above(double lowest) { return {lowest, false, std::numeric_limits<double>::infinity()}; }
constexpr FieldRange between(double lowest, double highest) { return {lowest, true, highest}; }
} // namespace valid
