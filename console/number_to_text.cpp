#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"

namespace console {

namespace {

// The magnitude as D x 10^e: D of 1 to 7 digits without trailing zeros.
struct SevenDigits {
  std::uint32_t d = 0;
  int e = 0;
};

// The exact binary value rounded to 16 significant digits, then to 7 by looking at the 8th digit
// alone (so ...74999999999999996 becomes ...75 and then ...8).
SevenDigits sevenDigits(double magnitude) {
  // d.ddddddddddddddde-XX: to_chars gives the correctly rounded digits in every locale.
  char buffer[32];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 15)
          .ptr;
  std::uint32_t d = std::uint32_t(buffer[0] - '0');
  for (int i = 2; i < 8; ++i) d = d * 10 + std::uint32_t(buffer[i] - '0');
  if (buffer[8] >= '5') ++d;  // 9999999 rounded up is 10000000: a single 1 one place higher
  int exponent = 0;
  for (const char* c = buffer + 19; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  SevenDigits x{d, (buffer[18] == '-' ? -exponent : exponent) - 6};
  while (x.d % 10 == 0) {
    x.d /= 10;
    ++x.e;
  }
  return x;
}

// Writes the digits of D to `out` and returns their number.
int writeDigits(std::uint32_t d, char* out) {
  char reversed[10];
  int n = 0;
  do {
    reversed[n++] = char('0' + d % 10);
    d /= 10;
  } while (d != 0);
  for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

// The digits part: fixed form with p digits before the point, or E form.
char* writeDigitsPart(const SevenDigits& x, char* out) {
  char digits[10];
  const int n = writeDigits(x.d, digits);
  if (std::abs(x.e) > 7 || x.e + n > 7) {
    const int power = x.e + n - 1;
    *out++ = digits[0];
    if (n > 1) {
      *out++ = '.';
      for (int i = 1; i < n; ++i) *out++ = digits[i];
    }
    *out++ = 'E';
    *out++ = power < 0 ? '-' : '+';
    const int magnitude = std::abs(power);
    if (magnitude >= 100) *out++ = char('0' + magnitude / 100);
    *out++ = char('0' + magnitude / 10 % 10);
    *out++ = char('0' + magnitude % 10);
    return out;
  }
  const int p = x.e + n;
  if (p <= 0) {
    *out++ = '.';
    for (int i = 0; i < -p; ++i) *out++ = '0';
    for (int i = 0; i < n; ++i) *out++ = digits[i];
  } else {
    for (int i = 0; i < n; ++i) {
      if (i == p) *out++ = '.';
      *out++ = digits[i];
    }
    for (int i = n; i < p; ++i) *out++ = '0';
  }
  return out;
}

}  // namespace

NumberText::NumberText(float value) {
  // No number text exists beyond the single-precision range.
  if (!std::isfinite(value)) throw RunTimeFailure(failure::kOverflow);
  char* out = chars_.data();
  if (value == 0) {
    *out++ = ' ';
    *out++ = '0';
  } else {
    *out++ = value < 0 ? '-' : ' ';
    out = writeDigitsPart(sevenDigits(std::fabs(double(value))), out);
  }
  size_ = std::uint8_t(out - chars_.data());
  *out = ' ';
}

std::string numberToText(float value) {
  return std::string(NumberText(value).view());
}

std::string formatNumber(float value) {
  return std::string(NumberText(value).withBlank());
}

}  // namespace console
