#pragma once

#include <functional>
#include <string>

#include "console/run_time_failure.hpp"

namespace test_support {

// The message of the RunTimeFailure the action throws, or "" when it throws none.
inline std::string failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::RunTimeFailure& failure) {
    return failure.what();
  }
  return "";
}

}  // namespace test_support
