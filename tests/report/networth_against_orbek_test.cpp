/*
 * Checks the networth report against the figures that the ORBEK program prints for the same file.
 * One test drives ORBEK with a key script, takes the numbers out of its printer output and
 * compares them with the CSV rows, after mapping the printed order to that of the CSV. The other
 * takes the CSV as the reference and holds the JSON and text formats to it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"
#include "tests/report/report_run.hpp"
#include "tests/support/net_worth_file.hpp"

namespace {

using test_support::CsvRow;
using test_support::csvRows;
using test_support::runReport;
using test_support::ScratchFolder;
using test_support::words;

// ORBEK_PATH is a string literal set by the build.
const std::string kOrbek = ORBEK_PATH;

// Assets with cents and factors that the report rounds to hundredths, a loss, a large item,
// and two liabilities; the stored totals are the sums of the amounts as typed.
std::string netWorthFile() {
  // An amount at index k has its factor at k + 40, as with 9 and 49. Assets start at 1 with their
  // total at 25, liabilities at 26 with theirs at 38. A changed amount needs its total changed
  // too: 240000 + 3500.4 = 243500.4.
  return test_support::netWorthFileText({{1, "10000"},
                                         {41, "1.05"},
                                         {2, "1000.75"},
                                         {42, "1.104"},
                                         {3, "2000"},
                                         {43, ".9"},
                                         {9, "45210.5"},
                                         {49, "1.0756"},
                                         {16, "1250000"},
                                         {56, "1.03"},
                                         {19, "18000"},
                                         {59, ".85"},
                                         {25, "1326211.25"},
                                         {26, "240000"},
                                         {66, ".96"},
                                         {30, "3500.4"},
                                         {70, "1.18"},
                                         {38, "243500.4"}},
                                        true);
}

// The figures of ORBEK's printed report: for each item line its factor and four amounts, for
// each total line its four amounts, in the order printed.
std::vector<std::vector<std::string>> printedFigures(const std::string& printer) {
  std::vector<std::vector<std::string>> figures;
  for (const std::string& line : test_support::printerLines(printer)) {
    // Labels stand in columns 6 to 31 (items) or 5 to 30 (totals); figures follow.
    if (line.size() < 40 || line.find("FINANCIAL") != std::string::npos ||
        line.find("Amount in Years") != std::string::npos ||
        line.find("Factor") != std::string::npos) {
      // Headings and short lines carry no figures. Skipping lines under 40 characters also keeps
      // the substr below within the line.
      continue;
    }
    // Cutting off the first 31 columns removes the label, whose own words would otherwise be taken
    // for figures. An item line then gives five words, a total line four.
    figures.push_back(words(line.substr(31)));
  }
  return figures;
}

TEST(ReportNetWorth, CsvFiguresAreThoseOfOrbeksPrintedReport) {
  ScratchFolder folder;
  folder.write("ONE", netWorthFile());
  // Menu key 2, file 1, the year, the name, the factors kept, the three pauses, printed.
  const test_support::Run orbek =
      test_support::runProgram(kOrbek, folder, " 21\r1993\rSMITH\rn\r   y\r");
  // The keys end with the answer that prints the report, and the run is then expected to end with
  // status 2, not 0.
  EXPECT_EQ(orbek.status, 2);
  const std::vector<std::vector<std::string>> printed = printedFigures(orbek.printer);
  // 24 assets, 12 liabilities and three totals. The test stops here on another count, because the
  // rows are indexed below.
  ASSERT_EQ(printed.size(), 39u);

  const test_support::ReportRun run = runReport(folder, {"networth", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<CsvRow> rows = csvRows(run.out);
  // The same 39 lines and the header.
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows[0], csvRows("index,item,kind,growth_factor,current,after_1_year,after_4_years,"
                             "after_10_years")
                         .front());
  // Printed: the 24 assets, total assets, the 12 liabilities, total liabilities, net worth.
  std::vector<std::size_t> printedOrder;
  for (std::size_t i = 0; i < 24; ++i) printedOrder.push_back(i);
  for (std::size_t i = 25; i < 37; ++i) printedOrder.push_back(i);
  printedOrder.insert(printedOrder.end(), {24, 37, 38});
  for (std::size_t r = 0; r < 39; ++r) {
    const CsvRow& row = rows[r + 1];
    const std::vector<std::string>& line = printed[printedOrder[r]];
    SCOPED_TRACE(row[1]);
    // Compared as numbers, so that a factor printed as ".9" equals "0.9".
    std::vector<double> expected, got;
    for (const std::string& figure : line) expected.push_back(std::stod(figure));
    // Items start at column 3 with the growth factor; totals have none and start at column 4.
    // Comparing whole vectors also catches a figure too many or too few.
    for (std::size_t c = r < 36 ? 3 : 4; c < 8; ++c) got.push_back(std::stod(row[c]));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(row[2], r < 24 ? "asset" : r < 36 ? "liability" : "");
  }
  // Amounts are cut, not rounded: 10000 x 1.05^10 is 16288.9 and shows as 16288. After one year it
  // is 10499, because 1.05 in single precision lies just below 1.05.
  EXPECT_EQ(rows[1],
            (CsvRow{"1", "Savings Accounts", "asset", "1.05", "10000", "10499", "12155", "16288"}));
  EXPECT_EQ(rows[37][1], "total_assets");
  EXPECT_EQ(rows[38][1], "total_liabilities");
  EXPECT_EQ(rows[39][1], "net_worth");
}

TEST(ReportNetWorth, JsonAndTextHoldTheSameFigures) {
  ScratchFolder folder;
  folder.write("TWO", netWorthFile());
  const test_support::ReportRun csv =
      runReport(folder, {"networth", "--file", "TWO", "--format", "csv"});
  const test_support::ReportRun json =
      runReport(folder, {"networth", "--file", "TWO", "--format", "json"});
  const test_support::ReportRun text = runReport(folder, {"networth", "--file", "TWO"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(text.status, 0);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["inputs"]["file"], "TWO");
  EXPECT_EQ(document["inputs"]["values"].size(), 81u);
  const std::vector<CsvRow> rows = csvRows(csv.out);
  // The CSV has a header row and the JSON has not, hence the difference of one here and in the
  // index below.
  ASSERT_EQ(document["rows"].size(), rows.size() - 1);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const nlohmann::json& row = document["rows"][r - 1];
    EXPECT_EQ(row["item"], rows[r][1]);
    // dump() gives the number as it stands in JSON, so the digits must match those of the CSV; a
    // value stored as a string would come out in quotes and fail.
    EXPECT_EQ(row["after_10_years"].dump(), rows[r][7]);
  }
  EXPECT_NE(text.out.find("net_worth"), std::string::npos);
  // The last CSV row is net worth, and column 7 its amount after ten years.
  EXPECT_NE(text.out.find(rows.back()[7]), std::string::npos);
}

}  // namespace
