#pragma once

#include <iosfwd>

namespace report {

// The whole command: 0 done, 1 a file or run-time failure (message and path on `err`), 64 a bad
// command line (reason and usage on `err`).
int runReport(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace report
