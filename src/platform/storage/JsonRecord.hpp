#pragma once
// The record serializer: a plain record to one JSON object and back, field by field, in the order
// the record visits its fields. A record type R says how with
//   template <class Self, class F> static void visit(Self& record, F&& f);
// which calls f(name, field) for each stored field (Self is R or const R). Fields are bool,
// int32_t, float, std::vector<int32_t> or std::vector of such records.
//
// Written form: booleans as true/false, integers as JSON integers, reals as the shortest decimal
// that reads back as the same float ("0.1", not "0.10000000149011612"), always with a point or an
// exponent ("100.0", "1e+20") so that a real stays a real. No spaces, keys in visiting order.
//
// Reading is strict about types and lenient about presence: a field absent from the text keeps
// its value, a field present with the wrong type fails the whole read. Booleans must be true or
// false; integers take any JSON number with a whole value within 32 bits (1, 1.0, 1e2); reals
// any JSON number (one beyond the float range reads as an infinity, for the caller to judge).
// Keys the record does not visit are ignored.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class JsonRecordWriter {
public:
  JsonRecordWriter() { out_ += '{'; }

  void field(std::string_view name, bool v);
  void field(std::string_view name, int32_t v);
  void field(std::string_view name, float v);
  void field(std::string_view name, const std::vector<int32_t>& v);
  template <class R> void field(std::string_view name, const std::vector<R>& records) {
    key(name);
    out_ += '[';
    for (size_t i = 0; i < records.size(); ++i) {
      if (i > 0) out_ += ',';
      out_ += '{';
      first_ = true;
      R::visit(records[i], [this](std::string_view n, const auto& v) { this->field(n, v); });
      out_ += '}';
    }
    out_ += ']';
    first_ = false;
  }

  // The finished object.
  std::string text() const { return out_ + '}'; }

  // A real as it is written: "0.0" for a value that is not finite (JSON has no infinities).
  static void appendReal(std::string& out, float v);

private:
  void key(std::string_view name);
  std::string out_;
  bool first_ = true;
};

class JsonRecordReader {
public:
  // Parses `text`; the reader fails at once when it is not one JSON object.
  explicit JsonRecordReader(std::string_view text);
  ~JsonRecordReader();
  JsonRecordReader(const JsonRecordReader&) = delete;
  JsonRecordReader& operator=(const JsonRecordReader&) = delete;

  // False after the first fault; error() says which field and why, or where the text broke.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // How many of the visited top-level fields the text held.
  int found() const { return found_; }

  void field(std::string_view name, bool& v);
  void field(std::string_view name, int32_t& v);
  void field(std::string_view name, float& v);
  void field(std::string_view name, std::vector<int32_t>& v);
  // The array is replaced only when every entry reads; each entry starts from R's defaults.
  template <class R> void field(std::string_view name, std::vector<R>& records) {
    size_t n = 0;
    if (!openArray(name, n)) return;
    std::vector<R> items(n);
    for (size_t i = 0; i < n && ok(); ++i) {
      if (!openEntry(i)) break;
      R::visit(items[i], [this](std::string_view k, auto& v) { this->field(k, v); });
      closeEntry();
    }
    closeArray();
    if (ok()) records = std::move(items);
  }

private:
  struct Doc;
  // Enters the array `name` of the current object, with its size in n; false when it is absent
  // or not an array (which fails the reader).
  bool openArray(std::string_view name, size_t& n);
  // Makes entry i of the open array the current object; false (failing) when it is not one.
  bool openEntry(size_t i);
  void closeEntry();
  void closeArray();
  void fail(std::string_view name, const char* what);

  std::unique_ptr<Doc> doc_;
  std::string error_;
  int found_ = 0;
};

// A short, printable view of `text` just before byte `at` (where a parser stopped), with the
// position: "at byte 1234 near '...\"coins\": 12x'". Never longer than about 60 characters.
std::string jsonExcerpt(std::string_view text, size_t at);
// A name read from a file, as a message can show it: in double quotes, unprintable bytes as '?',
// and cut after 40 characters with "..." (a name may be as long as the file).
std::string jsonQuotedName(std::string_view name);

} // namespace dr
