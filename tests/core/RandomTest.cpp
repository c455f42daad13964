// The seeded generator's range rules and its replay of a seed.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "host/core/Random.h"

namespace st {
namespace {

// Draws thousands of samples from generators with fixed seeds, so a failure repeats on the next
// run. Whole ranges must stay below their top end and reach each value, fractional ones may touch
// both ends, and equal seeds must give equal sequences.
TEST(RandomTest, WholeRangesExcludeTheTopEnd) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{0, 2}, {0, 10}, {-3, 3}, {7, 8}, {INT_MAX - 4, INT_MAX}};
  Random random(42);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) {
      int value = random.Range(c.a, c.b);
      ASSERT_GE(value, c.a);
      ASSERT_LT(value, c.b);
      ++seen[value];
    }
    // For -3..3 this expects 6 distinct values. The subtraction would overflow for
    // INT_MIN..INT_MAX, so that range is checked separately for its bound.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a)) << "every value below the top appears";
  }
  // An empty or reversed range gives its lower end.
  EXPECT_EQ(random.Range(5, 5), 5);
  // The first argument comes back, 5, not the smaller 2.
  EXPECT_EQ(random.Range(5, 2), 5);
  // The widest range stays inside it.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FractionalRangesStayWithinBothEnds) {
  struct Case {
    float a, b;
  };
  const Case cases[] = {{0, 1}, {-2.5f, 2.5f}, {10, 10.001f}, {3, -1}, {4, 4}};
  Random random(7);
  for (const Case& c : cases) {
    // Fractional ranges may be given reversed: 3..-1 is checked as -1..3, and 4..4 can only give
    // 4.
    float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      float value = random.Range(c.a, c.b);
      ASSERT_GE(value, low) << c.a << ".." << c.b;
      ASSERT_LE(value, high) << c.a << ".." << c.b;
    }
  }
  for (int i = 0; i < 5000; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

TEST(RandomTest, ASeedReplaysItsSequence) {
  Random first(123), second(123), other(124);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int a = first.Range(0, 1000);
    EXPECT_EQ(a, second.Range(0, 1000));
    // Two seeds may agree on a single draw by chance, so one difference in the whole run is
    // enough.
    differs = differs || a != other.Range(0, 1000);
    EXPECT_EQ(first.Range(0.0f, 5.0f), second.Range(0.0f, 5.0f));
  }
  EXPECT_TRUE(differs);
  first.Seed(9);
  second.Seed(9);
  EXPECT_EQ(first.NextU32(), second.NextU32());
}

}  // namespace
}  // namespace st
