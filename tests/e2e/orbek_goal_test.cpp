/*
 * Takes the goal planner behind menu key 3 through its three question pages, the result screen,
 * the summary and the printed copy, and checks text, colours, printer output and exit status. The
 * key constants are joined in page order, so a test stops at a chosen page by leaving off the
 * later pieces and varies a plan by replacing one. Their plan comes to 28867: 10000 times 1.05 to
 * the power 10 is 16289, and ten payments of 1000 grow to 12578. Status 2 means the keys ran out
 * while the program waited, 1 that it stopped with a failure report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"

namespace {

using test_support::expectScreen;
using test_support::printerLines;
using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;

// Title, menu key 3, then the pages of the ten-year plan: 1993 to 2003, 10000 now, a goal of
// 40000, 1000 a year at 5 %, no new income, no obligations.
const std::string kToGoal = " 3";
// Answers to the current year, the goal year, the funds and the goal. Each ends with Enter, so one
// added or dropped here would hand the later answers to the wrong questions.
const std::string kFirstPage = "1993\r2003\r10000\r40000\r";
// Yearly amount, return in percent, then no to a salary increase and no to an inheritance; a yes
// to either would bring up an amount and a year to answer.
const std::string kSecondPage = "1000\r5\rn\rn\r";
const std::string kThirdPage = "n\r";
// A bare Enter accepts a page. It stands after the answers of each page, where an n would ask for
// them again.
const std::string kAccept = "\r";
// Built from the constants above at program start; within one source file these are set up in
// order of definition, so the pieces must stay above it.
const std::string kToResult =
    kToGoal + kFirstPage + kAccept + kSecondPage + kAccept + kThirdPage + kAccept;
// The space leaves the result screen, and the summary then waits at its printer question.
const std::string kToSummary = kToResult + " ";

// The first page of the ten-year plan up to the accept question and the answer given to it,
// and the rows below.
std::vector<test_support::ScreenRow> firstPageRows(
    const std::string& answer, const std::vector<test_support::ScreenRow>& below = {}) {
  // An empty answer leaves the last row at the question mark and its blank, the state of a
  // question still open.
  std::vector<test_support::ScreenRow> rows{
      {2, "         FINANCIAL PLANNING FOR A GOAL -- "},
      {4, "          Increase Asset Base through Systematic Investment"},
      {8, "      Current Year (Date) ? 1993"},
      {10, "      Goal Year (Date) ? 2003"},
      {13, "      Funds Currently Invested in $ ? 10000"},
      {15, "      Goal Investment Level in $ ? 40000"},
      {18, "       ARE THE ABOVE DATA CORRECT (Return/n)?"},
      {19, "       PRESS RETURN KEY TO ACCEPT ? " + answer}};
  // The callers pass screen rows counted from the top, such as 22 and 23 for a second accept
  // question, not distances from row 19.
  rows.insert(rows.end(), below.begin(), below.end());
  return rows;
}

// The summary rows of the ten-year plan with the salary, inheritance and obligation lines and
// the level given.
std::vector<test_support::ScreenRow> summaryRows(const std::string& newIncome,
                                                 const std::string& obligations,
                                                 const std::string& level) {
  // The two texts bring their own leading blank and unit, as in " 0  per year". The starting years
  // of 1993 and the inheritance of 0 are fixed, which fits a plan without new income or
  // obligations; tests with such amounts compare single rows instead.
  return {{2, "                 FINANCIAL PLANNING FOR A GOAL"},
          {4, "      Current Year = 1993"},
          {5, "      Goal Year = 2003"},
          {7, "      Current Investments:  $ 10000"},
          {8, "      Investment Goal:  $ 40000"},
          {9, "      Annual Addition to Investments:  $ 1000"},
          {10, "      Expected Rate of Return =  5 %"},
          {12, "      New Sources of Income"},
          {13, "       Salary Increase/Bonus:  $" + newIncome},
          {14, "        starting in 1993"},
          {15, "       Inheritance/Other:  $ 0  in 1993"},
          {17, "      Special Financial Obligations:  $" + obligations},
          {18, "        starting in 1993"},
          {20, "      Result:"},
          {21, "       Projected Investment Level in Year 2003  =  $ " + level},
          {23, "                       To Printer (y/n)?? "}};
}

TEST(OrbekGoal, FirstPageAsksAgainBelowTheOldAnswers) {
  ScratchFolder folder;
  test_support::Run run = runProgram(kOrbek, folder, kToGoal + kFirstPage);
  EXPECT_EQ(run.status, 2);
  expectScreen(run, firstPageRows(""));
  expectColors(run, {{8, 7, "71"}});

  // The two empty lines before the funds scroll the page up by two rows.
  run = runProgram(kOrbek, folder, kToGoal + kFirstPage + "n\r1994\r2004\r");
  // The second round starts on row 21, two below the answer n on row 19, and puts its goal year on
  // row 23. The funds question would then land on row 26; the screen moves up by two to keep it on
  // row 24, and the older rows move along, the first year from 8 to 6.
  expectScreen(run, {{2, "          Increase Asset Base through Systematic Investment"},
                     {6, "      Current Year (Date) ? 1993"},
                     {8, "      Goal Year (Date) ? 2003"},
                     {11, "      Funds Currently Invested in $ ? 10000"},
                     {13, "      Goal Investment Level in $ ? 40000"},
                     {16, "       ARE THE ABOVE DATA CORRECT (Return/n)?"},
                     {17, "       PRESS RETURN KEY TO ACCEPT ? n"},
                     {19, "      Current Year (Date) ? 1994"},
                     {21, "      Goal Year (Date) ? 2004"},
                     {24, "      Funds Currently Invested in $ ? "}});

  // The answers of the second round are the plan's.
  run = runProgram(kOrbek, folder,
                   kToGoal + kFirstPage + "n\r1994\r2004\r10000\r40000\rno\r\r" + kSecondPage +
                       kAccept + kThirdPage + kAccept + " ");
  // In these keys the "no" is neither accept nor redo, so the question comes again and the bare
  // Enter after it accepts. The summary must then show 1994 and 2004, not the years of the first
  // round.
  test_support::expectTexts(
      run, {{4, 1, "      Current Year = 1994 "}, {5, 1, "      Goal Year = 2004 "}});
}

TEST(OrbekGoal, SecondPageWithNewIncome) {
  ScratchFolder folder;
  // After the yearly amount and the rate come a refused "yes", y with 500 from 2003, and a capital
  // Y with 7000 in 2003. Both amounts fall in the goal year, the edge where no time is left to
  // grow.
  const std::string newIncome = "1000\r5\ryes\ry\r500\r2003\rY\r7000\r2003\r";
  test_support::Run run = runProgram(kOrbek, folder, kToGoal + kFirstPage + kAccept + newIncome);
  EXPECT_EQ(run.status, 2);
  // An answer of yes in full asks again after an empty line; the two empty lines before the
  // question scroll the page up by two rows.
  expectScreen(run, {{2, "      Expected Rate of Return on Investments (%) ? 5"},
                     {5, "      Do You Expect Any New Sources of Income in the Future"},
                     {6, "        Which You Can Invest?"},
                     {8, "       *Major Salary Increase/Bonus (y/n) ? yes"},
                     {10, "       *Major Salary Increase/Bonus (y/n) ? y"},
                     {12, "         Amount of Increase in $ ? 500"},
                     {14, "         Starts in Year (Date) ? 2003"},
                     {16, "       *Inheritance or Other (y/n) ? Y"},
                     {18, "         Amount in $ ? 7000"},
                     {20, "         Which Year (Date) ? 2003"},
                     {23, "        ARE THE ABOVE DATA CORRECT (Return/n)?"},
                     {24, "        PRESS RETURN KEY TO ACCEPT ? "}});

  // New income in the goal year: one payment of the increase and the inheritance as it is,
  // 28867 + 500 + 7000.
  run =
      runProgram(kOrbek, folder,
                 kToGoal + kFirstPage + kAccept + newIncome + kAccept + kThirdPage + kAccept + " ");
  // The increase counts for the goal year itself, one payment that earns no return; if that year
  // were left out, the level would be 35867.
  test_support::expectTexts(
      run, {{13, 1, "       Salary Increase/Bonus:  $ 500  per year "},
            {14, 1, "        starting in 2003 "},
            {15, 1, "       Inheritance/Other:  $ 7000  in 2003 "},
            {21, 1, "       Projected Investment Level in Year 2003  =  $ 36367 "}});

  // A redo clears the page and sets the defaults again.
  run = runProgram(kOrbek, folder, kToGoal + kFirstPage + kAccept + newIncome + "n\r2000\r6\r");
  // Unlike the first page, which goes on below its old answers, this one starts again at its top
  // row.
  expectScreen(run, {{2, "      How Much Can You Invest Each Year in $ ? 2000"},
                     {4, "      Expected Rate of Return on Investments (%) ? 6"},
                     {7, "      Do You Expect Any New Sources of Income in the Future"},
                     {8, "        Which You Can Invest?"},
                     {10, "       *Major Salary Increase/Bonus (y/n) ? "}});
  run = runProgram(kOrbek, folder,
                   kToGoal + kFirstPage + kAccept + newIncome + "n\r1000\r5\rn\rn\r" + kAccept +
                       kThirdPage + kAccept + " ");
  // The level is back at 28867 and not 36367: the 500 and the 7000 of the first round must be
  // forgotten together with their year once the second round answers n to both.
  expectScreen(run, summaryRows(" 0  per year", " 0  per year", "28867"));
}

TEST(OrbekGoal, ThirdPageRedoLeavesNoObligationBehind) {
  ScratchFolder folder;
  const std::string toThirdPage = kToGoal + kFirstPage + kAccept + kSecondPage + kAccept;
  const std::string obligations = "y\r3000\r1996\r2000\r";
  test_support::Run run = runProgram(kOrbek, folder, toThirdPage + obligations);
  EXPECT_EQ(run.status, 2);
  expectScreen(run,
               {{2, "      Do You have Future Financial Obligations which You will not be"},
                {3, "        able to handle from your Annual Income?"},
                {4, "        e.g., Family Member Support (y/n) ? y"},
                {6, "        Enter Annual Amount Needed in $ ? 3000"},
                {8, "        Starts in Year (Date) = ? 1996"},
                {10, "        Ends in Year (Date)  = ? 2000"},
                {13, "      This Savings Plan invests the annual amounts chosen by you and"},
                {14, "       invests all new income.  It withdraws funds from your investments"},
                {15, "       for the special obligations indicated."},
                {19, "       ARE THE ABOVE DATA CORRECT (Return/n)?"},
                {20, "       PRESS RETURN KEY TO ACCEPT ? "}});

  // An answer that fits no choice asks again below it, the question starting in column 1.
  run = runProgram(kOrbek, folder, toThirdPage + obligations + "n\rmaybe\r");
  expectScreen(run, {{2, "      Do You have Future Financial Obligations which You will not be"},
                     {3, "        able to handle from your Annual Income?"},
                     {4, "        e.g., Family Member Support (y/n) ? maybe"},
                     {5, "Do You have Future Financial Obligations which You will not be"},
                     {6, "        able to handle from your Annual Income?"},
                     {7, "        e.g., Family Member Support (y/n) ? "}});

  // With the obligation kept: 28867 less four payments of 3000 grown to 2000, their end year.
  run = runProgram(kOrbek, folder, toThirdPage + obligations + kAccept + " ");
  // 1996 to 2000 counts as four payments, not five: 3000 times 4.3101 at 5 % is 12930, and taking
  // that from the unrounded level leaves 15936. The 12930 is not grown on from 2000 to 2003.
  test_support::expectTexts(
      run, {{17, 1, "      Special Financial Obligations:  $ 3000  per year "},
            {18, 1, "        starting in 1996 "},
            {21, 1, "       Projected Investment Level in Year 2003  =  $ 15936 "}});

  run = runProgram(kOrbek, folder, toThirdPage + obligations + "n\rmaybe\rN\r" + kAccept + " ");
  // The 3000 was entered in the first round; a level of 15936 or a starting year of 1996 here
  // would mean that it survived the redo.
  expectScreen(run, summaryRows(" 0  per year", " 0  per year", "28867"));
}

TEST(OrbekGoal, AcceptQuestionsAskedAgainAfterTheirLeadIns) {
  // Each page's question asked again after an answer that is neither accept nor redo: two
  // empty lines before it on the first page, one on the second and the third.
  struct Case {
    std::string keys;
    // The screen after the answer, with the old question above the new one. The list must not be
    // empty, as the loop names the case by its first row.
    std::vector<test_support::ScreenRow> rows;
  };
  const Case cases[] = {
      {kToGoal + kFirstPage + "no\r",
       firstPageRows("no", {{22, "       ARE THE ABOVE DATA CORRECT (Return/n)?"},
                            {23, "       PRESS RETURN KEY TO ACCEPT ? "}})},
      {kToGoal + kFirstPage + kAccept + kSecondPage + "no\r",
       {{2, "      How Much Can You Invest Each Year in $ ? 1000"},
        {4, "      Expected Rate of Return on Investments (%) ? 5"},
        {7, "      Do You Expect Any New Sources of Income in the Future"},
        {8, "        Which You Can Invest?"},
        {10, "       *Major Salary Increase/Bonus (y/n) ? n"},
        {12, "       *Inheritance or Other (y/n) ? n"},
        {15, "        ARE THE ABOVE DATA CORRECT (Return/n)?"},
        {16, "        PRESS RETURN KEY TO ACCEPT ? no"},
        {18, "        ARE THE ABOVE DATA CORRECT (Return/n)?"},
        {19, "        PRESS RETURN KEY TO ACCEPT ? "}}},
      {kToGoal + kFirstPage + kAccept + kSecondPage + kAccept + kThirdPage + "no\r",
       {{2, "      Do You have Future Financial Obligations which You will not be"},
        {3, "        able to handle from your Annual Income?"},
        {4, "        e.g., Family Member Support (y/n) ? n"},
        {7, "      This Savings Plan invests the annual amounts chosen by you and"},
        {8, "       invests all new income.  It withdraws funds from your investments"},
        {9, "       for the special obligations indicated."},
        {13, "       ARE THE ABOVE DATA CORRECT (Return/n)?"},
        {14, "       PRESS RETURN KEY TO ACCEPT ? no"},
        {16, "       ARE THE ABOVE DATA CORRECT (Return/n)?"},
        {17, "       PRESS RETURN KEY TO ACCEPT ? "}}},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const test_support::Run run = runProgram(kOrbek, folder, c.keys);
    EXPECT_EQ(run.status, 2);
    // Marks failures inside expectScreen with the top row of the page, which differs in the three
    // cases; the mark ends with the loop body.
    SCOPED_TRACE(c.rows.front().text);
    expectScreen(run, c.rows);
  }
}

TEST(OrbekGoal, ResultScreenOfAMissedGoal) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, kToResult);
  EXPECT_EQ(run.status, 2);
  // The 10000 grows to 16289, which leaves 23711 for the yearly payments; ten payments of 1 grow
  // to 12.578, and 23711 / 12.578 is 1885. The 9.5 comes from a fit and is no exact solution:
  // compounding at 9.5 % would give about 40343, slightly above the goal.
  expectScreen(run, {{2, "     Current Investment Level = $ 10000"},
                     {4, "      Investment Goal = $ 40000"},
                     {6, "      Projected Investment Level in Year 2003  = $ 28867"},
                     {9, "      You did NOT achieve your goal."},
                     {12, "      To achieve your goal, you must either"},
                     {13, "        invest  $ 1885  each year, or"},
                     {14, "        find an investment paying  9.5  percent."},
                     {22, "                       PRESS SPACE BAR TO CONTINUE"}});
  // Green on black text over the blue the screen was cleared in.
  expectColors(
      run,
      {{1, 1, "71"}, {2, 5, "71"}, {2, 6, "20"}, {14, 9, "20"}, {22, 24, "07"}, {22, 50, "07"}});
}

TEST(OrbekGoal, ResultScreenOfAReachedGoal) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder,
                                           kToGoal + "1993\r2003\r10000\r20000\r" + kAccept +
                                               kSecondPage + kAccept + kThirdPage + kAccept);
  // 28867 passes the goal of 20000, so the verdict and the advice on rows 9 to 14 stay away, while
  // the pause keeps its place on row 22.
  expectScreen(run, {{2, "     Current Investment Level = $ 10000"},
                     {4, "      Investment Goal = $ 20000"},
                     {6, "      Projected Investment Level in Year 2003  = $ 28867"},
                     {22, "                       PRESS SPACE BAR TO CONTINUE"}});
}

TEST(OrbekGoal, AdviceWithoutAFigure) {
  struct Case {
    std::string funds;
    std::string yearly;
    std::string returnPercent;
    std::string level;
    std::string investLine;
    std::string rateLine;
  };
  // The second case has the funds, yearly amount and goal of the missed plan and gets the same 9.5
  // percent, so the -200 entered as return plays no part in the advised rate. Its yearly amount
  // would be a division by zero: 30000 still needed over payments that add up to 0.
  const Case cases[] = {
      // At 0 % the yearly amount is the goal of 40000 over ten payments; with nothing invested
      // the levels of the rate fit are all 0 and no rate reaches the goal.
      {"0", "0", "0", "0", "        invest  $ 4000  each year, or",
       "        find an investment paying a rate that cannot be worked out."},
      // At -200 % the growth factor is -1, back at 1 after ten years: the annual amounts add
      // nothing, whatever their size.
      {"10000", "1000", "-200", "10000",
       "        invest a yearly amount that cannot be worked out, or",
       "        find an investment paying  9.5  percent."},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const test_support::Run run =
        runProgram(kOrbek, folder,
                   kToGoal + "1993\r2003\r" + c.funds + "\r40000\r" + kAccept + c.yearly + "\r" +
                       c.returnPercent + "\rn\rn\r" + kAccept + kThirdPage + kAccept);
    EXPECT_EQ(run.status, 2) << c.returnPercent;
    expectScreen(run, {{2, "     Current Investment Level = $ " + c.funds},
                       {4, "      Investment Goal = $ 40000"},
                       {6, "      Projected Investment Level in Year 2003  = $ " + c.level},
                       {9, "      You did NOT achieve your goal."},
                       {12, "      To achieve your goal, you must either"},
                       {13, c.investLine},
                       {14, c.rateLine},
                       {22, "                       PRESS SPACE BAR TO CONTINUE"}});
  }
}

TEST(OrbekGoal, SummaryAsksForThePrinterUntilAnswered) {
  ScratchFolder folder;
  test_support::Run run = runProgram(kOrbek, folder, kToSummary);
  EXPECT_EQ(run.status, 2);
  expectScreen(run, summaryRows(" 0  per year", " 0  per year", "28867"));
  expectColors(run, {{23, 24, "07"}, {23, 42, "07"}, {4, 7, "71"}});

  // Asked again in the same place, the old answer gone.
  run = runProgram(kOrbek, folder, kToSummary + "maybe\r");
  // "maybe" is neither yes nor no, so the rows match those of the run before it and the question
  // is open again.
  expectScreen(run, summaryRows(" 0  per year", " 0  per year", "28867"));
  run = runProgram(kOrbek, folder, kToSummary + "maybe\rN\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
  expectColors(run, {{1, 1, "71"}});
  EXPECT_EQ(run.printer, "");
}

TEST(OrbekGoal, PrintedCopyWithTheInflationTable) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, kToSummary + "y\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
  // The table divides the level by the growth of prices over the ten years: at 2 % 28867 / 1.2190
  // is 23681, at 12 % 28867 / 3.1058 is 9294. The row for 0 % has to repeat the level.
  const std::vector<std::string> expected{
      "                  FINANCIAL PLANNING FOR A GOAL",
      "",
      "",
      "      Current Year = 1993 ",
      "",
      "      Goal Year = 2003 ",
      "",
      "      Current Investments:  $ 10000 ",
      "",
      "      Investment Goal:  $ 40000 ",
      "",
      "      Annual Addition to Investments:  $ 1000 ",
      "",
      "      Expected Rate of Return =  5 %",
      "",
      "      New Sources of Income",
      "       Salary Increase/Bonus:  $ 0  per year",
      "        starting in 1993 ",
      "       Inheritance/Other:  $ 0  in 1993 ",
      "",
      "      Special Financial Obligations:  $ 0  per year",
      "        starting in 1993 ",
      "",
      "      Result:",
      "       Projected Investment Level in Year 2003  =  $ 28867 ",
      "",
      "",
      "      Effect of Inflation Over 10 -Year Period:",
      "",
      "          Value of Year- 2003 Investments in 1993 Dollars",
      "",
      "",
      "               Rate of            Value in",
      "               Inflation           1993 $",
      "",
      "                   0 %            28867 ",
      "                   2 %            23681 ",
      "                   4 %            19502 ",
      "                   6 %            16119 ",
      "                   8 %            13371 ",
      "                  10 %            11129 ",
      "                  12 %             9294 ",
      "\f",
  };
  const std::vector<std::string> printed = printerLines(run.printer);
  // Runs to the longer of the two lists, so a line too few or too many is reported with its
  // number; the texts in brackets keep the loop from reading past the shorter list.
  for (std::size_t i = 0; i < std::max(expected.size(), printed.size()); ++i) {
    EXPECT_EQ(i < printed.size() ? printed[i] : "(missing)",
              i < expected.size() ? expected[i] : "(none)")
        << "line " << i + 1;
  }
  EXPECT_TRUE(run.printer.ends_with("\f\r\n")) << "bytes after the form feed line";
}

TEST(OrbekGoal, PrintoutThatCannotBeMadeEndsOnTheClearedScreen) {
  struct Case {
    std::string goalYear;
    // A path handed over as TALLOWAY_PRINTER; missing/PRINTER lies in a folder the test does not
    // create.
    std::string printer;
    std::string message;
  };
  // The second case shows how narrow the range of numbers is: 1.12 to the power 993 is about 7
  // times 10 to the power 48, which a C++ double could hold, yet it has to end in Overflow.
  const Case cases[] = {
      {"2003", "missing/PRINTER", "Device unavailable"},
      // A goal year 993 years back: the 12 % row is worth the level times 1.12 to the power 993,
      // beyond the range of numbers; nothing of the page reaches the printer.
      {"1000", "PRINTER.TXT", "Overflow"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const test_support::Run run =
        runProgram(kOrbek, folder,
                   kToGoal + "1993\r" + c.goalYear + "\r10000\r40000\r" + kAccept + kSecondPage +
                       kAccept + kThirdPage + kAccept + " y\r",
                   {{"TALLOWAY_PRINTER", c.printer}});
    EXPECT_EQ(run.status, 1) << c.message;
    expectScreen(run, {{2, c.message + " in planForGoal"}, {4, "Hit any key to return to system"}});
    // This holds for the overflow too, so the lines above the failing row must not be sent while
    // the table is still being worked out.
    EXPECT_EQ(run.printer, "") << c.message;
  }
}

TEST(OrbekGoal, LevelWithoutAFigureEndsTheProgram) {
  struct Case {
    std::string goalYear;
    std::string returnPercent;
    std::string message;
  };
  // The growth factors are 1 + 100/100 = 2 and 1 - 150/100 = -0.5. The half year in 2003.5
  // matters: a negative factor has a real value for whole powers, as the -200 % case of
  // AdviceWithoutAFigure shows, but none for 10.5.
  const Case cases[] = {
      {"3000", "100", "Overflow"},                  // 2 to the power 1007
      {"2003.5", "-150", "Illegal function call"},  // -0.5 to the power 10.5
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const test_support::Run run =
        runProgram(kOrbek, folder,
                   kToGoal + "1993\r" + c.goalYear + "\r10000\r40000\r" + kAccept + "1000\r" +
                       c.returnPercent + "\rn\rn\r" + kAccept + kThirdPage + kAccept);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.dump.find(c.message), std::string::npos) << run.dump;
  }
}

}  // namespace
