#pragma once
// The challenges tab's bonus totals: the permanent bonuses the challenge levels give, summed,
// one text of the upgrades screen each. A total is written as the shortest decimal of the float
// with "." as the decimal point (whatever the device's locale), then its suffix.
#include "platform/core/Handle.hpp"

#include <array>
#include <string>

namespace dr {
class Text;
}
class Main;
class Upgrades;

struct BonusTotal {
  dr::Ref<dr::Text> Upgrades::*field; // the screen's text that shows it
  const char* caption;                // what the tab writes beside it
  float (*value)(const Main&);        // the sum of the challenge levels behind it
  const char* suffix;                 // "%" or ""
};

class BonusTotals {
public:
  static constexpr int kCount = 11;
  static const std::array<BonusTotal, kCount>& All();
  // The total's value and suffix, e.g. "1.25%".
  static std::string Text(const BonusTotal& total, const Main& profile);
};
