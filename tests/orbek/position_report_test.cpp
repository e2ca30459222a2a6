/*
 * Scripted keys run the financial position report for a small household, and the tests compare its
 * lines with expected text. The report goes to the screen first, with three pauses, and then asks
 * whether to print; a yes starts a second pass that sends bytes to the sink. Copies of the screen
 * taken at the key waits let a test look at a page that has since scrolled away. Two more tests
 * print single item lines directly, to pin the columns and what happens when figures are too wide.
 */
#include "orbek/position_report.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/fake_console.hpp"
#include "tests/support/file_lines.hpp"
#include "tests/support/padded_row.hpp"
#include "tests/support/position_report_lines.hpp"
#include "tests/support/screen_checks.hpp"

namespace {

using console::Destination;
using orbek::Step;
using namespace test_support;

// Keeps a copy of the screen at every key wait, so that each page of the report can be read
// as it stood when the program paused on it.
struct ReportRun : test_support::ConsoleAfterMenu {
  // The base class must have built keyboard and screen before the watch is set. Copies are indexed
  // by key wait: with three spaces typed first, 0 to 2 are the pauses and 3 is the question.
  explicit ReportRun(std::string_view keys) : ConsoleAfterMenu(keys) { keyboard.watch(screen); }
};

// The stored totals are not brought up to date here, so a test that changes an amount must set the
// matching total itself.
void setItem(orbek::OrbekState& state, int item, float amount, float growthFactor) {
  state.netWorthInventory[item] = amount;
  state.netWorthInventory[item + orbek::kGrowthFactorOffset] = growthFactor;
}

// A household with cents in its amounts, so that the stored totals differ from the sums of the
// whole-dollar items.
orbek::OrbekState household() {
  orbek::OrbekState state;
  // This must come before the items are set, or it would overwrite their own factors with 1.
  for (int i = 41; i <= 77; ++i) state.netWorthInventory[i] = 1;
  setItem(state, 1, 10000.75f, 1.05f);
  setItem(state, 2, 1000.5f, 1.1f);
  setItem(state, 3, 2000.25f, 0.9f);
  setItem(state, 9, 2500, 1.15f);
  // 10000.75 + 1000.5 + 2000.25 + 2500 is 15501.5, while the whole-dollar items add up to 15500,
  // so the printed figure tells which of the two was used.
  state.netWorthInventory[orbek::kTotalAssets] = 15501.5f;
  setItem(state, 26, 5000, 0.95f);
  setItem(state, 30, 800.6f, 1);
  state.netWorthInventory[orbek::kTotalLiabilities] = 5800.6f;
  state.currentYear = 1993;
  state.reportName = "JONES";
  return state;
}

// 1.15 is held slightly below its typed value, so 2500 gives just under 2875 after one year and is
// rounded down to 2874.
const std::string kCommonStocks =
    "     Common Stocks               1.15      2500     2874     4372     10113 ";
// The amount 800.6 loses its cents before it is projected, so a factor of 1 keeps it at 800.
const std::string kCreditCards =
    "     Credit Card Accounts        1          800      800      800       800 ";
// The current figure is floor(15501.5 - 5800.6) = 9700. The later ones are differences of the
// projected totals: 16272 - 5549 = 10723 after one year.
const std::string kNetWorth =
    "            Net Worth                      9700    10723    14431     25898 ";

TEST(PositionReport, ScreenPagesStandAtTheirRowsWithThePausesBetween) {
  // The five key waits are the three pauses, the wait for "n" and the wait for Enter, so copy 3
  // shows the question before anything is typed.
  ReportRun run("   n\r");
  const orbek::OrbekState state = household();
  EXPECT_EQ(orbek::printFinancialPosition(run.console, state), Step::MainMenu);
  ASSERT_EQ(run.keyboard.screens.size(), 5u);

  const console::Screen& first = run.keyboard.screens[0];
  std::vector<ScreenRow> firstRows = firstPageHead("JONES");
  firstRows.insert(firstRows.end(), {{14, zeroItem("Savings Bonds             ")},
                                     {16, zeroItem("Checking Accounts         ")},
                                     {18, zeroItem("Insurance Cash Value      ")},
                                     {20, zeroItem("Gold and Silver           ")},
                                     {21, ""},
                                     {22, zeroItem("Bonds and Preferred Stocks")},
                                     {23, kPauseRow},
                                     {24, ""},
                                     {25, ""}});
  expectRows(first, firstRows, "first page");
  // The report keeps the colours it found; the pause is black on white.
  expectColors(first, {{8, 6, "71"}, {23, 24, "07"}, {23, 50, "07"}, {23, 51, "71"}});

  // Printing goes on at row 24 and scrolls the first page up, two rows an item.
  const console::Screen& second = run.keyboard.screens[1];
  // The page has moved up by 20 rows: the pause goes from row 23 to row 3, and the next item,
  // begun in row 24, stands in row 4.
  expectRows(second,
             {{1, ""},
              {2, zeroItem("Bonds and Preferred Stocks")},
              {3, kPauseRow},
              {4, kCommonStocks},
              {6, zeroItem("Mutual Funds              ")},
              {20, zeroItem("Investment Real Estate    ")},
              {22, zeroItem("Household Effects         ")},
              {23, kPauseRow}},
             "second page");
  // After the first pause the report goes on in colour 2 on 0, which is still in force when it
  // returns.
  expectColors(second, {{4, 6, "20"}});

  const console::Screen& third = run.keyboard.screens[2];
  expectRows(third,
             {{1, zeroItem("Household Effects         ")},
              {2, kPauseRow},
              {3, zeroItem("Automobiles               ")},
              {13, zeroItem("Other Assets              ")},
              {14, ""},
              {15, ""},
              {16, "        Liabilities"},
              {17, ""},
              {18, kMortgages},
              {20, zeroItem("Bank Loans                ")},
              {22, zeroItem("Insurance Loans           ")},
              {23, kPauseRow}},
             "third page");

  const console::Screen& last = run.keyboard.screens[3];
  expectRows(last,
             {{1, kPauseRow},
              {2, zeroItem("Stock Margin Loans        ")},
              {4, kCreditCards},
              {18, zeroItem("Other Liabilities         ")},
              {19, ""},
              {20, ""},
              {21, kNetWorth},
              {22, ""},
              {23, std::string(23, ' ') + "To Printer? (y/n) ? "}},
             "last page");
  expectColors(last, {{23, 24, "07"}});
  EXPECT_EQ(run.screen.color(), (console::Color{2, 0}));

  // The net worth is the only total on the screen.
  for (const console::Screen& screen : run.keyboard.screens) {
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(screen.rowText(row).find("Total"), std::string::npos) << row;
    }
  }
  EXPECT_EQ(run.sink.bytes, "");
}

TEST(PositionReport, PausesWaitForTheSpaceBarOnly) {
  // The zero byte is put in as a character because a literal added with + would end at it. Zero
  // and 77 together make one key, so the waits are 4 + 3 + 2 = 9.
  ReportRun run("x\r\x1b" + std::string{'\0', char(77)} + "   N\r");
  EXPECT_EQ(orbek::printFinancialPosition(run.console, household()), Step::MainMenu);
  // Four keys discarded on the first page, then the three pauses and the answer.
  EXPECT_EQ(run.keyboard.screens.size(), 9u);
  // Copies 0 to 4 are waits on the first page, the last of them ended by a space; copy 5 is the
  // second page.
  EXPECT_EQ(run.keyboard.screens[5].rowText(2), padded(zeroItem("Bonds and Preferred Stocks")));
}

TEST(PositionReport, OtherAnswersAskAgainAtTheSamePlace) {
  ReportRun run("   yes\r\rn\r");
  EXPECT_EQ(orbek::printFinancialPosition(run.console, household()), Step::MainMenu);
  const std::vector<console::Screen>& screens = run.keyboard.screens;
  // Waits 0 to 2 are the pauses, 3 to 6 the letters of "yes" and its Enter, 7 the empty answer, 8
  // and 9 "n" and its Enter.
  ASSERT_EQ(screens.size(), 10u);
  // Asked anew for the empty answer and again for "n": each time at row 23, column 24, and
  // nothing scrolls.
  for (std::size_t asked : {7u, 8u}) {
    EXPECT_EQ(screens[asked].row(), 23) << asked;
    // The question has 20 characters, so from column 24 the answer begins in column 44.
    EXPECT_EQ(screens[asked].column(), 44) << asked;
    EXPECT_EQ(screens[asked].rowText(21), padded(kNetWorth)) << asked;
  }
  EXPECT_EQ(run.sink.bytes, "");
}

TEST(PositionReport, PrintedReportIsFiftyOneLinesAndTheFormFeed) {
  for (const std::string answer : {"y", "Y"}) {
    // The spaces are needed here too, because the pass on the screen runs before the question.
    ReportRun run("   " + answer + "\r");
    EXPECT_EQ(orbek::printFinancialPosition(run.console, household()), Step::MainMenu) << answer;
    std::vector<std::string> expected = printedHead("JONES");
    // On paper the items stand on successive lines, and the two total lines left off the screen
    // appear. The projected totals add the item figures: 10499 + 1100 + 1799 + 2874 = 16272 after
    // one year.
    expected.insert(
        expected.end(),
        {
            zeroItem("Savings Bonds             "),
            zeroItem("Checking Accounts         "),
            zeroItem("Insurance Cash Value      "),
            zeroItem("Gold and Silver           "),
            zeroItem("Bonds and Preferred Stocks"),
            kCommonStocks,
            zeroItem("Mutual Funds              "),
            zeroItem("Options                   "),
            zeroItem("Limited Partnerships      "),
            zeroItem("IRAs and Keoghs           "),
            zeroItem("Vested Pension Benefits   "),
            zeroItem("Annuities                 "),
            zeroItem("Personal Residence(s)     "),
            zeroItem("Investment Real Estate    "),
            zeroItem("Household Effects         "),
            zeroItem("Automobiles               "),
            zeroItem("Boats                     "),
            zeroItem("Jewelry and Furs          "),
            zeroItem("Collectibles              "),
            zeroItem("Hobby Equipment           "),
            zeroItem("Other Assets              "),
            "",
            // The stored 15501.5 gives the current figure; the projections add the items.
            "            Total Assets                  15501    16272    19303     29691 ",
            "",
            "        Liabilities",
            "",
            kMortgages,
            zeroItem("Bank Loans                "),
            zeroItem("Insurance Loans           "),
            zeroItem("Stock Margin Loans        "),
            kCreditCards,
            zeroItem("Charge Accounts           "),
            zeroItem("Income Tax Liabilities    "),
            zeroItem("Property Taxes (Annual)   "),
            zeroItem("Liability Judgement       "),
            zeroItem("Child Support (Annual)    "),
            zeroItem("Alimony                   "),
            zeroItem("Other Liabilities         "),
            "",
            "            Total Liabilities              5800     5549     4872      3793 ",
            "",
            kNetWorth,
            "\f",
        });
    ASSERT_EQ(expected.size(), 52u);
    EXPECT_EQ(run.sink.bytes, fileLines(expected)) << answer;
    // The screen stays empty during the printer pass.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(run.screen.rowText(row), std::string(80, ' ')) << answer << ", row " << row;
    }
    EXPECT_EQ(run.screen.row(), 2) << answer;
    EXPECT_EQ(run.screen.column(), 1) << answer;
  }
}

// Splits at CR LF. An empty line gives an empty string, and text after the last CR LF is dropped.
std::vector<std::string> printedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

TEST(PositionReport, NegativeNetWorthTakesTheOneDigitPad) {
  orbek::OrbekState state = household();
  setItem(state, 26, 50000, 1);
  state.netWorthInventory[orbek::kTotalLiabilities] = 50800.6f;
  ReportRun run("   y\r");
  orbek::printFinancialPosition(run.console, state);
  const std::vector<std::string> lines = printedLines(run.sink.bytes);
  // floor(15501.5 - 50800.6) = -35300; the projected columns are 16272 - 50800 and so on.
  // Each figure stands three columns further right than a positive one would, and the last
  // one goes on to the next line.
  const std::string netWorth =
      "            Net Worth                        -35300       -34528       -31497   ";
  // Of the eight blanks before -21109, three fill the line to column 80 and five open the next
  // one.
  const std::string carriedOver = "     -21109 ";
  ASSERT_EQ(lines.size(), 53u);
  EXPECT_EQ(lines[50], netWorth);
  EXPECT_EQ(lines[51], carriedOver);
  EXPECT_EQ(lines[52], "\f");
  const console::Screen& last = run.keyboard.screens[3];
  // The net worth, otherwise in row 21, stands one row higher because the carried part takes that
  // row.
  EXPECT_EQ(last.rowText(20), netWorth);
  EXPECT_EQ(last.rowText(21), padded(carriedOver));
}

TEST(PositionReport, ItemLineColumnsLineUpWhateverTheFactor) {
  struct Case {
    float amount, growthFactor;
  } const cases[] = {{0, 1},       {7, 1.15f},   {99, 0.95f},   {123456, 0.9f},
                     {2500, 1.1f}, {9999999, 1}, {1000, 2.25f}, {40000, 0.999f}};
  for (const Case& c : cases) {
    console::Screen screen;
    orbek::ColumnTotals totals;
    // The label is filled up to 26 characters, like the others in the report; a shorter one would
    // pull the columns to the left.
    orbek::printPositionLine(screen, Destination::Screen, "Savings Accounts          ",
                             orbek::projectItem(c.amount, c.growthFactor), totals);
    const std::string line = screen.rowText(1);
    // Indexes count from 0, so line[32] is column 33, the blank before the factor, which starts in
    // column 34.
    EXPECT_EQ(line[32], ' ') << c.amount << " at " << c.growthFactor;
    EXPECT_NE(line[33], ' ') << c.amount << " at " << c.growthFactor;
    // The figures end in these columns, with a blank behind: 10000 as the current amount fills
    // columns 43 to 47.
    for (int column : {47, 56, 65, 75}) {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[column - 1])))
          << c.amount << " at " << c.growthFactor << ", column " << column << ": " << line;
      EXPECT_EQ(line[column], ' ') << c.amount << " at " << c.growthFactor << ", " << column;
    }
    // Double spaced on the screen.
    EXPECT_EQ(screen.row(), 3);
    // Printing a line also adds its figures to the totals, so after one line they equal the item's
    // own.
    EXPECT_EQ(totals.after10, orbek::projectItem(c.amount, c.growthFactor).figures.after10);
  }
}

TEST(PositionReport, AmountsOfEightDigitsPushTheLineRight) {
  // The tenth power of 1.6 is about 109.95, so 100000 grows to nearly 11 million, which has eight
  // digits and is printed as 1.099512E+07.
  struct Case {
    float amount, growthFactor;
    std::string printed;
  } const cases[] = {
      // The E form is longer than seven digits: the last item no longer fits and starts a line.
      {12345678, 1,
       "     Savings Accounts            1      1.234568E+07  1.234568E+07 \r\n"
       " 1.234568E+07  1.234568E+07 \r\n"},
      // An 8-digit 10-year figure ends in column 80: on paper that leaves an empty line.
      {100000, 1.6f,
       "     Savings Accounts            1.6     100000   160000   655360  1.099512E+07 \r\n"
       "\r\n"},
  };
  for (const Case& c : cases) {
    // A new printer for each case starts at column 1, so the point where a line breaks depends on
    // that case alone.
    MemorySink sink;
    console::Printer printer(sink);
    orbek::ColumnTotals totals;
    orbek::printPositionLine(printer, Destination::Printer, "Savings Accounts          ",
                             orbek::projectItem(c.amount, c.growthFactor), totals);
    EXPECT_EQ(sink.bytes, c.printed) << c.amount;
  }
}

}  // namespace
