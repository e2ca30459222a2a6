// Printing to a folder: every printed report of both programs is a PDF of its own, named by
// its kind and time, holding the report's lines as the printer stream puts them on paper; a
// report cut short keeps what was printed, a full disk leaves no file, and the break key ends
// a wait on a print command that takes nothing. The PDF libraries are loaded only for a PDF,
// found by installed programs too, and without /proc. Below each page's body a footer names the
// report, the day and the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/e2e/harness.hpp"
#include "tests/support/pdf_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using test_support::Pages;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;
const std::string kZovoda = ZOVODA_PATH;
const std::string kBreak = "\x03";
const std::string kPayoutTableKeys = " cy\rSMITH\r12/22/93\rn\r25\rb  y\r";

void seed(const ScratchFolder& folder) {
  folder.write("ONE", test_support::netWorthFile("1234.5"));
  folder.write("RP", test_support::zovodamentFile());
}

struct Printed {
  std::string stream;          // the printer bytes of the run with the file destination
  std::set<std::string> pdfs;  // the names in prints/ of the run with the folder
  std::vector<Pages> pages;    // the pages of each PDF, in name order
  std::vector<std::vector<std::string>> footers;  // the same PDFs' page footers
  std::string dump;
};

// The day of today as a footer names it ("December 24, 2026").
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char month[32];
  std::strftime(month, sizeof month, "%B", &local);
  return std::string(month) + " " + std::to_string(local.tm_mday) + ", " +
         std::to_string(local.tm_year + 1900);
}

Printed printBoth(const std::string& program, const std::string& keys) {
  Printed printed;
  ScratchFolder streamFolder;
  seed(streamFolder);
  printed.stream = test_support::runProgram(program, streamFolder, keys).printer;
  ScratchFolder pdfFolder;
  seed(pdfFolder);
  printed.dump = test_support::runProgram(program, pdfFolder, keys,
                                          {{"TALLOWAY_PRINTER", pdfFolder / "prints/"}})
                     .dump;
  if (pdfFolder.exists("prints")) printed.pdfs = pdfFolder.names("prints");
  for (const std::string& name : printed.pdfs) {
    printed.pages.push_back(test_support::pdfPages(pdfFolder / ("prints/" + name)));
    printed.footers.push_back(test_support::pdfFooters(pdfFolder / ("prints/" + name)));
  }
  return printed;
}

TEST(PrintedPdf, EachReportKindIsAPdfOfItsPrintedLines) {
  struct Case {
    const char* kind;
    std::string program;
    std::string keys;  // up to and including the answer that prints the report
  } const cases[] = {
      {"financial-position", kOrbek, " 21\r1993\rSMITH\rn\r   y\r"},
      {"goal-plan", kOrbek,
       " 31993\r2003\r10000\r40000\r\r" + std::string("1000\r5\rn\rn\r\r") + "n\r\r y\r"},
      {"independence", kOrbek, " 445\r65\r2000\r5\r20000\r2000\r8\r\r\r  y\r\"Dec 22, 1993\"\r"},
      {"zovodament-data", kZovoda, " cy\rSMITH\r12/22/93\ry\r"},
      {"payout-table", kZovoda, kPayoutTableKeys},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    const Printed printed = printBoth(test.program, test.keys);
    ASSERT_TRUE(printed.stream.ends_with("\f\r\n"));
    ASSERT_EQ(printed.pdfs.size(), 1u);
    EXPECT_TRUE(std::regex_match(*printed.pdfs.begin(),
                                 std::regex(std::string(test.kind) + "-[0-9]{8}-[0-9]{6}\\.pdf")))
        << *printed.pdfs.begin();
    EXPECT_EQ(printed.pages.front(), test_support::streamPages(printed.stream));
  }
}

TEST(PrintedPdf, PayoutTableOfManyYearsGoesOnOverPages) {
  // 60 years of rows, a pause at 70 and one at the end, then the printed copy.
  const Printed printed = printBoth(kZovoda, " cy\rSMITH\r12/22/93\rn\r60\rb  y\r");
  ASSERT_EQ(printed.pages.size(), 1u);
  const Pages expected = test_support::streamPages(printed.stream);
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected.front().size(), 66u);
  EXPECT_EQ(printed.pages.front(), expected);
  // Page 2 stands alone: it says what it is, when it was printed and where it belongs.
  EXPECT_EQ(printed.footers.front(),
            (std::vector<std::string>{"Payout table | " + today() + " | page 1 of 2",
                                      "Payout table | " + today() + " | page 2 of 2"}));
}

TEST(PrintedPdf, BreakKeyInAPrintedPayoutTableKeepsTheLinesPrinted) {
  const Printed whole = printBoth(kZovoda, kPayoutTableKeys);
  const Printed cut = printBoth(kZovoda, kPayoutTableKeys + kBreak);
  EXPECT_NE(cut.dump.find("*Break* in runPayoutStudy"), std::string::npos) << cut.dump;
  ASSERT_EQ(cut.pages.size(), 1u);
  ASSERT_EQ(cut.pages.front().size(), 1u);
  const std::vector<std::string>& kept = cut.pages.front().front();
  const std::vector<std::string>& all = whole.pages.front().front();
  ASSERT_FALSE(kept.empty());
  ASSERT_LT(kept.size(), all.size());
  EXPECT_EQ(kept, std::vector<std::string>(all.begin(), all.begin() + long(kept.size())));
}

TEST(PrintedPdf, FullDiskLeavesNoFileBehind) {
  ScratchFolder folder;
  seed(folder);
  test_support::RunSetting setting = test_support::fileSizeLimit(2000);
  setting.environment["TALLOWAY_PRINTER"] = folder / "prints/";
  const test_support::FaultRun run =
      test_support::runIn(kZovoda, folder.path(), kPayoutTableKeys, setting);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find("Device fault in runPayoutStudy"), std::string::npos) << run.dump;
  EXPECT_TRUE(folder.names("prints").empty());
}

// The run would end by the test's alarm if the break key did not end the wait.
TEST(PrintedPdf, BreakKeyEndsAWaitOnAPrintCommandThatTakesNothing) {
  ScratchFolder folder;
  seed(folder);
  const test_support::FaultRun run =
      test_support::runIn(kOrbek, folder.path(), " 21\r1993\rSMITH\rn\r   y\r" + kBreak,
                          test_support::printerAt("|sleep 100"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find("*Break* in printFinancialPosition"), std::string::npos) << run.dump;
}

// The libraries the run loaded, as the dynamic loader tells them.
std::string loadedLibraries(const std::string& program, const ScratchFolder& folder,
                            const std::string& keys) {
  test_support::RunSetting setting = test_support::printerAt(folder / "prints/");
  setting.environment["LD_DEBUG"] = "files";
  setting.errorsTo = folder / "loaded";
  test_support::runIn(program, folder.path(), keys, setting);
  return folder.read("loaded");
}

TEST(PrintedPdf, ThePdfLibrariesAreLoadedOnlyToPrintAPdf) {
  const std::string printPosition = " 21\r1993\rSMITH\rn\r   y\r";
  for (const std::string& program : {kOrbek, kZovoda}) {
    ScratchFolder folder;
    seed(folder);
    const std::string started = loadedLibraries(program, folder, "");
    EXPECT_NE(started.find("libc.so"), std::string::npos) << started;
    for (const char* library : {"libcairo", "libpango", "libfontconfig"}) {
      EXPECT_EQ(started.find(library), std::string::npos) << program << " loads " << library;
    }
#ifdef TALLOWAY_STATIC_CXX_RUNTIME
    EXPECT_EQ(started.find("libstdc++"), std::string::npos) << program << " loads libstdc++";
#endif
  }
  ScratchFolder folder;
  seed(folder);
  EXPECT_NE(loadedLibraries(kOrbek, folder, printPosition).find("libcairo"), std::string::npos);
  EXPECT_EQ(folder.names("prints").size(), 1u);
}

// `cmake --install` of the build into the folder as its prefix.
bool install(const ScratchFolder& prefix) {
  const std::string command = std::string(CMAKE_COMMAND) + " --install '" + TALLOWAY_BUILD +
                              "' --prefix '" + prefix.path().string() + "' >/dev/null";
  return std::system(command.c_str()) == 0;
}

// A run with /proc hidden (a mount namespace of its own, as a container may have it), or
// nullopt where namespaces cannot be made or the build is sanitized.
std::optional<test_support::FaultRun> runWithoutProc(const std::string& program,
                                                     const ScratchFolder& folder,
                                                     const std::string& keys) {
#ifdef TALLOWAY_SANITIZED
  // The sanitizers read their settings, and check for leaks at the end, through /proc.
  return std::nullopt;
#endif
  if (std::system("unshare -rm true 2>/dev/null") != 0) return std::nullopt;
  test_support::RunSetting setting = test_support::printerAt(folder / "prints/");
  setting.arguments = {"-rm", "sh", "-c", "mount -t tmpfs none /proc && exec \"$0\"", program};
  return test_support::runIn("/usr/bin/unshare", folder.path(), keys, setting);
}

// Installed under a prefix of its own, a program finds the PDF pages beside its folder; with
// /proc or without it, each report is named when it is whole, as in the build tree.
TEST(PrintedPdf, InstalledProgramsPrintPdfsAlsoWithoutProc) {
  ScratchFolder installed;
  ASSERT_TRUE(install(installed));
  const std::string keys = " 21\r1993\rSMITH\rn\r   y\r";
  ScratchFolder streamFolder;
  seed(streamFolder);
  const Pages expected =
      test_support::streamPages(test_support::runProgram(kOrbek, streamFolder, keys).printer);
  for (const bool hidden : {false, true}) {
    for (const std::string& program : {installed / "bin/ORBEK", kOrbek}) {
      SCOPED_TRACE(program + (hidden ? " without /proc" : ""));
      ScratchFolder folder;
      seed(folder);
      std::optional<test_support::FaultRun> run;
      if (hidden) {
        run = runWithoutProc(program, folder, keys);
        if (!run) GTEST_SKIP() << "no mount namespaces here, or a sanitized build";
      } else {
        run = test_support::runIn(program, folder.path(), keys,
                                  test_support::printerAt(folder / "prints/"));
      }
      EXPECT_EQ(run->status, 2) << run->dump;
      ASSERT_EQ(folder.names("prints").size(), 1u);
      const std::string name = *folder.names("prints").begin();
      EXPECT_TRUE(name.ends_with(".pdf")) << name;
      EXPECT_EQ(test_support::pdfPages(folder / ("prints/" + name)), expected);
    }
  }
}

// Without its PDF pages an installed program has no PDF printer, as with a folder it cannot
// write; it still starts and prints to a file.
TEST(PrintedPdf, InstalledProgramWithoutThePdfModuleHasNoPdfPrinter) {
  ScratchFolder installed;
  ASSERT_TRUE(install(installed));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(installed.path())) {
    if (entry.path().filename().string().starts_with("libtalloway_pdf_pages")) {
      std::filesystem::remove(entry.path());
    }
  }
  const std::string keys = " 21\r1993\rSMITH\rn\r   y\r";
  ScratchFolder folder;
  seed(folder);
  const test_support::FaultRun run = test_support::runIn(
      installed / "bin/ORBEK", folder.path(), keys, test_support::printerAt(folder / "prints/"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find("Device unavailable in printFinancialPosition"), std::string::npos)
      << run.dump;
  EXPECT_TRUE(folder.names("prints").empty());
  const test_support::FaultRun toFile =
      test_support::runIn(installed / "bin/ORBEK", folder.path(), keys);
  EXPECT_EQ(toFile.status, 2) << toFile.dump;
  EXPECT_TRUE(folder.read("PRINTER.TXT").ends_with("\f\r\n"));
}

}  // namespace
