// Printer destinations that cannot be opened or that fail part way through a report: the
// program ends with the device message and status 1, and what was printed before stays printed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::FaultRun;
using test_support::runIn;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;
const std::string kZovoda = ZOVODA_PATH;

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
      {"PDF folder inside a file", "@/ONE/prints/", "Device unavailable in printFinancialPosition"},
      {"device full", "/dev/full", "Device fault in printFinancialPosition"},
      // Each is found at the report's form feed, where the command's input is closed.
      {"no such command", "|/nonexistent/lpr", "Device unavailable in printFinancialPosition"},
      {"failing command", "|cat >/dev/null; exit 3", "Device fault in printFinancialPosition"},
      {"|false", "|false", "Device fault in printFinancialPosition"},
      {"command that ends without reading", "|true", "Device fault in printFinancialPosition"},
      {"command that stops reading", "|head -c 10 >/dev/null",
       "Device fault in printFinancialPosition"},
      {"command that never reads", "|sleep 100", "Device timeout in printFinancialPosition"},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    folder.write("ONE", test_support::netWorthFile("1234.5"));
    std::string destination = test.destination;
    if (destination.starts_with("@")) destination.replace(0, 1, folder.path().string());
    if (test.destination == "@/lp") {
      ASSERT_EQ(::mkfifo(destination.c_str(), 0600), 0);
    }
    test_support::RunSetting setting = test_support::printerAt(destination);
    setting.environment["TALLOWAY_PRINTER_TIMEOUT"] = "1";
    const FaultRun run = runIn(kOrbek, folder.path(), kPrintReportAndLeave, setting);
    SCOPED_TRACE(test.name);
    expectReport(run, test.line);
  }
}

// Each report of both programs meets a printer that takes its first bytes and then fails.
TEST(FaultPrinter, FailureMidReportKeepsTheLinesPrintedBefore) {
  struct Case {
    const char* name;
    std::string program;
    std::string keys;  // up to and including the answer that starts the printed copy
    std::string location;
  } const cases[] = {
      {"financial position", kOrbek, " 21\r1993\rSMITH\rn\r   y\r", "printFinancialPosition"},
      {"goal summary", kOrbek,
       " 31993\r2003\r10000\r40000\r\r" + std::string("1000\r5\rn\rn\r\r") + "n\r\r y\r",
       "planForGoal"},
      {"financial independence", kOrbek,
       " 445\r65\r2000\r5\r20000\r2000\r8\r\r\r  y\r\"Dec 22, 1993\"\r",
       "planFinancialIndependence"},
      {"zovodament data", kZovoda, " cy\rSMITH\r12/22/93\ry\r", "showZovodamentData"},
      {"payout table", kZovoda, " cy\rSMITH\r12/22/93\rn\r25\rb  y\r", "runPayoutStudy"},
  };
  constexpr std::size_t kRoom = 500;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto folderWithFiles = [] {
      auto folder = std::make_unique<ScratchFolder>();
      folder->write("ONE", test_support::netWorthFile("1234.5"));
      folder->write("RP", test_support::zovodamentFile());
      return folder;
    };
    const auto whole = folderWithFiles();
    runIn(test.program, whole->path(), test.keys);
    const std::string report = whole->read("PRINTER.TXT");
    ASSERT_GT(report.size(), kRoom);
    ASSERT_TRUE(report.ends_with("\f\r\n"));

    const auto cut = folderWithFiles();
    const FaultRun run =
        runIn(test.program, cut->path(), test.keys, test_support::fileSizeLimit(kRoom));
    expectReport(run, "Device fault in " + test.location);
    EXPECT_EQ(cut->read("PRINTER.TXT"), report.substr(0, kRoom));
  }
}

}  // namespace
