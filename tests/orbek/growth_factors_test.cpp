/*
 * Drives the growth factor screens with scripted keystrokes and checks what they leave on an
 * 80-column fake screen, in the shared OrbekState and in the files ONE and TWO. The tests run from
 * a single input field through the five edit pages and the save question to the choice of a file
 * and the start of a projection. Where a script ends before the code stops asking, the fake
 * keyboard throws OutOfKeys, which leaves the screen as it stood at the waiting prompt. The state
 * carries the factors and the number of the current file from one step to the next, so a test sets
 * both before it calls a later step directly.
 */
#include "orbek/growth_factors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "tests/support/fake_console.hpp"
#include "tests/support/file_lines.hpp"
#include "tests/support/net_worth_file.hpp"
#include "tests/support/padded_row.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/screen_checks.hpp"

namespace {

using namespace std::string_literals;
using orbek::Step;
using test_support::ConsoleAfterMenu;
using test_support::expectColors;
using test_support::expectRows;
using test_support::fileLines;
using test_support::InScratchFolder;
using test_support::netWorthFileText;
using test_support::OutOfKeys;
using test_support::padded;

const std::string kBlankRow(80, ' ');

// The field on row 5 after the edit page printed the factor 1.15 there.
struct FieldFixture {
  // The printed text puts "G.F.=" in columns 28 to 32, the sign position in 33 and the digits 1.15
  // in 34 to 37. printLine moves the cursor off the row, so the second locate brings it back to
  // row 5 before the field is entered.
  explicit FieldFixture(const std::string& keys) : c(keys) {
    c.screen.locate(5, 1);
    c.screen.printLine(std::string(27, ' ') + "G.F.= 1.15 ");
    c.screen.locate(5, 1);
  }
  // The row and the old factor passed here must match what the constructor printed, because the
  // tests compare the typed characters with the 1.15 already on row 5.
  float enter() { return orbek::enterGrowthFactor(c.console, 5, 1.15f); }
  ConsoleAfterMenu c;
};

// The number is read from the start of the text and ends at the first character that does not fit,
// so "1.2.3" gives 1.2. Text without a number, zero and a number too large for a float keep the
// old 1.15, while a negative factor is accepted.
TEST(EnterGrowthFactor, TypedTextGivesTheNewFactorOrKeepsTheOld) {
  struct Case {
    std::string keys;
    float expected;
  } const cases[] = {
      {"\r", 1.15f},
      {"0\r", 1.15f},
      {"abc\r", 1.15f},
      {".\r", 1.15f},
      {"1.2x\r", 1.2f},
      {"-1\r", -1.0f},
      {"  1.1\r", 1.1f},
      {"1.2.3\r", 1.2f},
      {".95\r", 0.95f},
      {"1e99\r", 1.15f},  // beyond single precision: no number
      {"2\b1.5\r", 1.5f},
      {"\b\b1.1\r", 1.1f},
      {"1\0K\0S\0G.3\r"s, 1.3f},        // Left, Del and Home are not taken
      {"1\t.4\x1b\x7f\x7f.1\r", 1.1f},  // Tab and Escape are not taken; DEL erases
  };
  // A fresh fixture per case keeps the cursor, the screen and the remaining keys of one case out
  // of the next.
  for (const Case& test : cases) {
    FieldFixture f(test.keys);
    EXPECT_EQ(f.enter(), test.expected) << test.keys;
    // No key may be left over: ignored keys have to be read and dropped, and reading has to go on
    // up to the final Enter.
    EXPECT_TRUE(f.c.keyboard.exhausted()) << test.keys;
  }
}

// The old value is not cleared when typing starts, so "2" over "1.15" leaves "2.15" on the screen.
// The result is still 2, which shows that the number comes from the typed keys and not from the
// row. Enter leaves the cursor on the row, one column after the typed text.
TEST(EnterGrowthFactor, TypingStartsInColumn34OverTheShownValue) {
  FieldFixture f("2\r");
  EXPECT_EQ(f.enter(), 2.0f);
  EXPECT_EQ(f.c.screen.rowText(5), padded(std::string(27, ' ') + "G.F.= 2.15"));
  EXPECT_EQ(f.c.screen.row(), 5);
  EXPECT_EQ(f.c.screen.column(), 35);
}

// "12" covers "1." in columns 34 and 35, and Backspace then blanks column 35, giving "1 15": the
// erased character becomes a space and the old point does not return. In an empty field Backspace
// changes nothing, so the label to the left is protected. Neither script has an Enter, hence the
// OutOfKeys.
TEST(EnterGrowthFactor, BackspaceBlanksTheLastCharacterAndStopsAtTheFieldStart) {
  FieldFixture typed("12\b");
  EXPECT_THROW(typed.enter(), OutOfKeys);
  EXPECT_EQ(typed.c.screen.rowText(5), padded(std::string(27, ' ') + "G.F.= 1 15"));
  EXPECT_EQ(typed.c.screen.column(), 35);

  FieldFixture empty("\b\b");
  EXPECT_THROW(empty.enter(), OutOfKeys);
  EXPECT_EQ(empty.c.screen.rowText(5), padded(std::string(27, ' ') + "G.F.= 1.15"));
  EXPECT_EQ(empty.c.screen.column(), 34);
}

// Columns 34 to 80 hold 47 characters. The text "1." with 45 zeros fills them, so the three 9s are
// refused with a beep each. Backspace then frees one place for the 7, whose 7e-45 is too small to
// change a float of 1. The cursor rests at column 81 without wrapping, which is why row 6 must
// stay blank.
TEST(EnterGrowthFactor, FieldTakesAtMost47Characters) {
  const std::string full = "1." + std::string(45, '0');
  FieldFixture f(full + "999\b7\r");
  EXPECT_EQ(f.enter(), 1.0f);
  EXPECT_EQ(f.c.keyboard.beeps, 3);
  EXPECT_EQ(f.c.screen.rowText(5), std::string(27, ' ') + "G.F.= " + full.substr(0, 46) + "7");
  EXPECT_EQ(f.c.screen.rowText(6), kBlankRow);
  EXPECT_EQ(f.c.screen.column(), 81);
}

// The inventory of a read file: unused values set, a few factors other than 1.
orbek::OrbekState readState(int currentFile) {
  orbek::OrbekState state;
  auto& inventory = state.netWorthInventory;
  // Slots 41 to 77 span the factors that the edit pages work on; starting them at 1 means the
  // tests have to name just the exceptions.
  for (int k = 41; k <= 77; ++k) inventory[k] = 1;
  inventory[41] = 1.05f;
  inventory[42] = 0.95f;
  inventory[43] = -1;
  // The float next above 1 prints with the same digits as 1 but is not equal to it, so it tells a
  // comparison of values from a comparison of printed text.
  inventory[44] = std::nextafter(1.0f, 2.0f);
  // These slots are not offered for editing. Slot 65 lies inside the range filled above, so this
  // loop has to come after that one. Values such as 65.5 would show up if a page displayed the
  // slot by mistake or a save moved the values.
  for (int k : {0, 39, 40, 65, 78, 79, 80}) inventory[k] = float(k) + 0.5f;
  inventory[1] = 1000;
  state.currentNetWorthFile = currentFile;
  return state;
}

TEST(EditGrowthFactors, PagesShowLabelsAndFactorsAtTheirRows) {
  struct Label {
    int page, row;
    std::string text;
  } const labels[] = {
      {1, 3, "Savings Accounts"},
      {1, 5, "Money Market Funds"},
      {1, 7, "Certificates of Deposit"},
      {1, 9, "Savings Bonds"},
      {1, 11, "Checking Accounts"},
      {1, 13, "Insurance Cash Value"},
      {1, 15, "Gold and Silver"},
      {1, 17, "Bonds"},
      {2, 3, "Common Stocks"},
      {2, 5, "Mutual Funds"},
      {2, 7, "Options"},
      {2, 9, "Limited Partnerships"},
      {2, 11, "IRA's and Keoghs"},
      {2, 13, "Vested Pension Benefits"},
      {2, 15, "Annuities"},
      {2, 17, "Personal Residence(s)"},
      {3, 3, "Investment Real Estate"},
      {3, 5, "Household Furnishings"},
      {3, 7, "Automobiles"},
      {3, 9, "Boats"},
      {3, 11, "Jewelry and Furs"},
      {3, 13, "Collectibles"},
      {3, 15, "Hobby Equipment"},
      {3, 17, "Other Assets"},
      {4, 3, "Mortgages"},
      {4, 5, "Bank Loans"},
      {4, 7, "Insurance Loans"},
      {4, 9, "Stock Margin Loans"},
      {4, 11, "Credit Card Accounts"},
      {4, 13, "Charge Accounts"},
      {4, 15, "Income Tax Liabilities"},
      {4, 17, "Property Taxes"},
      {5, 3, "Liability Judgement"},
      {5, 5, "Child Support"},
      {5, 7, "Alimony"},
      {5, 9, "Other Liabilities"},
  };
  // Items to accept with Enter before a page comes up: page 3, for example, needs 16.
  const int itemsBefore[] = {0, 8, 16, 24, 32};
  for (int page = 1; page <= 5; ++page) {
    ConsoleAfterMenu c(std::string(itemsBefore[page - 1], '\r'));
    orbek::OrbekState state = readState(1);
    EXPECT_THROW(orbek::editGrowthFactors(c.console, state), OutOfKeys);
    EXPECT_EQ(c.screen.rowText(1), padded("     Enter New Value or Press Return to Accept"));
    EXPECT_EQ(c.screen.rowText(2), kBlankRow);
    int lastRow = 0;
    for (const Label& label : labels) {
      if (label.page != page) continue;
      EXPECT_EQ(c.screen.rowText(label.row), padded("     " + label.text)) << label.text;
      // Page 1 holds the factors that readState sets to other values; their display is checked in
      // the next test.
      if (page > 1) {
        EXPECT_EQ(c.screen.rowText(label.row + 1), padded(std::string(27, ' ') + "G.F.= 1.00"))
            << label.text;
      }
      lastRow = label.row + 1;
    }
    // On page 5 the last factor is on row 10, so row 11 must be blank and nothing of the longer
    // page 4 may remain. On the other pages the row checked is 19.
    EXPECT_EQ(c.screen.rowText(lastRow + 1), kBlankRow) << page;
    // The first field is waiting.
    EXPECT_EQ(c.screen.row(), 4) << page;
    EXPECT_EQ(c.screen.column(), 34) << page;
  }
}

// Item i, counted from 0, shows its factor on row 4 + 2i. Row 10 is the float just above 1 and
// prints as plain "1", while row 12 is slot 45, exactly 1, and gets the two decimals. A negative
// factor uses the sign column, so "-1" follows the equals sign directly.
TEST(EditGrowthFactors, ExactlyOneShowsAsOnePointZeroZero) {
  ConsoleAfterMenu c("");
  orbek::OrbekState state = readState(1);
  EXPECT_THROW(orbek::editGrowthFactors(c.console, state), OutOfKeys);
  const std::string indent(27, ' ');
  expectRows(c.screen, {{4, indent + "G.F.= 1.05"},
                        {6, indent + "G.F.= .95"},
                        {8, indent + "G.F.=-1"},
                        {10, indent + "G.F.= 1"},
                        {12, indent + "G.F.= 1.00"}});
}

// A colour text such as "71" is the foreground digit followed by the background digit. Row 2 and
// the bottom right corner carry no text and so show the colour of the clearing; the other three
// cells are the first characters of the heading, a label and a factor.
TEST(EditGrowthFactors, FirstPageClearsInTheColoursBeforeLaterPagesInGreenOnBlack) {
  struct Case {
    int page;
    std::string cleared;
  } const cases[] = {{1, "71"}, {2, "20"}, {5, "20"}};
  const int itemsBefore[] = {0, 8, 16, 24, 32};
  for (const Case& test : cases) {
    ConsoleAfterMenu c(std::string(itemsBefore[test.page - 1], '\r'));
    orbek::OrbekState state = readState(1);
    EXPECT_THROW(orbek::editGrowthFactors(c.console, state), OutOfKeys);
    expectColors(
        c.screen,
        {{2, 1, test.cleared}, {25, 80, test.cleared}, {1, 6, "70"}, {3, 6, "70"}, {4, 28, "70"}},
        "page " + std::to_string(test.page));
    EXPECT_EQ(c.screen.color(), (console::Color{7, 0})) << test.page;
  }
}

// The 36 Enters accept all the factors, after which the question comes up on row 12. "maybe" is
// refused, rows 13 and 14 stay empty and the question returns on row 15, where the script runs
// out.
TEST(EditGrowthFactors, SaveQuestionInGreenOnBlackAskedAgainAfterTwoEmptyLines) {
  ConsoleAfterMenu c(std::string(36, '\r') + "maybe\r");
  orbek::OrbekState state = readState(1);
  EXPECT_THROW(orbek::editGrowthFactors(c.console, state), OutOfKeys);
  const std::string question = "      Do you want to save the new G.F.'s (y/n)? ? ";
  EXPECT_EQ(c.screen.rowText(11), kBlankRow);
  EXPECT_EQ(c.screen.rowText(12), padded(question + "maybe"));
  expectColors(c.screen, {{12, 1, "20"}});
  EXPECT_EQ(c.screen.rowText(13), kBlankRow);
  EXPECT_EQ(c.screen.rowText(14), kBlankRow);
  EXPECT_EQ(c.screen.rowText(15), padded(question));
}

TEST(EditGrowthFactors, ChangesStayInMemoryAndAreSavedOnlyOnYes) {
  InScratchFolder folder;
  // One entry per field: a new first factor, 34 accepted ones and a new last factor make 36. The
  // last one must land in slot 77, which it does only if slot 65 is passed over.
  const std::string keys = "1.1\r" + std::string(34, '\r') + "-1\r";
  for (const std::string answer : {"n", "N", "y", "Y"}) {
    // The four answers share one folder, so the file saved for "y" has to go before "Y" is tried;
    // otherwise the old file would satisfy the check.
    std::filesystem::remove("TWO");
    ConsoleAfterMenu c(keys + answer + "\r");
    orbek::OrbekState state = readState(2);
    EXPECT_EQ(orbek::editGrowthFactors(c.console, state), Step::FinancialPosition) << answer;
    EXPECT_EQ(state.netWorthInventory[41], 1.1f) << answer;
    EXPECT_EQ(state.netWorthInventory[42], 0.95f) << answer;
    EXPECT_EQ(state.netWorthInventory[77], -1.0f) << answer;
    const bool saved = answer == "y" || answer == "Y";
    EXPECT_EQ(std::filesystem::exists("TWO"), saved) << answer;
    EXPECT_FALSE(std::filesystem::exists("ONE")) << answer;
    // A refused save leaves no file to compare, although the changed factors stay in the state as
    // checked above.
    if (!saved) continue;
    // 1 plus one unit in the last place has the seven digits of 1.
    EXPECT_EQ(folder.read("TWO"), netWorthFileText({{0, ".5"},
                                                    {1, "1000"},
                                                    {39, "39.5"},
                                                    {40, "40.5"},
                                                    {41, "1.1"},
                                                    {42, ".95"},
                                                    {43, "-1"},
                                                    {44, "1"},
                                                    {65, "65.5"},
                                                    {77, "-1"},
                                                    {78, "78.5"},
                                                    {79, "79.5"},
                                                    {80, "80.5"}},
                                                   true));
  }
}

// A new state has file number 0, meaning none chosen, so the save has to ask. The "x" is refused
// and the question is answered again in the same place, which leaves just the 2 on row 8.
TEST(SaveGrowthFactors, WithoutACurrentFileAsksForOneAndKeepsIt) {
  InScratchFolder folder;
  ConsoleAfterMenu c("x\r2\r");
  // The edit pages ask their save question in green on black; the direct call here starts from the
  // same colours.
  c.screen.setColor(2, 0);
  orbek::OrbekState state;
  state.netWorthInventory[1] = 500;
  orbek::saveGrowthFactors(c.console, state);
  EXPECT_EQ(state.currentNetWorthFile, 2);
  expectColors(c.screen, {{1, 1, "20"}});
  EXPECT_EQ(c.screen.rowText(8),
            padded(std::string(7, ' ') + "SAVE AS FILE NUMBER 1 or 2 ?  (1 / 2) ? 2"));
  expectRows(c.screen, {{10, "         (1)  Your Standard NW File"},
                        {11, "         (2)  Alternate NW File"}});
  EXPECT_EQ(folder.read("TWO"), netWorthFileText({{1, "500"}}));
  EXPECT_FALSE(std::filesystem::exists("ONE"));

  // A later save in the run goes to the same file without asking.
  state.netWorthInventory[1] = 600;
  // The script is used up by now, so asking for the file number again would throw OutOfKeys and
  // fail the test.
  orbek::saveGrowthFactors(c.console, state);
  EXPECT_EQ(folder.read("TWO"), netWorthFileText({{1, "600"}}));
}

// Both answers are refused, and the next one is taken on the same row: "one" has replaced "3", and
// the cursor waits right after the question, which starts in column 8. The file number stays 0
// until an answer is accepted.
TEST(ChooseNetWorthFile, OtherAnswersGetReenterAndTheQuestionAgain) {
  ConsoleAfterMenu c("3\rone\r");
  orbek::OrbekState state;
  EXPECT_THROW(orbek::chooseNetWorthFile(c.console, state), OutOfKeys);
  const std::string question = "PRINT 'NET WORTH' FILE NUMBER 1 or 2  ? ";
  expectRows(c.screen, {{3, std::string(7, ' ') + question + "one"}, {4, "  ??Reenter"}});
  EXPECT_EQ(c.screen.rowText(5), kBlankRow);
  expectRows(c.screen,
             {{6, "         (1)  Your Standard NW File"}, {7, "         (2)  Alternate NW File"}});
  EXPECT_EQ(c.screen.row(), 3);
  EXPECT_EQ(c.screen.column(), 8 + int(question.size()));
  EXPECT_EQ(state.currentNetWorthFile, 0);
}

// Values are read leniently: "12abc" gives 12, leading blanks are skipped and "cash" gives 0. The
// answer " 2" may have a leading blank too. File ONE exists with other contents, so reading the
// wrong file would be noticed.
TEST(ChooseNetWorthFile, ReadsAllValuesOfTheChosenFile) {
  InScratchFolder folder;
  folder.write("TWO", netWorthFileText({{0, "-3.5"},
                                        {1, "125000"},
                                        {2, "12abc"},
                                        {3, "  7"},
                                        {4, "cash"},
                                        {25, "1.234568E+07"},
                                        {41, "1.05"},
                                        {42, ".95"},
                                        {80, "80"}}));
  folder.write("ONE", netWorthFileText({}, true));
  ConsoleAfterMenu c(" 2\r");
  orbek::OrbekState state;
  // The 9s make a slot that the read leaves untouched stand out, since unlisted slots are expected
  // to become 0.
  state.netWorthInventory.fill(9);
  EXPECT_EQ(orbek::chooseNetWorthFile(c.console, state), Step::StartProjection);
  EXPECT_EQ(state.currentNetWorthFile, 2);
  orbek::NetWorthInventory expected{};
  expected[0] = -3.5f;
  expected[1] = 125000;
  expected[2] = 12;
  expected[3] = 7;
  expected[25] = 12345680;
  expected[41] = 1.05f;
  expected[42] = 0.95f;
  expected[80] = 80;
  for (int k = 0; k < 81; ++k) EXPECT_EQ(state.netWorthInventory[k], expected[k]) << k;
}

// A file has to supply 81 values, slots 0 to 80, so 80 lines are just one short and fail in the
// same way as an empty file.
TEST(ChooseNetWorthFile, MissingOrShortFileIsARunTimeFailure) {
  struct Case {
    const char* name;
    int lines;  // -1: no file
    const char* message;
  } const cases[] = {{"missing", -1, "File not found"},
                     {"short", 80, "Input past end of file"},
                     {"empty", 0, "Input past end of file"}};
  for (const Case& test : cases) {
    InScratchFolder folder;
    if (test.lines >= 0) folder.write("ONE", fileLines(std::vector<std::string>(test.lines, "5")));
    ConsoleAfterMenu c("1\r");
    orbek::OrbekState state;
    try {
      orbek::chooseNetWorthFile(c.console, state);
      // Reached only when the read returns normally, which would otherwise let the case pass
      // without checking a message.
      ADD_FAILURE() << test.name;
    } catch (const console::RunTimeFailure& failure) {
      EXPECT_STREQ(failure.what(), test.message) << test.name;
    }
  }
}

// Two answers are given and the third prompt finds no keys, so the whole page can be checked while
// the question on row 22 is waiting. Year and name are already stored in the state by then.
TEST(StartProjection, AsksYearAndNameUnderTheExplanation) {
  ConsoleAfterMenu c("1994\rThe Smiths\r");
  orbek::OrbekState state;
  EXPECT_THROW(orbek::startProjection(c.console, state), OutOfKeys);
  EXPECT_EQ(state.currentYear, 1994.0f);
  EXPECT_EQ(state.reportName, "The Smiths");
  expectRows(c.screen, {
                           {1, ""},
                           {2, "    Current Net Worth and 10-Year Projections"},
                           {3, "      Based on Assigned Growth Rates"},
                           {4, ""},
                           {5, ""},
                           {6, "      Current Year (Date) ? 1994"},
                           {7, ""},
                           {8, "      Name: ? The Smiths"},
                           {9, ""},
                           {10, ""},
                           {11, "      Annual Growth Factors (G.F.) for Each Item"},
                           {12, "       in the Net Worth Inventory"},
                           {13, ""},
                           {14, ""},
                           {15, "       A  G.F. of 1.15   means a 15 % Annual Growth"},
                           {16, ""},
                           {17, "       A  G.F. of 1.00   means No Growth"},
                           {18, ""},
                           {19, "       A  G.F. of 0.95   means 5 % Depreciation per year"},
                           {20, ""},
                           {21, ""},
                           {22, "      Do you want to change the G.F.'s (y/n)? ? "},
                       });
  EXPECT_EQ(c.screen.row(), 22);
}

// Only a single letter is accepted, in either case. In the last script "yes" and an empty line are
// both refused before "n" leads on to the report.
TEST(StartProjection, AnswerLeadsToTheEditPagesOrTheReport) {
  struct Case {
    std::string answers;
    Step next;
  } const cases[] = {{"y", Step::EditGrowthFactors},
                     {"Y", Step::EditGrowthFactors},
                     {"n", Step::FinancialPosition},
                     {"N", Step::FinancialPosition},
                     {"yes\r\rn", Step::FinancialPosition}};
  for (const Case& test : cases) {
    ConsoleAfterMenu c("1994\rThe Smiths\r" + test.answers + "\r");
    orbek::OrbekState state;
    EXPECT_EQ(orbek::startProjection(c.console, state), test.next) << test.answers;
  }
}

// The repeated question belongs three rows below row 22, on row 25, but the screen scrolls up by
// one. The heading therefore moves from row 2 to row 1, the refused answer from 22 to 21, and the
// new question stands on row 24.
TEST(StartProjection, OtherAnswersAskAgainTwoLinesLowerAndScroll) {
  ConsoleAfterMenu c("1994\rThe Smiths\rmaybe\r");
  orbek::OrbekState state;
  EXPECT_THROW(orbek::startProjection(c.console, state), OutOfKeys);
  const std::string question = "      Do you want to change the G.F.'s (y/n)? ? ";
  expectRows(c.screen,
             {{1, "    Current Net Worth and 10-Year Projections"}, {21, question + "maybe"}});
  EXPECT_EQ(c.screen.rowText(22), kBlankRow);
  EXPECT_EQ(c.screen.rowText(23), kBlankRow);
  EXPECT_EQ(c.screen.rowText(24), padded(question));
}

}  // namespace
