// Printer destinations that cannot be opened or that fail part way through a report: the
// program ends with the device message and status 1, and what was printed before stays printed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using fault::FaultRun;
using fault::runIn;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;

// File 1 read, no change of the factors, the report on the screen (three pauses), "y" to the
// printer copy, then X at the menu and the space bar at the closing notice.
const std::string kPrintReportAndLeave = " 21\r1993\rSMITH\rn\r   y\rx ";

void expectReport(const FaultRun& run, const std::string& line) {
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find(line), std::string::npos) << line << "\n" << run.dump;
  EXPECT_NE(run.dump.find("Hit any key to return to system"), std::string::npos) << run.dump;
}

TEST(FaultPrinter, DestinationThatCannotTakeTheReport) {
  struct Case {
    const char* name;
    std::string destination;  // "@" stands for the data folder; "@/lp" is a named pipe there
    std::string line;
  } const cases[] = {
      {"named pipe nobody reads", "@/lp", "Device unavailable in printFinancialPosition"},
      {"folder missing", "@/missing/PRINTER.TXT", "Device unavailable in printFinancialPosition"},
      {"a folder", "@", "Device unavailable in printFinancialPosition"},
      {"device full", "/dev/full", "Device fault in printFinancialPosition"},
      // The shell starts, so the bytes go into the pipe; only its status shows that no
      // printer took them, when the program ends.
      {"no such command", "|/nonexistent/lpr 2>/dev/null", "Device unavailable in leaveProgram"},
      {"failing command", "|cat >/dev/null; exit 3", "Device fault in leaveProgram"},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    folder.write("ONE", fault::netWorthFile("1234.5"));
    std::string destination = test.destination;
    if (destination.starts_with("@")) destination.replace(0, 1, folder.path().string());
    if (test.destination == "@/lp") {
      ASSERT_EQ(::mkfifo(destination.c_str(), 0600), 0);
    }
    const FaultRun run =
        runIn(kOrbek, folder.path(), kPrintReportAndLeave, fault::printerAt(destination));
    SCOPED_TRACE(test.name);
    expectReport(run, test.line);
  }
}

TEST(FaultPrinter, FailureMidReportKeepsTheLinesPrintedBefore) {
  ScratchFolder whole;
  whole.write("ONE", fault::netWorthFile("1234.5"));
  const FaultRun good = runIn(kOrbek, whole.path(), kPrintReportAndLeave);
  ASSERT_EQ(good.status, 0) << good.dump;
  const std::string report = whole.read("PRINTER.TXT");
  constexpr std::size_t kRoom = 1000;
  ASSERT_GT(report.size(), kRoom);

  ScratchFolder cut;
  cut.write("ONE", fault::netWorthFile("1234.5"));
  const FaultRun run = runIn(kOrbek, cut.path(), kPrintReportAndLeave, fault::fileSizeLimit(kRoom));
  expectReport(run, "Device fault in printFinancialPosition");
  EXPECT_EQ(cut.read("PRINTER.TXT"), report.substr(0, kRoom));
}

}  // namespace
