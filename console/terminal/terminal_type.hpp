#pragma once

#include <string>

namespace console {

// Why the terminal type of TERM cannot show the screen, or "" when it can: the type is unknown,
// or it cannot place the cursor (TERM=dumb, say) and so shows lines only. Asked before curses
// starts, which keeps some of its set-up for good when it fails to start.
std::string terminalTypeProblem();

}  // namespace console
