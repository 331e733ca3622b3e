/*
 * Checks key names and respells them against one constant table, without calling SDL. A name is a
 * key either by matching a table entry in any case or by being a single printable character, and
 * the two tests share no names, since every table entry is longer than one character. canonical()
 * does not validate: an unknown name passes through it, so a caller that must refuse bad names
 * asks isKey() first. inputName() uses neither the table nor the tests and hands the name to
 * Input. Nothing here keeps state, so calls may come in any order.
 */
#include "platform/input/KeyNames.hpp"

#include "platform/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace dr {
namespace {

// Every name SDL 2 gives a key that does not type one character (SDL_GetScancodeName and
// SDL_GetKeyName on the default key map).
// clang-format off
constexpr std::array kNamed{
    "Application", "Backspace", "CapsLock", "Clear", "Clear / Again", "Escape", "Menu", "Numlock", "Pause",
    "PrintScreen", "Return", "ScrollLock", "Space", "SysReq", "Tab",
    "Left", "Left Alt", "Left Ctrl", "Left GUI", "Left Shift", "Right", "Right Alt", "Right Ctrl", "Right GUI",
    "Right Shift",
    "Delete", "Down", "End", "Home", "Insert", "PageDown", "PageUp", "Prior", "Up",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17",
    "F18", "F19", "F20", "F21", "F22", "F23", "F24",
    "Keypad !", "Keypad #", "Keypad %", "Keypad &", "Keypad &&", "Keypad (", "Keypad )", "Keypad *", "Keypad +",
    "Keypad +/-", "Keypad ,", "Keypad -", "Keypad .", "Keypad /", "Keypad 0", "Keypad 00", "Keypad 000", "Keypad 1",
    "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad :",
    "Keypad <", "Keypad =", "Keypad = (AS400)", "Keypad >", "Keypad @", "Keypad A", "Keypad B", "Keypad Backspace",
    "Keypad Binary", "Keypad C", "Keypad Clear", "Keypad ClearEntry", "Keypad D", "Keypad Decimal", "Keypad E",
    "Keypad Enter", "Keypad F", "Keypad Hexadecimal", "Keypad MemAdd", "Keypad MemClear", "Keypad MemDivide",
    "Keypad MemMultiply", "Keypad MemRecall", "Keypad MemStore", "Keypad MemSubtract", "Keypad Octal",
    "Keypad Space", "Keypad Tab", "Keypad XOR", "Keypad ^", "Keypad {", "Keypad |", "Keypad ||", "Keypad }",
    "AudioFastForward", "AudioMute", "AudioNext", "AudioPlay", "AudioPrev", "AudioRewind", "AudioStop", "Eject",
    "MediaSelect", "Mute", "Stop", "VolumeDown", "VolumeUp",
    "AC Back", "AC Bookmarks", "AC Forward", "AC Home", "AC Refresh", "AC Search", "AC Stop",
    "Again", "AltErase", "App1", "App2", "BrightnessDown", "BrightnessUp", "Calculator", "Call", "Cancel",
    "Computer", "Copy", "CrSel", "CurrencySubUnit", "CurrencyUnit", "Cut", "DecimalSeparator", "DisplaySwitch",
    "EndCall", "ExSel", "Execute", "Find", "Help", "KBDIllumDown", "KBDIllumToggle", "KBDIllumUp", "Mail",
    "ModeSwitch", "Oper", "Out", "Paste", "Power", "Select", "Separator", "Sleep", "SoftLeft", "SoftRight",
    "ThousandsSeparator", "Undo", "WWW",
};
// clang-format on

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has, and would run past a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which bytes of 0x80 and up become where
           // char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// One UTF-8 encoded code point that prints (not a control character, not a space).
bool oneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const auto lead = static_cast<unsigned char>(s[0]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray continuation
  // byte such as 0xA9 matches no pattern and gives 0.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Refuses "ab" (length 1, size 2) and cut-off sequences, and keeps the loop below within the
  // view.
  if (length == 0 || s.size() != length) return false;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[i]) >> 6) != 0x2) return false;
  // In ASCII only 0x21 to 0x7E pass; the space bar goes by its table name, "Space".
  return length > 1 || (lead > 0x20 && lead < 0x7F);
}

} // namespace

bool KeyNames::isKey(std::string_view name) {
  if (oneCharacter(name)) return true;
  // An empty name ends up here and matches nothing, so it is no key.
  return std::any_of(kNamed.begin(), kNamed.end(), [&](const char* n) { return sameIgnoringCase(n, name); });
}

std::string KeyNames::canonical(std::string_view name) {
  for (const char* n : kNamed)
    if (sameIgnoringCase(n, name)) return n;
  // Only a one-byte name can change from here on: "w" becomes "W", "7" stays, and a two-byte
  // character is left alone.
  std::string s(name);
  // SDL names letter keys by their capital.
  if (s.size() == 1) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string KeyNames::inputName(std::string_view name) { return Input::normalizeKey(name); }

} // namespace dr
