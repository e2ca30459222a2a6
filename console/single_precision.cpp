#include "console/single_precision.hpp"

#include <cmath>

#include "console/run_time_failure.hpp"

namespace console {

void failToStoreSingle(double value) {
  if (std::isnan(value)) throw RunTimeFailure(failure::kIllegalFunctionCall);
  throw RunTimeFailure(failure::kOverflow);
}

}  // namespace console
