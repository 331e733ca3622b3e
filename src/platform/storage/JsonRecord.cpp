/*
 * Turns records into compact JSON text and reads them back. The writer appends to one string, with
 * a flag that tells whether a comma is due. The reader parses the whole text once, then looks
 * fields up by name in the object on top of a stack, which openArray, openEntry and their closing
 * calls move through nested records. The first fault is kept in error_, and from then on the field
 * methods do nothing, so a caller may visit a whole record and check ok() at the end.
 */
#include "platform/storage/JsonRecord.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace dr {

// ---- Writer ----------------------------------------------------------------------------------

void JsonRecordWriter::key(std::string_view name) {
  // first_ belongs to the object being written: the record-array field sets it to true for each
  // nested object and to false once the array ends, so the outer object gets its comma again.
  if (!first_) out_ += ',';
  first_ = false;
  out_ += '"';
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (u < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", u);
      out_ += esc;
    } else {
      out_ += c;
    }
  }
  out_ += "\":";
}

void JsonRecordWriter::field(std::string_view name, bool v) {
  key(name);
  out_ += v ? "true" : "false";
}

void JsonRecordWriter::field(std::string_view name, int32_t v) {
  key(name);
  // The longest value, -2147483648, takes 11 characters, so to_chars always has room.
  char buf[16];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void JsonRecordWriter::field(std::string_view name, float v) {
  key(name);
  appendReal(out_, v);
}

void JsonRecordWriter::field(std::string_view name, const std::vector<int32_t>& v) {
  key(name);
  out_ += '[';
  char buf[16];
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) out_ += ',';
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v[i]).ptr);
  }
  out_ += ']';
}

void JsonRecordWriter::appendReal(std::string& out, float v) {
  // The library would dump a non-finite number as null, which the float reader refuses as not a
  // number.
  if (!std::isfinite(v)) v = 0;
  // The shortest decimal that reads back as this float, written the way the JSON library writes
  // that decimal as a double. The library's own choice of digits and layout keeps the saved text
  // byte for byte what the game has always written ("100.0", "0.1", "1e+20").
  char buf[32];
  // Widening the float directly would bring in digits it never had: 0.1f would come out as
  // 0.10000000149011612. Going through text gives "0.1", then the double 0.1, then "0.1" again;
  // 100 goes through "100" and comes out as "100.0".
  double d = 0;
  std::from_chars(buf, std::to_chars(buf, buf + sizeof buf, v).ptr, d);
  out += nlohmann::json(d).dump();
}

// ---- Reader ----------------------------------------------------------------------------------

struct JsonRecordReader::Doc {
  // The stacks below point into this tree, so it must not change after parsing.
  nlohmann::ordered_json root;
  std::vector<const nlohmann::ordered_json*> objects; // the current object last
  std::vector<const nlohmann::ordered_json*> arrays;  // the open arrays, innermost last
  std::vector<std::string> arrayNames;                // their keys
  std::string where;                                  // "weapons[2]." inside an entry
  std::vector<size_t> whereLengths;                   // where's length before each open entry

  const nlohmann::ordered_json* find(std::string_view name) const {
    auto it = objects.back()->find(name);
    return it == objects.back()->end() ? nullptr : &*it;
  }
};

namespace {

bool readInt(const nlohmann::ordered_json& j, int32_t& out) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // This test comes first because is_number_integer() is also true for unsigned values. Read as
  // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const auto i = j.get<int64_t>();
    if (i < lo || i > hi) return false;
    out = static_cast<int32_t>(i);
    return true;
  }
  if (j.is_number_float()) { // 1.0 or 1e2 in a hand-written file
    const double d = j.get<double>();
    // 1e2 passes as 100 and 1.5 is refused. Both bounds are exact as doubles, so the cast below
    // stays in range.
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
      return false;
    out = static_cast<int32_t>(d);
    return true;
  }
  return false;
}

} // namespace

JsonRecordReader::JsonRecordReader(std::string_view text) : doc_(std::make_unique<Doc>()) {
  try {
    doc_->root = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error_ = "not JSON, " + jsonExcerpt(text, e.byte);
    return;
  } catch (const nlohmann::json::exception&) { // a number beyond what a double holds
    error_ = "not JSON, a number out of range";
    return;
  }
  if (!doc_->root.is_object()) {
    error_ = "not a JSON object";
    return;
  }
  doc_->objects.push_back(&doc_->root);
}

// Defined here because unique_ptr needs the complete Doc to delete it, and the header only
// declares it.
JsonRecordReader::~JsonRecordReader() = default;

void JsonRecordReader::fail(std::string_view name, const char* what) {
  // Later faults are dropped, so the message names the first one, with its path in front, as in
  // "weapons[2]." plus the field's name.
  if (ok()) error_ = "\"" + doc_->where + std::string(name) + "\" " + what;
}

void JsonRecordReader::field(std::string_view name, bool& v) {
  if (!ok()) return;
  const nlohmann::ordered_json* j = doc_->find(name);
  if (!j) return;
  // Only the root is on the stack at the top level, so fields of nested records are not counted. A
  // field of the wrong type still counts as found.
  if (doc_->objects.size() == 1) ++found_;
  if (!j->is_boolean()) return fail(name, "is not true or false");
  v = j->get<bool>();
}

void JsonRecordReader::field(std::string_view name, int32_t& v) {
  if (!ok()) return;
  const nlohmann::ordered_json* j = doc_->find(name);
  if (!j) return;
  if (doc_->objects.size() == 1) ++found_;
  if (!readInt(*j, v)) fail(name, "is not a whole number within 32 bits");
}

void JsonRecordReader::field(std::string_view name, float& v) {
  if (!ok()) return;
  const nlohmann::ordered_json* j = doc_->find(name);
  if (!j) return;
  if (doc_->objects.size() == 1) ++found_;
  if (!j->is_number()) return fail(name, "is not a number");
  v = static_cast<float>(j->get<double>());
}

void JsonRecordReader::field(std::string_view name, std::vector<int32_t>& v) {
  size_t n = 0;
  if (!openArray(name, n)) return;
  // Entries are read into a separate vector, so one bad entry leaves the caller's v as it was.
  std::vector<int32_t> items(n);
  const nlohmann::ordered_json& a = *doc_->arrays.back();
  for (size_t i = 0; i < n; ++i)
    if (!readInt(a[i], items[i])) {
      fail(name, "holds an entry that is not a whole number within 32 bits");
      break;
    }
  // Runs after a bad entry too, so that each successful openArray is matched by one closeArray.
  closeArray();
  if (ok()) v = std::move(items);
}

bool JsonRecordReader::openArray(std::string_view name, size_t& n) {
  if (!ok()) return false;
  const nlohmann::ordered_json* j = doc_->find(name);
  if (!j) return false;
  if (doc_->objects.size() == 1) ++found_;
  if (!j->is_array()) {
    fail(name, "is not an array");
    return false;
  }
  // Pushed only once the checks have passed: a caller that gets false must not call closeArray,
  // and n is then unchanged.
  doc_->arrays.push_back(j);
  doc_->arrayNames.emplace_back(name);
  n = j->size();
  return true;
}

bool JsonRecordReader::openEntry(size_t i) {
  const nlohmann::ordered_json& entry = (*doc_->arrays.back())[i];
  // A refused entry pushes nothing, which is why the caller leaves its loop without closeEntry.
  if (!entry.is_object()) {
    fail(doc_->arrayNames.back(), ("holds entry " + std::to_string(i) + ", which is not an object").c_str());
    return false;
  }
  doc_->objects.push_back(&entry);
  doc_->whereLengths.push_back(doc_->where.size());
  doc_->where += doc_->arrayNames.back() + "[" + std::to_string(i) + "].";
  return true;
}

void JsonRecordReader::closeEntry() {
  doc_->objects.pop_back();
  // Cuts off just this entry's part of the path. An entry opened inside "weapons[2]." saved length
  // 11, so closing it leaves those 11 characters.
  doc_->where.resize(doc_->whereLengths.back());
  doc_->whereLengths.pop_back();
}

void JsonRecordReader::closeArray() {
  doc_->arrays.pop_back();
  doc_->arrayNames.pop_back();
}

std::string jsonExcerpt(std::string_view text, size_t at) {
  constexpr size_t kBefore = 32;
  // A position past the end is pulled back to it. For at = 100 the excerpt is bytes 68 to 99 with
  // "..." in front; for at = 20 it starts at byte 0 without dots.
  at = std::min(at, text.size());
  const size_t from = at > kBefore ? at - kBefore : 0;
  std::string shown = from > 0 ? "..." : "";
  for (char c : text.substr(from, at - from)) {
    const auto u = static_cast<unsigned char>(c);
    // Works byte by byte, so a multi-byte UTF-8 character shows as several '?' and a cut through
    // its middle does no harm.
    shown += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  return "at byte " + std::to_string(at) + " near '" + shown + "'";
}

std::string jsonQuotedName(std::string_view name) {
  constexpr size_t kShown = 40;
  std::string quoted = "\"";
  // substr stops at the end of a shorter name; one of exactly 40 bytes is shown whole, without
  // dots.
  for (char c : name.substr(0, kShown)) {
    const auto u = static_cast<unsigned char>(c);
    quoted += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  return quoted + (name.size() > kShown ? "...\"" : "\"");
}

} // namespace dr
