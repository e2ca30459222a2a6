/*
 * Checks the exact bytes a Printer sends for its calls. Each case gets a fresh Printer on a
 * MemorySink, so it starts at column 1, and the whole stream is compared, line ends included. The
 * expected bytes follow the column count: the 80th character brings a CR LF at once, and a line
 * end after it adds an empty line.
 */
#include "console/printer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/fake_console.hpp"

namespace console {
namespace {

TEST(Printer, ByteStreamOfLineEndsWrapAndFitCheck) {
  const std::string full(80, 'a');
  struct Case {
    const char* name;
    std::function<void(Printer&)> print;
    std::string bytes;
  };
  const Case cases[] = {
      {"line ends are CR LF",
       [](Printer& p) {
         p.printLine("ONE");
         p.printText("TWO");
         p.endLine();
       },
       "ONE\r\nTWO\r\n"},
      {"80 characters and a line end leave an empty line", [&](Printer& p) { p.printLine(full); },
       full + "\r\n\r\n"},
      {"the wrap comes right after the 80th character",
       [&](Printer& p) { p.printText(full + "bc"); }, full + "\r\nbc"},
      {"a 7-character number at column 75 starts a new line",
       [](Printer& p) {
         // After 74 blanks six columns are left; " 12345 " needs seven, so it moves to the next
         // line as a whole.
         p.spaces(74);
         p.printNumberLine(12345.0f);
       },
       std::string(74, ' ') + "\r\n 12345 \r\n"},
      {"a 6-character number at column 75 fits exactly",
       [](Printer& p) {
         p.spaces(74);
         p.printNumberLine(1234.0f);
       },
       std::string(74, ' ') + " 1234 \r\n\r\n"},
      {"spaces wrap like characters",
       [](Printer& p) {
         p.spaces(78);
         p.spaces(4);
         p.printText("x");
       },
       std::string(80, ' ') + "\r\n  x"},
      {"a form feed line", [](Printer& p) { p.printLine("\f"); }, "\f\r\n"},
      {"lines of their own, then line ends",
       [](Printer& p) {
         p.printText("x");
         // The first of the lines continues the current one, which gives "xa".
         p.printLines({"a", "", "b"});
         p.endLines(2);
         p.endLines(0);
       },
       "xa\r\n\r\nb\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    test_support::MemorySink sink;
    Printer printer(sink);
    c.print(printer);
    EXPECT_EQ(sink.bytes, c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace console
