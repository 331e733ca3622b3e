// The record serializer: the written form, reading back what it writes, and the strict reading
// of hand-made or damaged text.
#include "platform/storage/JsonRecord.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

namespace dr {
namespace {

// Checks the record serializer through two sample records whose static visit calls a function with
// each name and field, so one list drives both writing and reading. write and real produce the
// text to compare, while read fills a record the caller has already set up and hands back the
// reader's error. The tests start with the exact text, go on to float round trips, and end with
// wrong types, broken text and what a failed read leaves in the record.
struct Gun {
  bool open = false;
  int32_t level = 1;
  float damage = 0;
  // Self is deduced, so one list serves a const record being written and a mutable one being read.
  // The order of the calls is the order of the keys in the text.
  template <class Self, class F> static void visit(Self& g, F&& f) {
    f("open", g.open);
    f("level", g.level);
    f("damage", g.damage);
  }
  bool operator==(const Gun&) const = default;
};

struct Record {
  bool flag = false;
  int32_t count = 0;
  float real = 0;
  std::vector<Gun> guns;
  std::vector<int32_t> levels;
  template <class Self, class F> static void visit(Self& r, F&& f) {
    f("flag", r.flag);
    f("count", r.count);
    f("real", r.real);
    f("guns", r.guns);
    f("levels", r.levels);
  }
  bool operator==(const Record&) const = default;
};

std::string write(const Record& r) {
  JsonRecordWriter out;
  Record::visit(r, [&](std::string_view name, const auto& v) { out.field(name, v); });
  return out.text();
}

// Reads `text` over `r`; the reader's error, empty when it read.
std::string read(const std::string& text, Record& r, int* found = nullptr) {
  JsonRecordReader in(text);
  Record::visit(r, [&](std::string_view name, auto& v) { in.field(name, v); });
  // Taken after the visit, because the count grows as fields are asked for. Only the record's own
  // fields count: a "damage" inside "guns" adds nothing.
  if (found) *found = in.found();
  return in.error();
}

std::string real(float v) {
  std::string s;
  JsonRecordWriter::appendReal(s, v);
  return s;
}

TEST(JsonRecord, WritesFieldsInVisitingOrderWithoutSpaces) {
  // The second gun is built from {}, so its defaults show up in the text. The smallest int32 is
  // written as a subtraction because 2147483648 by itself does not fit an int.
  Record r{true, -7, 2.5f, {{true, 3, 12.1f}, {}}, {0, 5, -2147483647 - 1}};
  EXPECT_EQ(write(r), R"({"flag":true,"count":-7,"real":2.5,"guns":[{"open":true,"level":3,"damage":12.1},)"
                      R"({"open":false,"level":1,"damage":0.0}],"levels":[0,5,-2147483648]})");
  EXPECT_EQ(write(Record{}), R"({"flag":false,"count":0,"real":0.0,"guns":[],"levels":[]})");
}

TEST(JsonRecord, RealsAreTheShortestDecimalInTheLibrarysForm) {
  struct Row {
    float v;
    const char* text;
  };
  // JSON has no spelling for infinity or NaN, so both are written as 0.0. The sign of negative
  // zero is kept.
  const Row rows[] = {{0, "0.0"},
                      {-0.0f, "-0.0"},
                      {100, "100.0"},
                      {0.1f, "0.1"},
                      {-2.5f, "-2.5"},
                      {1.1f, "1.1"},
                      {0.12f, "0.12"},
                      {17.25f, "17.25"},
                      {0.0001f, "0.0001"},
                      {1e-5f, "1e-05"},
                      {123456792, "123456792.0"},
                      {1e15f, "1e+15"},
                      {3.4028235e38f, "3.4028235e+38"},
                      {1e-45f, "1e-45"},
                      {std::numeric_limits<float>::infinity(), "0.0"},
                      {std::nanf(""), "0.0"}};
  for (const Row& r : rows) {
    EXPECT_EQ(real(r.v), r.text);
    if (std::isfinite(r.v)) {
      // The library works in doubles, so the expected text is parsed as one. Widening 0.1f instead
      // would give 0.10000000149011612. Infinity and NaN are left out because the library writes
      // them as null.
      EXPECT_EQ(real(r.v), nlohmann::json(std::stod(r.text)).dump()) << r.text;
    }
  }
}

TEST(JsonRecord, EveryFloatReadsBackAsItself) {
  // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t bits = rng();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    // These are written as 0.0 and cannot come back as themselves.
    if (!std::isfinite(v)) continue;
    const std::string text = real(v);
    Record out;
    ASSERT_EQ(read("{\"real\":" + text + "}", out), "") << text;
    // Comparing bytes tells -0.0 from 0.0, which == would call equal.
    ASSERT_EQ(std::memcmp(&out.real, &v, sizeof v), 0) << text;
  }
}

TEST(JsonRecord, ReadsBackWhatItWrites) {
  const Record r{true, 2147483647, -0.3f, {{true, 9, 1e-7f}, {false, -4, 3e30f}}, {1, 2, 3}};
  Record back;
  ASSERT_EQ(read(write(r), back), "");
  EXPECT_EQ(back, r);
}

TEST(JsonRecord, StrictTypesLenientPresence) {
  struct Row {
    const char* text;
    const char* error; // empty: reads
  };
  // A whole number may be spelled 1.0 or 1e2, but 1.5 is refused. -1e300 is accepted for a float
  // field, while 1e999 is too large even for a double and fails in the parser. The cut-off object
  // is 11 bytes long, hence "at byte 11".
  const Row rows[] = {
      {R"({"count": 1.0, "real": 3})", ""},
      {R"({"count": 1e2, "real": -1e300, "unknown": "ignored"})", ""},
      {R"({"count": -2147483648})", ""},
      {R"({"count": 2147483648})", "\"count\" is not a whole number within 32 bits"},
      {R"({"count": -2147483649})", "\"count\" is not a whole number within 32 bits"},
      {R"({"count": 18446744073709551615})", "\"count\" is not a whole number within 32 bits"},
      {R"({"count": 1.5})", "\"count\" is not a whole number within 32 bits"},
      {R"({"count": "1"})", "\"count\" is not a whole number within 32 bits"},
      {R"({"flag": 1})", "\"flag\" is not true or false"},
      {R"({"real": null})", "\"real\" is not a number"},
      {R"({"guns": {"0": {}}})", "\"guns\" is not an array"},
      {R"({"guns": [{}, 3]})", "\"guns\" holds entry 1, which is not an object"},
      {R"({"guns": [{"level": true}]})", "\"guns[0].level\" is not a whole number within 32 bits"},
      {R"({"levels": [1, 2, null]})", "\"levels\" holds an entry that is not a whole number within 32 bits"},
      {R"([1, 2])", "not a JSON object"},
      {R"("text")", "not a JSON object"},
      {R"({"real": 1e999})", "not JSON, a number out of range"},
      {R"({"count": 5)", "not JSON, at byte 11 near '{\"count\": 5'"},
      {"", "not JSON, at byte 0 near ''"},
  };
  for (const Row& r : rows) {
    const Record before{true, 7, 1.5f, {{true, 2, 3}}, {4}};
    Record rec = before;
    EXPECT_EQ(read(r.text, rec), r.error) << r.text;
  }
  // Absent fields keep their values; a failed read leaves arrays as they were.
  Record rec{true, 7, 1.5f, {{true, 2, 3}}, {4}};
  int found = -1;
  ASSERT_EQ(read(R"({"count": 9, "guns": [{"damage": 4}, {}]})", rec, &found), "");
  EXPECT_EQ(found, 2);
  // New array entries start from Gun's defaults, not from the old entry at that index: {true, 2,
  // 3} becomes {false, 1, 4}.
  EXPECT_EQ(rec, (Record{true, 9, 1.5f, {{false, 1, 4}, {}}, {4}}));
  // The first entry reads well and the second fails, so a reader that filled the array in place
  // would leave damage at 5.
  EXPECT_NE(read(R"({"guns": [{"damage": 5}, {"open": 0}], "levels": [1]})", rec), "");
  EXPECT_EQ(rec.guns[0].damage, 4) << "the array is replaced only when every entry reads";
  EXPECT_EQ(read("{}", rec, &found), "");
  EXPECT_EQ(found, 0);
}

TEST(JsonRecord, ASyntaxErrorIsReportedWithAShortExcerpt) {
  const std::string text = "{\"coins\": \"" + std::string(30000, 'a'); // a string never closed
  Record r;
  const std::string error = read(text, r);
  EXPECT_LT(error.size(), 80u) << error;
  // The opening part up to the quote is 11 bytes, and 30000 letters follow, so the text ends at
  // byte 30011.
  EXPECT_NE(error.find("at byte 30011 near '...aaaa"), std::string::npos) << error;
  // The newline, the control byte and the non-ASCII byte each become one question mark. The
  // backslash in the expected text keeps two question marks and a quote from forming a trigraph.
  EXPECT_EQ(jsonExcerpt("ab\ncd\x01\xff", 7), "at byte 7 near 'ab?cd?\?'");
}

} // namespace
} // namespace dr
