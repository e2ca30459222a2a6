#pragma once

namespace web {

// The whole command: 0 ended by Ctrl+C or SIGTERM, 1 the server could not start, 64 a bad
// command line.
int runWeb(int argc, const char* const* argv);

}  // namespace web
