#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "tests/report/report_run.hpp"
#include "tests/support/households.hpp"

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

}  // namespace
