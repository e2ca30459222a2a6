#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The text of a single-precision number: a sign character (a blank for zero and positive values,
// a minus sign for negative ones) and at most 7 significant digits, in fixed or E form.
std::string numberToText(float value);
// numberToText followed by one blank: what printNumber prints. Both throw RunTimeFailure
// ("Overflow") for an infinite or undefined value.
std::string formatNumber(float value);

// The same texts in a buffer of their own, for the paths that print many numbers: no allocation.
class NumberText {
 public:
  explicit NumberText(float value);
  // numberToText's text.
  std::string_view view() const { return {chars_.data(), size_}; }
  // formatNumber's text.
  std::string_view withBlank() const { return {chars_.data(), size_ + 1u}; }

 private:
  std::array<char, 16> chars_;  // at most "-1.234567E-45" and the blank
  std::uint8_t size_ = 0;
};

// The number syntax of line entry: optional sign, digits with an optional point, an optional
// E or D exponent, or &H / &O whole numbers; one type mark (! # % &) may follow.
struct NumberScan {
  bool found = false;      // the text starts with a number
  double value = 0;        // formed at double precision
  std::size_t length = 0;  // characters taken, type mark included
};
NumberScan scanNumber(std::string_view text);

// The value a file line or a growth-factor field stands for: the number the text begins with
// (leading blanks skipped), 0 when it begins with none.
float leadingNumber(std::string_view text);

}  // namespace console
