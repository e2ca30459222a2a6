/*
 * Reads a number from the start of a text and reports its value and how many characters it took.
 * scanNumber takes an optional sign, then either an &H or &O integer or a decimal that it rebuilds
 * in a form strtod accepts, and last one type mark. leadingNumber skips blanks, calls it and
 * narrows the result to single precision, giving 0 where there is no usable number.
 */
#include "console/number_text.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "console/run_time_failure.hpp"
#include "console/single_precision.hpp"

namespace console {

namespace {

bool isDigitIn(char c, int base) {
  if (base == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  if (base == 8) return c >= '0' && c <= '7';
  return c >= '0' && c <= '9';
}

bool isTypeMark(char c) {
  return c == '!' || c == '#' || c == '%' || c == '&';
}

}  // namespace

NumberScan scanNumber(std::string_view text) {
  NumberScan scan;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  if (i + 1 < text.size() && text[i] == '&' &&
      (std::toupper(static_cast<unsigned char>(text[i + 1])) == 'H' ||
       std::toupper(static_cast<unsigned char>(text[i + 1])) == 'O')) {
    const int base = std::toupper(static_cast<unsigned char>(text[i + 1])) == 'H' ? 16 : 8;
    std::size_t j = i + 2;
    double value = 0;
    while (j < text.size() && isDigitIn(text[j], base)) {
      const char c = char(std::toupper(static_cast<unsigned char>(text[j++])));
      // "&H1F" goes 1, then 1 * 16 + 15 = 31; in a double, a long run of digits rounds instead of
      // wrapping.
      value = value * base + (c <= '9' ? c - '0' : c - 'A' + 10);
    }
    if (j == i + 2) return scan;
    scan = {true, negative ? -value : value, j};
  } else {
    std::string normal(negative ? "-" : "");
    std::size_t j = i;
    bool anyDigit = false;
    while (j < text.size() && isDigitIn(text[j], 10)) normal += text[j++], anyDigit = true;
    if (j < text.size() && text[j] == '.') {
      normal += text[j++];
      while (j < text.size() && isDigitIn(text[j], 10)) normal += text[j++], anyDigit = true;
    }
    // A lone point is a number (0); a lone sign is not.
    if (!anyDigit && (j == i || text[j - 1] != '.')) return scan;
    if (!anyDigit) normal += '0';
    if (j < text.size() && (std::toupper(static_cast<unsigned char>(text[j])) == 'E' ||
                            std::toupper(static_cast<unsigned char>(text[j])) == 'D')) {
      std::size_t k = j + 1;
      // strtod knows no D exponent, so either letter becomes e: "1D3" is read as 1e3.
      std::string exponent = "e";
      if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
      // Very long exponents saturate; the value then over- or underflows as it should. Leading
      // zeros do not count towards that length.
      while (k < text.size() && text[k] == '0') ++k;
      const std::size_t firstDigit = k;
      while (k < text.size() && isDigitIn(text[k], 10)) {
        if (k - firstDigit < 6) exponent += text[k];
        ++k;
      }
      // A letter without digits still belongs to the number: "5E+" becomes "5e+0", value 5, length
      // 3.
      if (k == firstDigit) exponent += '0';
      normal += exponent;
      j = k;
    }
    scan = {true, std::strtod(normal.c_str(), nullptr), j};
  }
  // The mark adds to the length only: "12%" is 12 with length 3.
  if (scan.length < text.size() && isTypeMark(text[scan.length])) ++scan.length;
  return scan;
}

float leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const NumberScan scan = scanNumber(text.substr(i));
  // The range is tested before the cast, because converting a double beyond float's range is
  // undefined.
  if (!scan.found || beyondSingle(scan.value)) return 0;
  return float(scan.value);
}

}  // namespace console
