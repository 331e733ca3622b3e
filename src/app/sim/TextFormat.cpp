#include "app/sim/TextFormat.hpp"

#include "menu/GunShop.hpp"
#include "run/UpgradeTitles.hpp"

#include <charconv>
#include <cmath>

namespace app::sim {

std::string fixed(double v, int decimals) {
  if (std::isnan(v)) return "-";
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  // The buffer holds 64 characters; a number such as 1e70 does not fit and gives "?".
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string gunName(int gun) {
  std::string n = gunshop::Name(gun);
  // Lowers everything after the first letter, which turns "SMG" into "Smg"; the next line restores
  // it.
  for (size_t i = 1; i < n.size(); ++i) n[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[i])));
  return n == "Smg" ? "SMG" : n;
}

std::string cardName(int card) {
  const std::string_view t = UpgradeTitle(card);
  return t.empty() ? "card " + std::to_string(card) : std::string(t);
}

std::string pad(const std::string& s, size_t width, bool right) {
  // Longer text is returned whole, never cut.
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

} // namespace app::sim
