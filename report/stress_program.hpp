#pragma once

#include <iosfwd>

namespace report {

// `talloway-report stress ...`: 0 done, 1 a file or run-time failure, 64 a bad command line.
int runStressCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace report
