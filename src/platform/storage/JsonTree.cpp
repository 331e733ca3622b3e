/*
 * Converts between nlohmann's ordered JSON and the plain JsonValue tree. parseJson copies the
 * parsed document recursively through fromJson, and writeJson goes back through toJson before
 * dumping. The factories set kind together with the member it selects, and toJson and find go by
 * kind alone. A whole number is held both as a double and as an exact integer, and the exact one
 * wins on writing.
 */
#include "platform/storage/JsonTree.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace dr {
namespace {

using Json = nlohmann::ordered_json;

JsonValue fromJson(const Json& j) {
  JsonValue v;
  switch (j.type()) {
  case Json::value_t::boolean:
    v = JsonValue::of(j.get<bool>());
    break;
  case Json::value_t::number_unsigned:
    v = JsonValue::of(j.get<uint64_t>());
    break;
  case Json::value_t::number_integer:
    v = JsonValue::of(j.get<double>());
    // The parser gives this type to whole numbers written with a minus sign: -5 keeps just its
    // double, while -0 counts as 0 and gets a natural.
    if (j.get<int64_t>() >= 0) v.natural = static_cast<uint64_t>(j.get<int64_t>());
    break;
  case Json::value_t::number_float:
    v = JsonValue::of(j.get<double>());
    break;
  case Json::value_t::string:
    v = JsonValue::of(j.get<std::string>());
    break;
  case Json::value_t::array:
    v = JsonValue::array();
    for (const Json& e : j) v.items.push_back(fromJson(e));
    break;
  case Json::value_t::object:
    v = JsonValue::object();
    for (const auto& [k, e] : j.items()) v.fields.push_back({k, fromJson(e)});
    break;
  default:
    break;
  }
  return v;
}

Json toJson(const JsonValue& v) {
  switch (v.kind) {
  case JsonValue::Kind::Bool:
    return v.boolean;
  case JsonValue::Kind::Number:
    // The exact form goes first because a double loses digits above 2^53: 9007199254740993 would
    // come back as 9007199254740992. Changing number alone therefore has no effect on the output
    // while natural is set.
    if (v.natural) return *v.natural;
    if (!std::isfinite(v.number)) return nullptr;
    return v.number;
  case JsonValue::Kind::String:
    return v.text;
  case JsonValue::Kind::Array: {
    Json a = Json::array();
    for (const JsonValue& e : v.items) a.push_back(toJson(e));
    return a;
  }
  case JsonValue::Kind::Object: {
    Json o = Json::object();
    for (const auto& [k, e] : v.fields) o[k] = toJson(e);
    return o;
  }
  case JsonValue::Kind::Null:
    break;
  }
  return nullptr;
}

} // namespace

JsonValue JsonValue::of(bool b) {
  JsonValue v;
  v.kind = Kind::Bool;
  v.boolean = b;
  return v;
}

JsonValue JsonValue::of(double d) {
  JsonValue v;
  v.kind = Kind::Number;
  v.number = d;
  return v;
}

JsonValue JsonValue::of(uint64_t n) {
  JsonValue v;
  v.kind = Kind::Number;
  v.number = static_cast<double>(n);
  v.natural = n;
  return v;
}

JsonValue JsonValue::of(std::string s) {
  JsonValue v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

JsonValue JsonValue::array() {
  JsonValue v;
  v.kind = Kind::Array;
  return v;
}

JsonValue JsonValue::object() {
  JsonValue v;
  v.kind = Kind::Object;
  return v;
}

const JsonValue* JsonValue::find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (const auto& [k, v] : fields)
    if (k == key) return &v;
  return nullptr;
}

JsonValue& JsonValue::set(const std::string& key, JsonValue v) {
  kind = Kind::Object;
  // A replaced field keeps its place in the order. The returned reference is good only until
  // fields grows again.
  for (auto& [k, old] : fields)
    if (k == key) return old = std::move(v);
  fields.push_back({key, std::move(v)});
  return fields.back().value;
}

JsonValue& JsonValue::push(JsonValue v) {
  kind = Kind::Array;
  return items.emplace_back(std::move(v));
}

std::optional<JsonValue> parseJson(std::string_view text, std::string& error) {
  try {
    return fromJson(Json::parse(text.begin(), text.end()));
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string writeJson(const JsonValue& value, int indent) {
  return toJson(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace dr
