#pragma once

// Stored figures are single precision; every formula is evaluated in double precision and rounded
// where its value is stored.
namespace console {

// True when a value formed at double precision lies outside the single-precision range.
bool beyondSingle(double value);

// A value formed at double precision and stored in single precision. One beyond the range ends
// the run with "Overflow", an undefined one (no real value) with "Illegal function call": never
// "inf" or NaN in a stored figure.
float storedSingle(double value);

}  // namespace console
