#pragma once

#include <functional>

#include "console/console.hpp"

namespace console {

// Runs a program on the terminal, or headless when standard input is not a terminal, and
// returns its exit status: 0 at a normal end, 1 after a run-time failure report, 2 when a
// headless run ran out of keys.
int runProgram(const std::function<void(Console&)>& program);

}  // namespace console
