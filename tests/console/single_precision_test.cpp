/*
 * Checks that a double is rounded to single precision, or ends in a failure message when it has no
 * finite single value.
 */
#include "console/single_precision.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "tests/support/failure_of.hpp"

namespace console {
namespace {

TEST(StoredSingle, RoundsOrEndsTheRunWithTheSystemsMessage) {
  struct Case {
    double value;
    std::string failure;
  };
  // 1e39 is an ordinary double but lies beyond FLT_MAX, about 3.4e38, so it overflows just as
  // infinity does; not-a-number has a message of its own.
  const Case cases[] = {
      {double(FLT_MAX), ""},
      {-double(FLT_MAX), ""},
      {1e39, "Overflow"},
      {-1e39, "Overflow"},
      {std::numeric_limits<double>::infinity(), "Overflow"},
      {std::numeric_limits<double>::quiet_NaN(), "Illegal function call"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test_support::failureOf([&c] { storedSingle(c.value); }), c.failure) << c.value;
  }
  EXPECT_EQ(storedSingle(0.1), 0.1f);
}

}  // namespace
}  // namespace console
