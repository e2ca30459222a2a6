#include "console/printing/printer_sinks.hpp"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace console
