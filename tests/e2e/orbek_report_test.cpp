/*
 * Checks the financial position report of ORBEK for one household, first as the opening page on
 * the screen, then as the exact bytes sent to the printer. Both tests write the same file ONE and
 * share the keys that lead to the report, so the expected figures follow from the amounts and
 * factors in householdFile. A change there has to be carried into the expected rows and totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"
#include "tests/support/net_worth_file.hpp"
#include "tests/support/position_report_lines.hpp"

namespace {

using namespace test_support;

const std::string kOrbek = ORBEK_PATH;

// A small household: four assets (one with cents), one mortgage, every other factor at 1.
std::string householdFile() {
  return netWorthFileText({{1, "10000"},
                           {2, "1000"},
                           {3, "2000"},
                           {4, "500.5"},
                           {25, "13500.5"},
                           {26, "5000"},
                           {38, "5000"},
                           {41, "1.05"},
                           {42, "1.1"},
                           {43, ".9"},
                           {66, ".95"}},
                          true);
}

// Title, menu key 2, file 1, the year, the name, and no change of the factors.
const std::string kToReport = " 21\r1993\rSMITH\rn\r";

// The cents of 500.5 are not shown, and the factor 1 keeps the amount equal in all four columns.
const std::string kSavingsBonds =
    "     Savings Bonds               1          500      500      500       500 ";

TEST(OrbekReport, FirstPageOfTheReportOnTheScreen) {
  ScratchFolder folder;
  folder.write("ONE", householdFile());
  const test_support::Run run = runProgram(kOrbek, folder, kToReport);
  EXPECT_EQ(run.status, 2);
  std::vector<ScreenRow> lines = firstPageHead("SMITH");
  // Bonds and Preferred Stocks is the fourth item after Savings Bonds but stands eight rows lower:
  // the screen gives an item two rows, the printed copy one line.
  lines.insert(lines.end(), {{14, kSavingsBonds},
                             {22, zeroItem("Bonds and Preferred Stocks")},
                             {23, kPauseRow},
                             {24, ""}});
  expectRows(run, lines);
  expectColors(run, {{8, 6, "71"}, {23, 24, "07"}});
  // The keys end at the first pause, before the printer question, so nothing may have been printed
  // yet.
  EXPECT_EQ(run.printer, "");
}

TEST(OrbekReport, PrinterCopyAfterTheScreenPass) {
  ScratchFolder folder;
  folder.write("ONE", householdFile());
  // Three spaces pass the pauses of the screen report, and y then asks for the printed copy.
  const test_support::Run run = runProgram(kOrbek, folder, kToReport + "   y\r");
  EXPECT_EQ(run.status, 2);
  // Back at the main menu.
  EXPECT_EQ(run.textAt(3, 23, "TALLOWAY MENU"), "TALLOWAY MENU");

  std::vector<std::string> expected = printedHead("SMITH");
  expected.push_back(kSavingsBonds);
  for (const char* label :
       {"Checking Accounts         ", "Insurance Cash Value      ", "Gold and Silver           ",
        "Bonds and Preferred Stocks", "Common Stocks             ", "Mutual Funds              ",
        "Options                   ", "Limited Partnerships      ", "IRAs and Keoghs           ",
        "Vested Pension Benefits   ", "Annuities                 ", "Personal Residence(s)     ",
        "Investment Real Estate    ", "Household Effects         ", "Automobiles               ",
        "Boats                     ", "Jewelry and Furs          ", "Collectibles              ",
        "Hobby Equipment           ", "Other Assets              "}) {
    expected.push_back(zeroItem(label));
  }
  // The later columns apply the factor to the power of 1, 4 and 10, and totals add the amounts
  // already cut to whole numbers. In the last column 16288 + 2593 + 697 + 500 gives 20078, where
  // the uncut amounts would give about 20080.
  expected.insert(
      expected.end(),
      {"", "            Total Assets                  13500    13898    15431     20078 ", "",
       "        Liabilities", "", kMortgages});
  for (const char* label :
       {"Bank Loans                ", "Insurance Loans           ", "Stock Margin Loans        ",
        "Credit Card Accounts      ", "Charge Accounts           ", "Income Tax Liabilities    ",
        "Property Taxes (Annual)   ", "Liability Judgement       ", "Child Support (Annual)    ",
        "Alimony                   ", "Other Liabilities         "}) {
    expected.push_back(zeroItem(label));
  }
  // Net worth is the difference of the two printed totals, in the last column 20078 - 2993 =
  // 17085.
  expected.insert(
      expected.end(),
      {"", "            Total Liabilities              5000     4749     4072      2993 ", "",
       "            Net Worth                      8500     9149    11359     17085 ", "\f"});
  // Guards the list itself: a label lost above is reported here, not as a run of shifted lines
  // below.
  ASSERT_EQ(expected.size(), 52u);

  // Here start is the offset of the next line in the stream. Lines are compared to the byte,
  // trailing blanks included, and a missing line end stops the test because no further offset
  // could be worked out.
  std::size_t start = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::size_t end = run.printer.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "line " << i + 1 << " missing";
    EXPECT_EQ(run.printer.substr(start, end - start), expected[i]) << "line " << i + 1;
    start = end + 2;
  }
  EXPECT_EQ(start, run.printer.size()) << "bytes after the form feed line";
}

}  // namespace
