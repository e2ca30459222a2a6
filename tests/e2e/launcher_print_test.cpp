// The launcher's printing: the programs print to prints/ in the data folder unless the user
// names a destination, the PDFs of a run are listed ("Printed: ..."), a failing print command's
// output is shown after the program, and `./talloway pdf` turns a printer stream file into
// PDFs, refusing a missing or an empty file, what is not a regular file, and one too large, and
// failing when its list of the PDFs cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/support/pdf_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::FaultRun;
using test_support::RunSetting;
using test_support::ScratchFolder;

const std::string kLauncher = std::string(TALLOWAY_SOURCE) + "/talloway";
// The data page and a payout table of 25 years, both printed.
const std::string kTwoReports = " cy\rSMITH\r12/22/93\ry\r25\rb  y\r";

struct LauncherRun {
  FaultRun run;
  std::string errors;
};

LauncherRun launch(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                   const std::string& keys,
                   const std::map<std::string, std::string>& environment = {}) {
  RunSetting setting;
  setting.environment = {{"TALLOWAY_DATA", folder / "data"}, {"TALLOWAY_BUILD", TALLOWAY_BUILD}};
  for (const auto& [name, value] : environment) setting.environment[name] = value;
  setting.arguments = arguments;
  setting.errorsTo = folder / "errors";
  LauncherRun result{test_support::runIn(kLauncher, folder.path(), keys, setting), ""};
  result.errors = folder.read("errors");
  return result;
}

// The "Printed: " lines of the launcher's output, in order.
std::vector<std::string> printedLines(const std::string& output) {
  std::vector<std::string> lines;
  const std::regex line("Printed: ([^\n]*)\n");
  for (auto match = std::sregex_iterator(output.begin(), output.end(), line);
       match != std::sregex_iterator(); ++match) {
    lines.push_back((*match)[1]);
  }
  return lines;
}

TEST(LauncherPrinting, ReportsGoToPrintsInTheDataFolderAndAreListed) {
  ScratchFolder folder;
  const LauncherRun first = launch(folder, {"zovoda"}, kTwoReports);
  const std::string prints = folder / "data/prints";
  const std::set<std::string> names = folder.names("data/prints");
  ASSERT_EQ(names.size(), 2u) << first.errors;
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(prints + "/" + name);
  EXPECT_EQ(printedLines(first.run.dump), paths);
  EXPECT_TRUE(std::regex_match(*names.begin(), std::regex("payout-table-[0-9]{8}-[0-9]{6}\\.pdf")));
  EXPECT_TRUE(
      std::regex_match(*names.rbegin(), std::regex("zovodament-data-[0-9]{8}-[0-9]{6}\\.pdf")));

  // A second run lists only its own report.
  const LauncherRun second = launch(folder, {"zovoda"}, " cy\rSMITH\r12/22/93\ry\r");
  const std::vector<std::string> listed = printedLines(second.run.dump);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(names.count(fs::path(listed.front()).filename().string()), 0u);
  EXPECT_EQ(folder.names("data/prints").size(), 3u);
}

// A data folder named relative to the user's folder holds the prints, not a folder inside it.
TEST(LauncherPrinting, ARelativeDataFolderHoldsThePrints) {
  ScratchFolder folder;
  const LauncherRun run =
      launch(folder, {"zovoda"}, " cy\rSMITH\r12/22/93\ry\r", {{"TALLOWAY_DATA", "data"}});
  EXPECT_EQ(run.errors, "New data folder data, seeded with the sample household\n");
  const std::set<std::string> names = folder.names("data/prints");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(printedLines(run.run.dump),
            std::vector<std::string>{folder / ("data/prints/" + *names.begin())});
  EXPECT_FALSE(fs::exists(folder / "data/data"));
}

TEST(LauncherPrinting, DestinationOfTheUsersOwnIsKept) {
  ScratchFolder folder;
  const LauncherRun run =
      launch(folder, {"zovoda"}, kTwoReports, {{"TALLOWAY_PRINTER", "PRINTER.TXT"}});
  EXPECT_TRUE(printedLines(run.run.dump).empty());
  EXPECT_FALSE(folder.exists("data/prints"));
  EXPECT_EQ(folder.read("data/PRINTER.TXT").find("ZOVODAMENT DATA: SMITH"), 4u);
}

TEST(LauncherPrinting, FailingPrintCommandIsShownAfterTheProgram) {
  ScratchFolder folder;
  const LauncherRun run =
      launch(folder, {"zovoda"}, kTwoReports,
             {{"TALLOWAY_PRINTER", "|cat >/dev/null; echo paper jam >&2; exit 2"}});
  EXPECT_EQ(run.run.status, 1);
  EXPECT_NE(run.run.dump.find("Device fault in showZovodamentData"), std::string::npos)
      << run.run.dump;
  EXPECT_EQ(run.run.dump.find("paper jam"), std::string::npos);
  EXPECT_NE(run.errors.find("paper jam\n"), std::string::npos) << run.errors;
}

TEST(LauncherPrinting, PdfCommandMakesOnePdfPerReport) {
  ScratchFolder folder;
  const std::string stream = "FIRST REPORT\r\n\f\r\nSECOND\r\n  REPORT\r\n\f\r\n";
  folder.write("PRINTER.TXT", stream);
  const LauncherRun run = launch(folder, {"pdf", folder / "PRINTER.TXT", folder / "out"}, "");
  EXPECT_EQ(run.run.status, 0) << run.errors;
  const std::vector<std::string> listed = printedLines(run.run.dump);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(std::regex_match(fs::path(listed[0]).filename().string(),
                               std::regex("report-1-[0-9]{8}-[0-9]{6}\\.pdf")));
  EXPECT_TRUE(std::regex_match(fs::path(listed[1]).filename().string(),
                               std::regex("report-2-[0-9]{8}-[0-9]{6}\\.pdf")));
  EXPECT_EQ(test_support::pdfPages(listed[0]), (test_support::Pages{{"FIRST REPORT"}}));
  EXPECT_EQ(test_support::pdfPages(listed[1]), (test_support::Pages{{"SECOND", "  REPORT"}}));
  EXPECT_EQ(folder.names("out").size(), 2u);
  EXPECT_FALSE(folder.exists("data"));
}

// Without a folder the PDFs go to prints/ of the data folder, which is made and seeded as the
// programs' is, and named the first time only.
TEST(LauncherPrinting, PdfCommandMakesANewDataFolderAndNamesIt) {
  ScratchFolder folder;
  folder.write("PRINTER.TXT", "ONLY REPORT\r\n\f\r\n");
  const LauncherRun first = launch(folder, {"pdf", folder / "PRINTER.TXT"}, "");
  EXPECT_EQ(first.run.status, 0) << first.errors;
  EXPECT_NE(first.errors.find("New data folder " + (folder / "data") +
                              ", seeded with the sample household\n"),
            std::string::npos)
      << first.errors;
  EXPECT_EQ(folder.read("data/RP"),
            test_support::readFile(fs::path(TALLOWAY_SOURCE) / "samples/RP"));
  const std::set<std::string> names = folder.names("data/prints");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(printedLines(first.run.dump),
            std::vector<std::string>{folder / ("data/prints/" + *names.begin())});

  const LauncherRun second = launch(folder, {"pdf", folder / "PRINTER.TXT"}, "");
  EXPECT_EQ(second.run.status, 0) << second.errors;
  EXPECT_EQ(second.errors.find("New data folder"), std::string::npos) << second.errors;
  EXPECT_EQ(folder.names("data/prints").size(), 2u);
}

struct ShellRun {
  int status;
  std::string out;
  std::string errors;
};

// A shell command line in the folder, its standard error in `errors`; a command that sends its
// standard output to `out` has it read back.
ShellRun shellIn(const ScratchFolder& folder, const std::string& command) {
  const std::string line = "cd '" + folder.path().string() + "' && TALLOWAY_BUILD='" +
                           TALLOWAY_BUILD + "' TALLOWAY_DATA=data " + command +
                           " 2>errors </dev/null";
  const int raw = std::system(line.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, folder.read("out"), folder.read("errors")};
}

const std::string kPdfTool = std::string(TALLOWAY_BUILD) + "/console/talloway-pdf";

// --help is the usage on standard output with status 0, a wrong call the usage on standard
// error with status 64: the launcher's and the tool's own, each with its own way to call it.
TEST(LauncherPrinting, PdfHelpIsTheUsageAndAWrongCallStatus64) {
  ScratchFolder folder;
  struct Case {
    std::string command;
    int status;
    std::string usageOut;
    std::string usageErrors;
  } const cases[] = {
      {"'" + kLauncher + "' pdf --help", 0, "usage: ./talloway pdf FILE [FOLDER]\n", ""},
      {"'" + kLauncher + "' pdf -h", 0, "usage: ./talloway pdf FILE [FOLDER]\n", ""},
      {"'" + kLauncher + "' pdf A B C", 64, "", "usage: ./talloway pdf FILE [FOLDER]\n"},
      {"'" + kPdfTool + "' --help", 0, "usage: talloway-pdf FILE FOLDER\n", ""},
      {"'" + kPdfTool + "'", 64, "", "usage: talloway-pdf FILE FOLDER\n"},
      {"'" + kPdfTool + "' PRINTER.TXT", 64, "", "usage: talloway-pdf FILE FOLDER\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.command);
    const ShellRun run = shellIn(folder, test.command + " >out");
    EXPECT_EQ(run.status, test.status);
    EXPECT_EQ(run.out.rfind(test.usageOut, 0), 0u) << run.out;
    EXPECT_EQ(run.errors.rfind(test.usageErrors, 0), 0u) << run.errors;
    EXPECT_EQ((test.usageOut.empty() ? run.out : run.errors), "");
  }
  EXPECT_FALSE(folder.exists("data"));
}

// The list of the PDFs made is the run's output: when it is lost the run fails, with the PDFs
// made all the same.
TEST(LauncherPrinting, PdfToolWhoseListIsLostFails) {
  struct Case {
    const char* redirection;
    std::string message;
  } const cases[] = {
      {">/dev/full", "Disk full"},
      {">&-", "Device I/O error"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.redirection);
    ScratchFolder folder;
    folder.write("PRINTER.TXT", "ONLY REPORT\r\n\f\r\n");
    const ShellRun run = shellIn(folder, "'" + kPdfTool + "' PRINTER.TXT pdfs " + test.redirection);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "talloway pdf: " + test.message + ": standard output\n");
    EXPECT_EQ(folder.names("pdfs").size(), 1u);
  }
}

TEST(LauncherPrinting, PdfCommandRefusesBadInput) {
  ScratchFolder folder;
  folder.write("EMPTY.TXT", "");
  ASSERT_EQ(::mkfifo((folder / "FIFO").c_str(), 0600), 0);
  fs::create_directory(folder / "FOLDER");
  // Sparse: larger than the limit without taking the disk.
  folder.write("HUGE.TXT", "");
  fs::resize_file(folder / "HUGE.TXT", (64u << 20) + 1);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
    int status;
  } const cases[] = {
      {"missing file",
       {"pdf", folder / "NONE.TXT", folder / "out"},
       "talloway pdf: cannot read " + (folder / "NONE.TXT") + ": No such file or directory\n",
       1},
      {"empty file",
       {"pdf", folder / "EMPTY.TXT", folder / "out"},
       "talloway pdf: " + (folder / "EMPTY.TXT") + " is empty: there is no report in it\n",
       1},
      {"no file named", {"pdf"}, "usage: ./talloway pdf FILE [FOLDER]\n", 64},
      // Each of these used to hang, abort or take all memory.
      {"named pipe",
       {"pdf", folder / "FIFO", folder / "out"},
       "talloway pdf: " + (folder / "FIFO") + " is not a regular file\n",
       1},
      {"device",
       {"pdf", "/dev/zero", folder / "out"},
       "talloway pdf: /dev/zero is not a regular file\n",
       1},
      {"folder",
       {"pdf", folder / "FOLDER", folder / "out"},
       "talloway pdf: " + (folder / "FOLDER") + " is a folder, not a file\n",
       1},
      {"too large",
       {"pdf", folder / "HUGE.TXT", folder / "out"},
       "talloway pdf: " + (folder / "HUGE.TXT") +
           " is larger than 64 MB, the most a printer stream file may hold\n",
       1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const LauncherRun run = launch(folder, test.arguments, "");
    EXPECT_EQ(run.run.status, test.status);
    EXPECT_NE(run.errors.find(test.message), std::string::npos) << run.errors;
    EXPECT_FALSE(folder.exists("out"));
  }
}

}  // namespace
