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
    std::string text;
  } const cases[] = {
      {"lines and tabs", {"out of\tpaper\n"}, "out of\tpaper\n"},
      {"control codes", {std::string("a\0b\x1b[2Jc\r\x07\x7f", 12)}, "ab[2Jc"},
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
    PrintableText text(100);
    for (const std::string& piece : test.pieces) text.append(piece);
    EXPECT_EQ(text.text(), test.text);
  }
  PrintableText limited(4);
  limited.append("abc\xC3\xBC");
  EXPECT_EQ(limited.text(), "abc");
}

}  // namespace
}  // namespace console
