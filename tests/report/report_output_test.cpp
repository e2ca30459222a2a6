#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/report/report_run.hpp"
#include "tests/support/households.hpp"
#include "tests/support/net_worth_file.hpp"

namespace {

namespace fs = std::filesystem;

using test_support::ReportRun;
using test_support::runReport;
using test_support::ScratchFolder;

std::string recordFile() {
  return test_support::zovodamentFileText(test_support::kMarriedOf1993);
}

unsigned modeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(ReportOutput, WhatIsNotARegularFileIsRefusedWithItsPathAndLeftAsItWas) {
  for (const char* option : {"--output", "--chart"}) {
    SCOPED_TRACE(option);
    ScratchFolder folder;
    folder.write("RP", recordFile());
    ASSERT_EQ(::mkfifo((folder / "pipe.svg").c_str(), 0600), 0);
    const ReportRun run = runReport(folder, {"compare", "--span", "5", option, "pipe.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(": pipe.svg\n"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe.svg"));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"RP", "pipe.svg"}));
  }
}

TEST(ReportOutput, ALinkIsFollowedAndTheFileKeepsItsMode) {
  ScratchFolder folder;
  folder.write("RP", recordFile());
  fs::create_directory(folder.path() / "kept");
  for (const char* name : {"table.csv", "chart.svg"}) {
    folder.write(std::string("kept/") + name, "old");
    fs::permissions(folder.path() / "kept" / name, fs::perms(0600));
    fs::create_symlink(std::string("kept/") + name, folder.path() / name);
  }
  const ReportRun run = runReport(folder, {"compare", "--span", "5", "--format", "csv", "--output",
                                           "table.csv", "--chart", "chart.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"table.csv", "chart.svg"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_symlink(folder.path() / name));
    EXPECT_EQ(modeOf(folder.path() / "kept" / name), 0600u);
    EXPECT_NE(folder.read(std::string("kept/") + name), "old");
  }
  EXPECT_EQ(folder.read("kept/table.csv"),
            runReport(folder, {"compare", "--span", "5", "--format", "csv"}).out);
  EXPECT_EQ(folder.names("kept"), (std::set<std::string>{"table.csv", "chart.svg"}));
}

TEST(ReportOutput, AnOutputThatIsAnInputOfTheRunIsAUsageError) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const std::vector<Case> cases{
      {{"compare", "--span", "5", "--output", "RP"}, "--output RP is the input file"},
      {{"payout", "--span", "5", "--strategy", "basic", "--rp", "RP", "--output", "./RP"},
       "--output ./RP is the input file RP"},
      {{"compare", "--span", "5", "--chart", "record.svg"}, "--chart record.svg is the input"},
      {{"networth", "--output", "ONE"}, "--output ONE is the input file"},
      {{"networth", "--file", "TWO", "--output", "sub/../TWO"}, "--output sub/../TWO is the input"},
      {{"compare", "--span", "5", "--output", "same.svg", "--chart", "same.svg"},
       "--output and --chart name the same file: same.svg"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.reason);
    ScratchFolder folder;
    folder.write("RP", recordFile());
    fs::create_symlink("RP", folder.path() / "record.svg");
    fs::create_directory(folder.path() / "sub");
    const ReportRun run = runReport(folder, test.arguments);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.err.rfind("talloway-report: " + test.reason, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("usage: "), std::string::npos);
    EXPECT_EQ(folder.read("RP"), recordFile());
    EXPECT_EQ(folder.names(), (std::set<std::string>{"RP", "record.svg", "sub"}));
  }
}

TEST(ReportOutput, AFileSizeLimitIsADiskFullWithThePathAndLeavesNoTemporary) {
  ScratchFolder folder;
  folder.write("RP", recordFile());
  folder.write("out.csv", "old");
  const ReportRun run = runReport(
      folder,
      {"payout", "--span", "40", "--strategy", "basic", "--format", "csv", "--output", "out.csv"},
      "", "ulimit -f 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "talloway-report: Disk full: out.csv\n");
  EXPECT_EQ(folder.read("out.csv"), "old");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"RP", "out.csv"}));
}

TEST(ReportOutput, AnOutputThatCannotBeWhereItIsNamedSaysWhyBeforeTheRun) {
  struct Case {
    std::string name;
    std::string message;
  };
  const std::vector<Case> cases{
      {"folder.svg", "Is a folder: folder.svg"},
      {"loop.svg", "Link loop: loop.svg"},
      {"nowhere/out.svg", "Path not found: nowhere/out.svg"},
      {"RP/out.svg", "Path not found: RP/out.svg"},
  };
  for (const char* option : {"--output", "--chart"}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(std::string(option) + " " + test.name);
      ScratchFolder folder;
      folder.write("RP", recordFile());
      fs::create_directory(folder.path() / "folder.svg");
      fs::create_symlink("loop.svg", folder.path() / "loop.svg");
      const ReportRun run = runReport(folder, {"compare", "--span", "5", option, test.name});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "talloway-report: " + test.message + "\n");
      EXPECT_EQ(folder.names(), (std::set<std::string>{"RP", "folder.svg", "loop.svg"}));
    }
  }
  ScratchFolder folder;
  folder.write("RP", recordFile());
  for (const char* option : {"--output", "--chart"}) {
    const ReportRun run = runReport(folder, {"compare", "--span", "5", option, ""});
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.err.rfind(std::string("talloway-report: ") + option + ": an empty file name\n"),
              0u)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The status and standard error of the report with standard output sent as `redirection` says.
ReportRun runWithStandardOutput(const ScratchFolder& folder, const std::string& arguments,
                                const std::string& redirection) {
  const std::string command = "cd " + test_support::quoted(folder.path().string()) + " && " +
                              test_support::quoted(test_support::kReport) + " " + arguments + " " +
                              redirection + " 2>.err";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", folder.read(".err")};
}

TEST(ReportOutput, AStandardOutputThatLosesTheTableIsAFailure) {
  struct Case {
    std::string arguments;
    std::string redirection;
    std::string message;
  };
  const std::string table = "payout --span 300 --strategy basic --rp RP --format csv";
  const std::vector<Case> cases{
      {table, ">/dev/full", "Disk full"},
      {"--help", ">/dev/full", "Disk full"},
      {"networth --help", ">/dev/full", "Disk full"},
      {table, ">&-", "Device I/O error"},
      {table,
       ">.out; ulimit -f 4; " + test_support::quoted(test_support::kReport) + " " + table +
           " >.out",
       "Disk full"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments + " " + test.redirection);
    ScratchFolder folder;
    folder.write("RP", recordFile());
    const ReportRun run = runWithStandardOutput(folder, test.arguments, test.redirection);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "talloway-report: " + test.message + ": standard output\n");
  }
}

TEST(ReportOutput, ANetWorthProjectionPastSinglePrecisionIsAnOverflowAndWritesNothing) {
  for (const char* format : {"text", "csv", "json"}) {
    SCOPED_TRACE(format);
    ScratchFolder folder;
    folder.write("ONE", test_support::netWorthFileText({{1, "2E+38"}, {41, "2"}}, true));
    const ReportRun run = runReport(
        folder, {"networth", "--format", format, "--output", "out", "--chart", "chart.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "talloway-report: Overflow\n");
    EXPECT_EQ(folder.names(), std::set<std::string>{"ONE"});
  }
}

TEST(ReportOutput, AFileNameThatIsNotUtf8IsWrittenWithItsBadBytesReplaced) {
  const std::string name = "net\xff\xfe worth";
  const std::string shown = "net\uFFFD\uFFFD worth";
  const struct {
    std::vector<std::string> arguments;
    const char* key;
  } cases[] = {
      {{"networth", "--file", name}, "file"},
      {{"stress", "--span", "2", "--history", name}, "history"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.key);
    ScratchFolder folder;
    folder.write("RP", recordFile());
    folder.write(name, test.arguments.front() == "networth"
                           ? test_support::netWorthFileText({{1, "1000"}, {41, "1"}}, true)
                           : "year,inflation,stock_price_change,dividend_yield,interest_rate\n"
                             "2001,2,-5,4,3\n2002,3,10,3,4\n2003,3,20,3,2\n");
    std::vector<std::string> arguments = test.arguments;
    arguments.insert(arguments.end(), {"--format", "json", "--chart", "chart.pdf"});
    const ReportRun run = runReport(folder, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["inputs"][test.key], shown);
    // The chart names the file in its subtitle.
    EXPECT_NE(test_support::pdfText(folder, "chart.pdf").find(shown), std::string::npos);
  }
}

// The libraries come from the system's folders or the program's own, never from the folder it
// runs in.
TEST(ReportOutput, ALibraryPlantedInTheCurrentFolderIsNotLoaded) {
  ScratchFolder folder;
  folder.write("RP", recordFile());
  for (const char* library : {"libstdc++.so.6", "libm.so.6", "libgcc_s.so.1", "libc.so.6"}) {
    folder.write(library, "not a library");
  }
  const ReportRun run = runReport(folder, {"compare", "--span", "5", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("strategy,", 0), 0u);
}

}  // namespace
