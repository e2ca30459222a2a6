// The folder and command printer destinations: each report its own PDF or its own run of the
// print command, the PDF page as the paper of a line printer, the names never reused, and the
// faults of a print command found at the report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "console/printer.hpp"
#include "console/printing/pdf_paper.hpp"
#include "console/printing/printer_sinks.hpp"
#include "console/printing/stream_file_reader.hpp"
#include "console/run_time_failure.hpp"
#include "tests/support/failure_of.hpp"
#include "tests/support/pdf_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace console {
namespace {

using namespace std::chrono_literals;
using test_support::failureOf;
using test_support::Pages;
using test_support::pdfPages;
using test_support::ScratchFolder;

constexpr std::time_t kNoon = 1798113600;  // 2026-12-24 12:00:00 UTC

// The sinks name their files in local time; the tests read the names in UTC.
class InUtc : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};

std::string numberedLines(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) bytes += "LINE " + std::to_string(n) + "\r\n";
  return bytes;
}

std::vector<std::string> numberedPage(int first, int last) {
  std::vector<std::string> page;
  for (int n = first; n <= last; ++n) page.push_back("LINE " + std::to_string(n));
  return page;
}

Pages rendered(const ScratchFolder& folder, const std::string& bytes, Paper paper = Paper::Letter) {
  const std::string path = folder / "paper.pdf";
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  {
    // The inner scope ends the PdfPaper before its descriptor is closed and before the file is
    // read.
    PdfPaper pdf(descriptor, paper, "Test", kNoon);
    EXPECT_TRUE(pdf.feed(bytes));
    EXPECT_TRUE(pdf.finish());
  }
  ::close(descriptor);
  // The reader is given the margin that belongs to the paper size, so that leading blanks in the
  // body can be told from the margin.
  return pdfPages(path, paper == Paper::A4 ? test_support::kA4MarginColumns
                                           : test_support::kLetterMarginColumns);
}

TEST(PdfPaper, PagesAreThePaperOfTheLinePrinter) {
  const std::string columns =
      "1234567890123456789012345678901234567890"
      "1234567890123456789012345678901234567890";
  struct Case {
    const char* name;
    std::string bytes;
    Pages pages;
    bool printerStream = true;  // a stream such as the Printer sends
  } const cases[] = {
      {"columns kept",
       "TITLE\r\n    INDENTED   AND  SPACED\r\n\r\nAFTER A BLANK\r\n\f\r\n",
       {{"TITLE", "    INDENTED   AND  SPACED", "", "AFTER A BLANK"}}},
      {"80 columns fit", columns + "\r\n\r\nNEXT\r\n", {{columns, "", "NEXT"}}},
      {"the 81st character starts a line", columns + "ABC\r\n", {{columns, "ABC"}}, false},
      {"a form feed ends the page", "ONE\r\n\fTWO\r\n\f\r\n", {{"ONE"}, {"TWO"}}},
      {"67th line on a new page",
       numberedLines(1, 70) + "\f\r\n",
       {numberedPage(1, 66), numberedPage(67, 70)}},
      {"a full page and its form feed make one page",
       numberedLines(1, 66) + "\f\r\n",
       {numberedPage(1, 66)}},
      {"a carriage return alone prints over the line", "ABCDEF\rXY\r\n", {{"XYCDEF"}}, false},
      // Latin-1 from 160 on; 128 to 159, Latin-1's control codes, as the replacement mark.
      {"bytes from 128 on",
       "caf\xE9 \xA3 [\x80\x85\x9F]\r\n",
       {{"caf\u00E9 \u00A3 [\uFFFD\uFFFD\uFFFD]"}},
       false},
  };
  ScratchFolder folder;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(rendered(folder, test.bytes), test.pages);
    if (test.printerStream) {
      EXPECT_EQ(test_support::streamPages(test.bytes), test.pages);
    }
  }
  EXPECT_EQ(rendered(folder, numberedLines(1, 3) + "\f\r\n", Paper::A4), Pages{numberedPage(1, 3)});
}

class PdfFooter : public InUtc {};

// Each page's footer, below the body, names the report, the day and the page of how many.
TEST_F(PdfFooter, EveryPageHasOneBelowTheBody) {
  ScratchFolder folder;
  for (const Paper paper : {Paper::Letter, Paper::A4}) {
    SCOPED_TRACE(paper == Paper::A4 ? "A4" : "Letter");
    // A blank page between two printed ones is paper too.
    const Pages pages =
        rendered(folder, numberedLines(1, 66) + "\f\r\n\f\r\nLAST\r\n\f\r\n", paper);
    // The first form feed ends the full page, the second ends a page with nothing on it, and the
    // third ends the page with LAST without opening a fourth.
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.front(), numberedPage(1, 66));
    EXPECT_EQ(test_support::pdfFooters(folder / "paper.pdf"),
              (std::vector<std::string>{"Test | December 24, 2026 | page 1 of 3",
                                        "Test | December 24, 2026 | page 2 of 3",
                                        "Test | December 24, 2026 | page 3 of 3"}));
  }
  // A report without a single byte still comes out as one page, numbered 1 of 1.
  rendered(folder, "");
  EXPECT_EQ(test_support::pdfFooters(folder / "paper.pdf"),
            std::vector<std::string>{"Test | December 24, 2026 | page 1 of 1"});
}

TEST(PdfPaper, PaperSizeAndTitle) {
  ScratchFolder folder;
  for (const auto& [paper, size] : {std::pair{Paper::Letter, "612 x 792 pts (letter)"},
                                    std::pair{Paper::A4, "595.276 x 841.89 pts (A4)"}}) {
    rendered(folder, "X\r\n", paper);
    EXPECT_EQ(test_support::pdfInfo(folder / "paper.pdf", "Page size"), size);
    EXPECT_EQ(test_support::pdfInfo(folder / "paper.pdf", "Title"), "Test");
  }
  for (const auto& [setting, paper] : {std::pair{"a4", Paper::A4},
                                       {"A4", Paper::A4},
                                       {"letter", Paper::Letter},
                                       {"", Paper::Letter}}) {
    ::setenv("TALLOWAY_PAPER", setting, 1);
    // The variable changes between the calls, so paperSetting has to read it afresh each time.
    // Letter case does not matter for A4, and an empty setting means Letter.
    EXPECT_EQ(paperSetting(), paper) << setting;
  }
  ::unsetenv("TALLOWAY_PAPER");
}

class FolderPrinter : public InUtc {};

TEST_F(FolderPrinter, EachReportItsOwnNameAndNothingOverwritten) {
  ScratchFolder folder;
  // The destination ends in a slash and gets one PDF per report; a plain path, as in the tests of
  // the sinks, is one file that reports are appended to.
  const std::string prints = folder / "a/prints/";
  std::filesystem::create_directories(prints);
  const std::string mine = "not a printout";
  // Takes the name the first report would get. The two reports must move on to -2 and -3, and the
  // file already there must keep its content.
  folder.write("a/prints/payout-table-20261224-120000.pdf", mine);
  PlainPrinterWait wait;
  {
    // The clock stands still at kNoon, so both reports fall into the same second and would get the
    // same name.
    SettingPrinterSink sink(prints, wait, 1s, [] { return kNoon; });
    for (int report = 1; report <= 2; ++report) {
      sink.nameJob("payout-table", "Payout table");
      sink.write("TABLE " + std::to_string(report) + "\r\n");
      EXPECT_TRUE(sink.printing());
      sink.write("\f\r\n");
      EXPECT_FALSE(sink.printing());
    }
    // The name given by nameJob was used up by the report before, so this one falls back to
    // "report" in its file name, with no number since that name is still free.
    sink.write("UNNAMED\r\n\f\r\n");
    EXPECT_EQ(sink.printed(),
              (std::vector<std::string>{prints + "payout-table-20261224-120000-2.pdf",
                                        prints + "payout-table-20261224-120000-3.pdf",
                                        prints + "report-20261224-120000.pdf"}));
  }
  EXPECT_EQ(folder.names("a/prints"),
            (std::set<std::string>{
                "payout-table-20261224-120000.pdf", "payout-table-20261224-120000-2.pdf",
                "payout-table-20261224-120000-3.pdf", "report-20261224-120000.pdf"}));
  EXPECT_EQ(folder.read("a/prints/payout-table-20261224-120000.pdf"), mine);
  EXPECT_EQ(pdfPages(prints + "payout-table-20261224-120000-3.pdf"), Pages{{"TABLE 2"}});
  EXPECT_EQ(test_support::pdfInfo(prints + "payout-table-20261224-120000-3.pdf", "Title"),
            "Payout table");
}

TEST_F(FolderPrinter, MissingFolderIsMadeAndAReportCutShortIsKept) {
  ScratchFolder folder;
  PlainPrinterWait wait;
  SettingPrinterSink sink(folder / "new/prints/", wait, 1s, [] { return kNoon; });
  sink.nameJob("goal-plan", "Goal planning summary");
  sink.write("FIRST LINE\r\nHALF A LI");
  // Nothing named before the report is whole.
  EXPECT_TRUE(folder.names("new/prints").empty() ||
              !folder.names("new/prints").begin()->ends_with(".pdf"));
  // Closing with true completes the open report: the PDF gets its final name and holds the half
  // line too.
  sink.close(true);
  EXPECT_EQ(folder.names("new/prints"), std::set<std::string>{"goal-plan-20261224-120000.pdf"});
  EXPECT_EQ(pdfPages(folder / "new/prints/goal-plan-20261224-120000.pdf"),
            (Pages{{"FIRST LINE", "HALF A LI"}}));
}

// A stream file's reports, however its pieces fall: each named before its first byte.
TEST_F(FolderPrinter, StreamFileReportsInAnyPieces) {
  // Three reports, the last without a form feed line, so that it is ended by reader.end() alone.
  const std::string stream = "ONE\r\n\f\r\nTWO\r\n  2\r\n\f\r\nTHREE";
  // One byte at a time splits every CR LF. Pieces of five cut the second form feed line between
  // its CR and its LF: the fourth piece ends in \f\r and the fifth begins with \n.
  for (const std::size_t piece : {std::size_t(1), std::size_t(5), stream.size()}) {
    SCOPED_TRACE(piece);
    ScratchFolder folder;
    PlainPrinterWait wait;
    SettingPrinterSink sink(folder / "prints/", wait, 1s, [] { return kNoon; });
    StreamFileReader reader(sink);
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      reader.feed(std::string_view(stream).substr(at, piece));
    }
    reader.end();
    EXPECT_EQ(reader.reports(), 3);
    EXPECT_EQ(folder.names("prints"),
              (std::set<std::string>{"report-1-20261224-120000.pdf", "report-2-20261224-120000.pdf",
                                     "report-3-20261224-120000.pdf"}));
    EXPECT_EQ(pdfPages(folder / "prints/report-2-20261224-120000.pdf"), (Pages{{"TWO", "  2"}}));
    EXPECT_EQ(pdfPages(folder / "prints/report-3-20261224-120000.pdf"), (Pages{{"THREE"}}));
  }
}

TEST_F(FolderPrinter, FolderThatCannotBeMadeHasNoPrinter) {
  ScratchFolder folder;
  // ONE is a regular file, so no folder can be made below it.
  folder.write("ONE", "1\r\n");
  PlainPrinterWait wait;
  // The constructor stands outside failureOf: a folder that cannot be made is reported by the
  // first write and not earlier.
  SettingPrinterSink sink(folder / "ONE/prints/", wait, 1s, [] { return kNoon; });
  EXPECT_EQ(failureOf([&] { sink.write("X"); }), "Device unavailable");
}

// A wait on the printer during which the break key is pressed.
class BreakingWait : public PrinterWait {
 public:
  int waitPrinter(std::span<pollfd>, int) override { throw RunTimeFailure(failure::kBreak); }
};

struct CommandRun {
  std::string failure;  // of the report's last byte, the end of its form feed line
  std::string output;   // what the sink kept of the command's output
};

// Sends one report and its form feed line to the command and records the message of the write that
// fails, or an empty text. The close stands outside failureOf, so an exception from it would fail
// the test; failedOutput is read after it.
CommandRun printReport(const std::string& command, const std::string& report, PrinterWait& wait,
                       std::chrono::milliseconds timeout = 5s) {
  SettingPrinterSink sink(command, wait, timeout, [] { return kNoon; });
  CommandRun run;
  run.failure = failureOf([&] {
    sink.write(report);
    sink.write("\f\r\n");
  });
  sink.close(true);
  run.output = sink.failedOutput();
  return run;
}

TEST(CommandPrinter, OneRunOfTheCommandPerReport) {
  ScratchFolder folder;
  PlainPrinterWait wait;
  // mktemp makes a new file for each run, so two files show two runs. Their names are random,
  // which is why the contents are compared, and as a multiset without order.
  SettingPrinterSink sink("|cat > \"$(mktemp -p '" + folder.path().string() + "' job.XXXXXX)\"",
                          wait, 5s, [] { return kNoon; });
  sink.write("FIRST\r\n\f\r\n");
  sink.write("SECOND\r\n\f\r\n");
  sink.close();
  std::multiset<std::string> jobs;
  for (const std::string& name : folder.names()) jobs.insert(folder.read(name));
  EXPECT_EQ(jobs, (std::multiset<std::string>{"FIRST\r\n\f\r\n", "SECOND\r\n\f\r\n"}));
}

TEST(CommandPrinter, FaultsAreFoundAtTheReport) {
  const std::string line = "A LINE OF THE REPORT\r\n";
  // A little over 1 MiB, more than a pipe takes by default, so with a command that does not read,
  // the write itself has to wait.
  std::string longReport;
  while (longReport.size() < (1 << 20)) longReport += line;
  // The message tells the cases apart: Device unavailable when the shell cannot find the command,
  // Device fault when it fails or leaves the report unread, Device timeout when it is not done in
  // time. The command's words are kept for a failure; the note of the successful run is not.
  struct Case {
    const char* name;
    std::string command;
    std::string report;
    CommandRun expected;
  } const cases[] = {
      {"success", "|cat >/dev/null; echo note >&2", line, {"", ""}},
      {"ends without reading", "|true", line, {"Device fault", ""}},
      {"fails", "|false", line, {"Device fault", ""}},
      {"fails and says why",
       "|cat >/dev/null; echo out of paper >&2; exit 1",
       line,
       {"Device fault", "out of paper\n"}},
      {"not there",
       "|/nonexistent/lpr",
       line,
       {"Device unavailable", "/bin/sh: 1: /nonexistent/lpr: not found\n"}},
      {"fails with control codes in its words",
       "|cat >/dev/null; head -c 65536 /dev/zero; printf 'jam\\033[2J\\r\\n'; exit 1",
       line,
       {"Device fault", "jam\n"}},
      {"never reads", "|sleep 100", line, {"Device timeout", ""}},
      {"never reads a long report", "|sleep 100", longReport, {"Device timeout", ""}},
  };
  PlainPrinterWait wait;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const CommandRun run = printReport(test.command, test.report, wait, 300ms);
    EXPECT_EQ(run.failure, test.expected.failure);
    // For the words with control codes, 65536 zero bytes, an escape sequence and a CR go, and jam
    // with its line end is what remains.
    EXPECT_EQ(run.output, test.expected.output);
  }
}

TEST(CommandPrinter, BreakKeyWhileWaitingOnThePrinter) {
  BreakingWait breaking;
  // The short report fits into the pipe, so the wait is for the command to end; the long one fills
  // the pipe and is interrupted while still being written.
  for (const std::string& report : {std::string("X\r\n"), std::string(1 << 20, 'X') + "\r\n"}) {
    EXPECT_EQ(printReport("|sleep 100", report, breaking).failure, "*Break*");
  }
}

}  // namespace
}  // namespace console
