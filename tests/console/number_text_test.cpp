#include "console/number_text.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "tests/support/failure_of.hpp"

namespace console {
namespace {

TEST(NumberText, SignCharacterDigitsAndTrailingBlank) {
  struct Case {
    float value;
    const char* text;  // numberToText; formatNumber adds one blank
  };
  const Case cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.05f, " .05"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1.1f, " 1.1"},
      {100.0f, " 100"},
      {1025.0f, " 1025"},
      {123456.7f, " 123456.7"},
      {1234567.0f, " 1234567"},
      {1234567.8f, " 1234568"},
      {9999999.0f, " 9999999"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {-1234.5f, "-1234.5"},
      {5.0f, " 5"},
      {-5.0f, "-5"},
      // Held in single precision 9999999.5 is 10000000; 0.1 is 0.100000001490116.
      {9999999.5f, " 1E+07"},
      {0.1f, " .1"},
      // The 8th digit alone decides: .99999994039 keeps seven nines.
      {0.99999994f, " .9999999"},
      // Seven nines and an 8th digit of 5 or more carry out of the first digit.
      {0.01f, " .01"},        // 9.999999776e-3
      {0.00001f, " .00001"},  // 9.999999747e-6
      {1e-8f, " 1E-08"},      // 9.999999939e-9
      {1e-20f, " 1E-20"},     // 9.999999683e-21
      {99999997952.0f, " 1E+11"},
      {1e20f, " 1E+20"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {FLT_MIN, " 1.175494E-38"},
      {FLT_TRUE_MIN, " 1.401298E-45"},
      {-0.0000001f, "-.0000001"},
      {-0.001f, "-.001"},
      {-0.00000015f, "-1.5E-07"},
      {-0.01234567f, "-1.234567E-02"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberToText(c.value), c.text) << "value " << c.value;
    EXPECT_EQ(formatNumber(c.value), std::string(c.text) + " ") << "value " << c.value;
  }
}

// A value beyond the single-precision range has no text; asking for one is an overflow.
TEST(NumberText, InfiniteAndUndefinedValuesOverflow) {
  for (float value :
       {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(test_support::failureOf([value] { numberToText(value); }), "Overflow") << value;
  }
}

}  // namespace
}  // namespace console
