/*
 * Keeps the integer settings within their limits. range finds the limits by field name, clampField
 * applies them to one value, and clamp runs that over the fields visit yields.
 */
#include "platform/storage/Settings.hpp"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace dr {

bool Settings::range(const std::string& name, int32_t& lo, int32_t& hi) {
  if (name == "screenShake") {
    lo = kShakeMin, hi = kShakeMax;
  } else if (name == "uiScale") {
    lo = kUiScaleMin, hi = kUiScaleMax;
  } else if (name == "masterVolume") {
    lo = kVolumeMin, hi = kVolumeMax;
  } else if (name == "frameCap") {
    // The lower limit is 0, not kFrameCapMin, so that "no cap" survives the clamp.
    lo = 0, hi = kFrameCapMax;
  } else {
    return false;
  }
  return true;
}

int32_t Settings::clampField(const std::string& name, int64_t v) {
  int32_t lo = 0, hi = 0;
  // An integer field without a branch in range is held only to 32 bits.
  if (!range(name, lo, hi)) return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  const auto c = static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
  // A cap lower than any display's rate is taken as the lowest cap there is, not as none.
  if (name == "frameCap" && c > 0 && c < kFrameCapMin) return kFrameCapMin;
  return c;
}

std::vector<std::string> Settings::clamp() {
  std::vector<std::string> out;
  visit(*this, [&](const char* name, auto& v) {
    // Decided at compile time, so bool fields never reach clampField.
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) {
      const int32_t c = clampField(name, v);
      if (c != v) out.emplace_back(name);
      v = c;
    }
  });
  return out;
}

} // namespace dr
