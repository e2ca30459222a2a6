#include "console/single_precision.hpp"

#include <cmath>
#include <limits>

#include "console/run_time_failure.hpp"

namespace console {

bool beyondSingle(double value) {
  return !(std::fabs(value) <= double(std::numeric_limits<float>::max()));
}

float storedSingle(double value) {
  if (std::isnan(value)) throw RunTimeFailure(failure::kIllegalFunctionCall);
  if (beyondSingle(value)) throw RunTimeFailure(failure::kOverflow);
  return float(value);
}

}  // namespace console
