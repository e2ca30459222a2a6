// Placeholder until the curses backend lands: fails loudly so nobody mistakes it for done.
#include "console/terminal/ncurses_terminal.hpp"

#include <stdexcept>

namespace console {

struct NcursesTerminal::State {};

NcursesTerminal::NcursesTerminal(const Screen&) {
  throw std::logic_error("no terminal backend");
}
NcursesTerminal::~NcursesTerminal() = default;
std::string NcursesTerminal::pollKey() {
  return "";
}
std::string NcursesTerminal::waitKey() {
  return "";
}
void NcursesTerminal::beep() {}
void NcursesTerminal::pauseAndDiscard() {}

}  // namespace console
