// numberToText over a strided sweep of every float bit pattern and the patterns at the edges of
// each class (zeros, subnormals, normals, the largest finite, infinities, NaNs): no crash, the
// same text as the plain snprintf code gives, a text that fits its width and reads back as a
// number that is written the same way.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/number_text.hpp"
#include "tests/support/failure_of.hpp"
#include "tests/support/number_text_reference.hpp"

namespace console {
namespace {

// A sign, a digit, a point, six digits, E, a sign and two digits: "-1.234567E-45".
constexpr std::size_t kWidestText = 13;

std::vector<std::uint32_t> edgePatterns() {
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t sign : {0u, 0x80000000u}) {
    for (std::uint32_t magnitude :
         {0x00000000u, 0x00000001u, 0x00000002u, 0x007FFFFEu, 0x007FFFFFu, 0x00800000u, 0x00800001u,
          0x3F7FFFFFu, 0x3F800000u, 0x3F800001u, 0x7F7FFFFEu, 0x7F7FFFFFu, 0x7F800000u, 0x7F800001u,
          0x7FC00000u, 0x7FFFFFFFu,
          // Exact ties at the 17th digit: 3.5762786865234375E-06 and 9.8133087158203125E-04.
          0x36700000u, 0x3A80A000u,
          // Either side of where the digits come from whole-number arithmetic: 64 and 2^64,
          // and 1 plus 2^-17 and 2^-18.
          0x427FFFFFu, 0x42800000u, 0x5F7FFFFFu, 0x5F800000u, 0x3F800040u, 0x3F800020u}) {
      patterns.push_back(sign | magnitude);
    }
  }
  // Around each power of ten, where the digit count and the form change.
  for (int power = -45; power <= 38; ++power) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(float(std::pow(10.0, power)));
    for (std::uint32_t near = bits - 2; near != bits + 3; ++near) patterns.push_back(near);
  }
  return patterns;
}

// The value a text of numberToText stands for, as a value file reads it; NaN when the text is
// not one number.
float readBack(const std::string& text) {
  const NumberScan scan = scanNumber(text.substr(1));
  if (!scan.found || scan.length != text.size() - 1) return std::numeric_limits<float>::quiet_NaN();
  return float(text[0] == '-' ? -scan.value : scan.value);
}

// 1, 1000, .001, 1E+28: a 1 and zeros only, before any exponent.
bool isPowerOfTen(const std::string& text) {
  std::string digits;
  for (char c : text.substr(1, text.find('E') - 1)) {
    if (c != '.' && !(c == '0' && digits.empty())) digits += c;
  }
  return digits.find_first_not_of('0', 1) == std::string::npos && digits.starts_with('1');
}

std::string checkPattern(std::uint32_t bits) {
  const float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) {
    return test_support::failureOf([value] { numberToText(value); }) == "Overflow"
               ? ""
               : "no Overflow for a value beyond the range";
  }
  const std::string text = numberToText(value);
  const std::string plain = test_support::referenceNumberToText(value);
  if (text != plain) return text + " in place of " + plain;
  if (NumberText(value).withBlank() != formatNumber(value)) return "formatNumber of " + text;
  if (text.size() < 2 || text.size() > kWidestText) return "width of " + text;
  if (text[0] != (std::signbit(value) && value != 0 ? '-' : ' ')) return "sign of " + text;
  if (text.find("0.") == 1 || text.find("inf") != std::string::npos) return "form of " + text;
  const float back = readBack(text);
  if (std::isnan(back)) return "not a whole number: " + text;
  const std::string again = numberToText(back);
  if (again == text) return "";
  // Seven digits cannot tell every float apart just above a power of ten: 1.000000180E+28
  // shows as 1E+28, which reads as the float nearest 10^28, shown 9.999999E+27. That text is
  // then a fixed point, so a file saved again keeps its values.
  if (!isPowerOfTen(text)) return "reads back as " + again + ": " + text;
  if (numberToText(readBack(again)) != again) return "no fixed point after " + again;
  return "";
}

TEST(NumberTextSweep, EveryClassOfFloatReadsBackWithinItsWidth) {
  std::vector<std::uint32_t> patterns = edgePatterns();
  // A prime stride visits every exponent and a spread of mantissas in well under a second.
  constexpr std::uint32_t kStride = 8191;
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += kStride) {
    patterns.push_back(std::uint32_t(bits));
  }
  int failures = 0;
  for (std::uint32_t bits : patterns) {
    const std::string problem = checkPattern(bits);
    if (!problem.empty() && ++failures <= 10) {
      ADD_FAILURE() << std::hex << "0x" << bits << ": " << problem;
    }
  }
  EXPECT_EQ(failures, 0);
}

// Whole numbers below 10^7 take a direct path of their own; over every one of them, either sign,
// it must give the text of the general rounding.
TEST(NumberTextSweep, EveryWholeNumberBelowTenMillionReadsAsTheGeneralRoundingGivesIt) {
  int failures = 0;
  for (const float sign : {1.0f, -1.0f}) {
    for (std::int32_t n = 0; n < 10'000'000; ++n) {
      const float value = sign * float(n);
      const NumberText direct(value);
      const NumberText rounded = NumberText::byRounding(value);
      if (direct.withBlank() != rounded.withBlank() && ++failures <= 10) {
        ADD_FAILURE() << value << ": \"" << direct.withBlank() << "\" in place of \""
                      << rounded.withBlank() << '"';
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace console
