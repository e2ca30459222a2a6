#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"

namespace console {

namespace {

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// 5^17 times the largest mantissa still fits in 64 bits.
constexpr int kMostFives = 17;
constexpr std::array<std::uint64_t, kMostFives + 1> kPowersOfFive = [] {
  std::array<std::uint64_t, kMostFives + 1> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// The number of decimal digits of n > 0.
int digitCount(std::uint64_t n) {
  const int guess = (std::bit_width(n) * 1233) >> 12;  // 1233 / 4096 is just above log10(2)
  return guess + (n >= kPowersOfTen[std::size_t(guess)]);
}

// A positive value as n x 10^e, n of `digits` digits.
struct Decimal {
  std::uint64_t n = 0;
  int digits = 0;
  int e = 0;
};

// The exact value of a float m x 2^k is the whole number m x 5^-k times 10^k. When that fits in
// 64 bits (every value from 64 to 2^64, and fractions of up to 17 binary places) it is rounded
// to 16 significant digits here, half to even; otherwise to_chars gives the same digits (exact
// too, but several times slower).
Decimal sixteenDigits(float magnitude) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const int field = int(bits >> 23);
  std::uint64_t m = bits & 0x7FFFFF;
  int k = -149;
  if (field != 0) {
    m |= 0x800000;
    k = field - 150;
  }
  if (k < 0) {
    const int zeros = std::min(std::countr_zero(m), -k);
    m >>= zeros;
    k += zeros;
  }
  Decimal x;
  if (k >= 0 && k <= 40) {
    x = {m << k, 0, 0};
  } else if (k < 0 && k >= -kMostFives) {
    x = {m * kPowersOfFive[std::size_t(-k)], 0, k};
  } else {
    // d.ddddddddddddddde-XX
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, double(magnitude),
                                    std::chars_format::scientific, 15)
                          .ptr;
    std::uint64_t n = std::uint64_t(buffer[0] - '0');
    for (int i = 2; i < 17; ++i) n = n * 10 + std::uint64_t(buffer[i] - '0');
    int exponent = 0;
    for (const char* c = buffer + 19; c != end; ++c) exponent = exponent * 10 + (*c - '0');
    return {n, 16, (buffer[18] == '-' ? -exponent : exponent) - 15};
  }
  x.digits = digitCount(x.n);
  if (x.digits > 16) {
    const int dropped = x.digits - 16;
    const std::uint64_t unit = kPowersOfTen[std::size_t(dropped)];
    std::uint64_t q = x.n / unit;
    const std::uint64_t rest = x.n % unit;
    if (rest > unit / 2 || (rest == unit / 2 && q % 2 == 1)) ++q;
    x = {q, 16, x.e + dropped};
    if (q == kPowersOfTen[16]) x = {kPowersOfTen[15], 16, x.e + 1};
  }
  return x;
}

// The magnitude as D x 10^e: D of 1 to 7 digits without trailing zeros.
struct SevenDigits {
  std::uint32_t d = 0;
  int e = 0;
};

// Rounded to 16 significant digits, then to 7 by looking at the 8th digit alone (so
// ...74999999999999996 becomes ...75 and then ...8).
SevenDigits sevenDigits(float magnitude) {
  const Decimal x = sixteenDigits(magnitude);
  SevenDigits s{std::uint32_t(x.n), x.e};
  if (x.digits > 7) {
    const std::uint64_t eight = x.n / kPowersOfTen[std::size_t(x.digits - 8)];
    // 9999999 rounded up is 10000000, which the zeros below leave a single 1 one place higher.
    s = {std::uint32_t(eight / 10 + (eight % 10 >= 5)), x.e + x.digits - 7};
  }
  while (s.d % 10 == 0) {
    s.d /= 10;
    ++s.e;
  }
  return s;
}

// The digits part: fixed form with p digits before the point, or E form.
char* writeDigitsPart(const SevenDigits& x, char* out) {
  const int n = digitCount(x.d);
  char digits[8]{};
  std::uint32_t rest = x.d;
  for (int i = n - 1; i >= 0; --i, rest /= 10) digits[i] = char('0' + rest % 10);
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
    out = writeDigitsPart(sevenDigits(std::fabs(value)), out);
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
