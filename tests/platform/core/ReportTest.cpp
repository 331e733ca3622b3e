// A report as one JSON line: fields in the order first set, 64-bit seeds in full, text escaped,
// lists as arrays.
#include "platform/core/Report.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

TEST(Report, OneJsonLineInTheOrderSet) {
  Report r;
  r.set("frames", 120LL);
  r.set("seed", uint64_t{18446744073709551615ull});
  r.set("text", std::string("say \"hi\"\nthen go"));
  r.set("rect", std::vector<long long>{1, -2, 3, 4});
  r.set("enabled", false);
  r.set("seconds", 2.0);
  r.set("frames", 121LL); // a second set keeps the first place
  EXPECT_EQ(r.jsonLine(), R"({"frames":121,"seed":18446744073709551615,"text":"say \"hi\"\nthen go",)"
                          R"("rect":[1,-2,3,4],"enabled":false,"seconds":2.0})");
  EXPECT_EQ(Report{}.jsonLine(), "{}");
}

} // namespace
} // namespace dr
