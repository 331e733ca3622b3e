#pragma once
// JsonText: JSON text re-laid for people, for tools that print records (--print-profile).
#include <optional>
#include <string>
#include <string_view>

namespace dr {

class JsonText {
public:
  // The same JSON with `spaces` of indent per level and fields in their order; nullopt when the
  // text is not JSON.
  static std::optional<std::string> indented(std::string_view json, int spaces = 2);
};

} // namespace dr
