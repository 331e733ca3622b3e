// SmallVector: elements kept in order across the move from inline storage to the heap and back.
#include "platform/core/SmallVector.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

struct Rec {
  int a = 0;
  double b = 0;
};

class SmallVectorSizes : public ::testing::TestWithParam<size_t> {};

TEST_P(SmallVectorSizes, KeepsEveryElementInOrder) {
  const size_t n = GetParam();
  SmallVector<Rec, 4> v;
  for (size_t i = 0; i < n; ++i) v.push_back({static_cast<int>(i), 0.5 * static_cast<double>(i)});
  ASSERT_EQ(v.size(), n);
  size_t i = 0;
  for (const Rec& r : v) {
    EXPECT_EQ(r.a, static_cast<int>(i));
    EXPECT_EQ(r.b, 0.5 * static_cast<double>(i));
    ++i;
  }
  if (n == 0) return;
  v[n - 1].a = -1; // writes land where reads look
  EXPECT_EQ(v.data()[n - 1].a, -1);
}

INSTANTIATE_TEST_SUITE_P(AroundTheInlineCount, SmallVectorSizes, ::testing::Values(0u, 3u, 4u, 5u, 13u));

TEST(SmallVector, AssignAndClearMoveBetweenInlineAndHeap) {
  SmallVector<Rec, 2> v;
  v.assign(5, Rec{7, 1});
  ASSERT_EQ(v.size(), 5u);
  for (const Rec& r : v) EXPECT_EQ(r.a, 7);
  v.assign(2, Rec{3, 2}); // back inline: none of the heap's elements shows
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].a, 3);
  EXPECT_EQ(v[1].a, 3);
  v.clear();
  EXPECT_TRUE(v.empty());
  v.push_back({9, 0});
  v.push_back({10, 0});
  v.push_back({11, 0});
  EXPECT_EQ(v[0].a, 9);
  EXPECT_EQ(v[2].a, 11);
}

} // namespace
} // namespace dr::test
