#pragma once

#include <string>

#include "console/console.hpp"

namespace console {

// The report of a run-time failure: the message with its location, "Hit any key to return to
// system" and one key. A key source that has run out, or the break key, ends the wait as well.
void reportFailure(Console& console, const std::string& message);

}  // namespace console
