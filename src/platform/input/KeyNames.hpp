#pragma once
// Key names as SDL 2 spells them ("Escape", "Space", "A", "Left Shift", "F11", "Keypad 7"), so that
// input scripts can be checked and played without SDL. A printable key is named by the one
// character it types (SDL names letters in upper case); every other key has a name from SDL's
// table. dr::Input knows keys by the same names in lower case.
#include <string>
#include <string_view>

namespace dr {

class KeyNames {
public:
  // Whether `name` names a key, ignoring case: one printable character, or a name in SDL's table.
  static bool isKey(std::string_view name);
  // The name dr::Input uses for the key: SDL's name in lower case ("left shift").
  static std::string inputName(std::string_view name);
  // SDL's own spelling of a key name given in any case ("left shift" -> "Left Shift", "w" -> "W");
  // a name that is no key comes back as it is.
  static std::string canonical(std::string_view name);
};

} // namespace dr
