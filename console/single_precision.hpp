#pragma once

#include <limits>

// Stored figures are single precision; every formula is evaluated in double precision and rounded
// where its value is stored.
namespace console {

// True when a value formed at double precision lies outside the single-precision range.
inline bool beyondSingle(double value) {
  // Negated so that NaN counts as beyond too.
  return !(value <= double(std::numeric_limits<float>::max()) &&
           value >= -double(std::numeric_limits<float>::max()));
}

// Ends the run for a value storedSingle cannot store; kept out of line so that the check inlines
// to two compares.
[[noreturn]] void failToStoreSingle(double value);

// A value formed at double precision and stored in single precision. One beyond the range ends
// the run with "Overflow", an undefined one (no real value) with "Illegal function call": never
// "inf" or NaN in a stored figure.
inline float storedSingle(double value) {
  if (beyondSingle(value)) [[unlikely]]
    failToStoreSingle(value);
  return float(value);
}

}  // namespace console
