/*
 * Drives a SettingPrinterSink from its destination setting alone and checks what arrives: a plain
 * path names a file, a leading bar a shell command. failureOfPrinting runs one sink from
 * construction to close and gives the device message, or an empty text when all went through. The
 * last test covers PrintableText, which filters text fed to it in pieces and keeps within a size
 * limit.
 */
#include "console/printing/printer_sinks.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/printing/printable_text.hpp"
#include "tests/support/failure_of.hpp"
#include "tests/support/scratch_folder.hpp"

namespace console {
namespace {

using test_support::ScratchFolder;

std::string failureOfPrinting(const std::string& destination, const std::string& bytes) {
  return test_support::failureOf([&] {
    SettingPrinterSink sink(destination);
    sink.write(bytes);
    sink.close();
  });
}

TEST(PrinterSinks, FileIsCreatedAndAppended) {
  ScratchFolder folder;
  // Each call has a sink of its own, so the second one finds the file there and appends to it. TWO
  // has no line end and none is added.
  EXPECT_EQ(failureOfPrinting(folder / "PRINTER.TXT", "ONE\r\n"), "");
  EXPECT_EQ(failureOfPrinting(folder / "PRINTER.TXT", "TWO"), "");
  EXPECT_EQ(folder.read("PRINTER.TXT"), "ONE\r\nTWO");
}

TEST(PrinterSinks, CommandGetsTheBytes) {
  ScratchFolder folder;
  EXPECT_EQ(failureOfPrinting("|cat > " + (folder / "copy"), "ONE\r\n\f\r\n"), "");
  EXPECT_EQ(folder.read("copy"), "ONE\r\n\f\r\n");
}

TEST(PrinterSinks, NothingPrintedOpensNothing) {
  ScratchFolder folder;
  { SettingPrinterSink sink(folder / "PRINTER.TXT"); }
  // Opening waits for a write: a sink made and destroyed without one leaves no file behind.
  EXPECT_TRUE(folder.names().empty());
}

TEST(PrinterSinks, FailuresGiveTheDeviceMessages) {
  ScratchFolder folder;
  EXPECT_EQ(failureOfPrinting(folder / "gone/PRINTER.TXT", "x\r\n"), "Device unavailable");
  // A command that stops reading: the writes fail once the pipe is full.
  const std::string lines(1 << 20, '\n');
  EXPECT_EQ(failureOfPrinting("|exit 0", lines), "Device fault");
}

// A print command's words as the terminal may show them.
TEST(PrintableText, KeepsTextAndLeavesOutControlCodes) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    // In the case of the C1 codes, C2 9B is dropped as one character but the 1m after it is kept
    // as text, unlike the parameters of an ESC [ sequence.
    std::string text;
  } const cases[] = {
      {"lines and tabs", {"out of\tpaper\n"}, "out of\tpaper\n"},
      {"control codes", {std::string("a\0b\x1b[2Jc\r\x07\x7f", 12)}, "abc"},
      // Escape sequences go whole, not only their ESC.
      {"colour and title", {"A\x1b[31mred\x1b[0m B\x1b]0;title\x07"}, "Ared B"},
      {"control sequence with parameters and intermediates", {"a\x1b[?25l\x1b[1;2 qb"}, "ab"},
      {"string ended by ESC \\", {"a\x1b]8;;http://x/\x1b\\link\x1bPq#0\x1b\\b"}, "alinkb"},
      {"string ended by the next sequence", {"a\x1b]0;t\x1b[1mb"}, "ab"},
      {"two-byte and charset escapes",
       {"a\x1b"
        "7b\x1b(Bc\x1b=d"},
       "abcd"},
      {"a cut-off control sequence keeps the line end and UTF-8",
       {"a\x1b[1\n\x1b[\xC3\xBC"},
       "a\n\xC3\xBC"},
      {"an escape cut between pieces",
       {"a\x1b", "[3", "1mb\x1b]0;", "ti", "tle\x1b", "\\c"},
       "abc"},
      {"UTF-8", {"Papierstau: f\xC3\xBCr \xE2\x82\xAC"}, "Papierstau: f\xC3\xBCr \xE2\x82\xAC"},
      {"a character cut between pieces",
       {"f\xC3", "\xBCr", "\xE2\x82", "\xAC"},
       "f\xC3\xBCr\xE2\x82\xAC"},
      {"C1 codes and bytes of no character",
       {"a\xC2\x9B"
        "1m\x80\xFF\xC3(\xED\xA0\x80z"},
       "a1m(z"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // One object takes all the pieces, since an escape sequence or a character begun in one append
    // may end in the next.
    PrintableText text(100);
    for (const std::string& piece : test.pieces) text.append(piece);
    EXPECT_EQ(text.text(), test.text);
  }
  // abc takes three of the four bytes and the next character needs two, so it is left out whole
  // and not cut.
  PrintableText limited(4);
  limited.append("abc\xC3\xBC");
  EXPECT_EQ(limited.text(), "abc");
}

}  // namespace
}  // namespace console
