#pragma once
// Number and name formats shared by the study's table, CSV and chart.
#include <string>
#include <string_view>

namespace app::sim {

// Fixed-point with `decimals` digits, "-" for NaN; never the locale's separator.
std::string fixed(double v, int decimals);
// "Pistols" .. "Launcher".
std::string gunName(int gun);
// The card's title ("Firepower"), or "card N" for an unknown id.
std::string cardName(int card);
// Pads (left when `right` is true) to `width` characters.
std::string pad(const std::string& s, size_t width, bool right);

} // namespace app::sim
