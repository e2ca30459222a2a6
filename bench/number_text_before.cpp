// numberToText as it was before the rewrite: snprintf and strings. It takes the place of
// console/number_to_text.cpp in the copy of the libraries that the benchmarks measure today's
// code against; nothing else links it.
#include <cmath>
#include <string>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "tests/support/number_text_reference.hpp"

namespace console {

std::string numberToText(float value) {
  if (!std::isfinite(value)) throw RunTimeFailure(failure::kOverflow);
  return test_support::referenceNumberToText(value);
}

std::string formatNumber(float value) {
  return numberToText(value) + " ";
}

// The buffer that printNumber takes, filled from the strings above.
NumberText::NumberText(float value) {
  const std::string text = formatNumber(value);
  text.copy(chars_.data(), text.size());
  size_ = std::uint8_t(text.size() - 1);
}

}  // namespace console
