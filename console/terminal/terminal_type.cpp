#include "console/terminal/terminal_type.hpp"

#include <unistd.h>

#include <cstdlib>

// term.h names every capability as a macro: it stays in this file.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace console {

std::string terminalTypeProblem() {
  const char* type = std::getenv("TERM");
  const std::string named =
      std::string("cannot use the terminal type \"") + (type ? type : "") + "\"";
  int status = 0;
  if (::setupterm(nullptr, STDOUT_FILENO, &status) != OK) return named;
  const char* cursorAddress = ::tigetstr("cup");
  const bool addressable =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<const char*>(-1);
  ::del_curterm(cur_term);
  return addressable ? "" : named + ": it cannot place the cursor";
}

}  // namespace console
