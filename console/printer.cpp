/*
 * Passes characters to the sink unbuffered, counting columns to know when to wrap.
 */
#include "console/printer.hpp"

namespace console {

void Printer::putChar(char c) {
  sink_.write(std::string_view(&c, 1));
  if (++column_ > kWidth) newLine();
}

void Printer::newLine() {
  sink_.write("\r\n");
  column_ = 1;
}

}  // namespace console
