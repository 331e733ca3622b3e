#pragma once
// JsonTree: a JSON document as plain values, for tools that read and write files of their own
// shape (the balance simulator's studies). Objects keep their keys in written order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

struct JsonField;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;               // every number, as a double
  std::optional<uint64_t> natural; // a number written as a whole number 0..2^64-1, exactly
  std::string text;
  std::vector<JsonValue> items;  // an array's entries
  std::vector<JsonField> fields; // an object's fields, in order

  static JsonValue of(bool v);
  static JsonValue of(double v);
  static JsonValue of(uint64_t v);
  static JsonValue of(std::string v);
  static JsonValue array();
  static JsonValue object();

  // An object's field `key`, or null when absent (or this is not an object).
  const JsonValue* find(std::string_view key) const;
  // Adds (or replaces) an object's field; returns it.
  JsonValue& set(const std::string& key, JsonValue v);
  // Appends to an array; returns the new entry.
  JsonValue& push(JsonValue v);
};

// One field of an object. (A struct of its own rather than a pair: a pair of a type still being
// defined is refused by some standard libraries.)
struct JsonField {
  std::string key;
  JsonValue value;
};

// Parses a whole JSON text; nullopt with the reason in `error` when it is not JSON.
std::optional<JsonValue> parseJson(std::string_view text, std::string& error);
// The value as JSON text: one line when `indent` < 0, else laid out with that many spaces.
// Numbers that are not finite are written as null.
std::string writeJson(const JsonValue& value, int indent = -1);

} // namespace dr
