/*
 * Follows menu key 4 from eight questions through two result pages to the printer question, and
 * compares screen rows, colours and the printed page. The keys go in a fixed order: kToQuestions,
 * a set of answers, kAccept, then one kPause for each result page. Text is written below what is
 * already there, so expected row numbers depend on how far earlier lines have moved up. The main
 * household falls short of the income it needs; the ample one does not, and the lines on
 * additional money drop out. Keys that run out leave status 2, a failed printer 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"
#include "tests/support/file_lines.hpp"
#include "tests/support/padded_row.hpp"

namespace {

using test_support::expectScreen;
using test_support::fileLines;
using test_support::padded;
using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;

// Title, menu key 4, then a household of 45 that wants 2000 a month at 65, with 5 % inflation,
// 20000 invested, 2000 added a year at 8 % and the annuity rate left at 8 %.
const std::string kToQuestions = " 4";
// Eight answers; the last is a bare Enter that keeps the annuity rate offered. Without it, the
// Enter meant to confirm the data would be taken by the annuity question.
const std::string kAnswers = "45\r65\r2000\r5\r20000\r2000\r8\r\r";
const std::string kAccept = "\r";
const std::string kPause = " ";
// The second pause closes the second result page, after which the printer question is open.
const std::string kToPrinterQuestion = kToQuestions + kAnswers + kAccept + kPause + kPause;
// One that needs 1000 a month at 60 and has 500000 at 6 %, with an annuity at 7 %: more than
// enough.
const std::string kAmpleAnswers = "55\r60\r1000\r4\r500000\r0\r6\r7\r";

// 21 blanks put the text in column 22, where the colour checks look for it.
const std::string kPauseRow = std::string(21, ' ') + "PRESS SPACE BAR TO CONTINUE";

TEST(OrbekIndependence, QuestionsTakeEverySecondRowFromRowSix) {
  ScratchFolder folder;
  // Stops at the annuity question, the last before the confirmation scrolls the screen.
  const test_support::Run run =
      runProgram(kOrbek, folder, kToQuestions + "45\r65\r2000\r5\r20000\r2000\r8\r");
  EXPECT_EQ(run.status, 2);
  // The present age stands on row 6 and the questions after it two rows apart, down to the annuity
  // offer on rows 20 to 22. That leaves no room below: the confirmation would need rows 24 and 25,
  // so it moves the page up.
  expectScreen(run, {{1, "              ACHIEVING FINANCIAL INDEPENDENCE"},
                     {3, "      At what age do you plan to be financially independent?"},
                     {4, "    ENTER THE FOLLOWING INFORMATION:"},
                     {6, "     Present age:  ? 45"},
                     {8, "     Financial independence age:  ? 65"},
                     {10, "     Monthly income required in today's dollars at age  65 :  ? 2000"},
                     {12, "     Projected inflation rate (%):  ? 5"},
                     {14, "     Funds currently invested or available for investment:  ? 20000"},
                     {16, "     Additional annual investment expected:  ? 2000"},
                     {18, "     Expected rate of return on investment funds (%):  ? 8"},
                     {20, "     At age 65 funds will be invested in an annuity at 8 % interest."},
                     {21, "     Press RETURN KEY to accept 8 % value."},
                     {22, "     If you want a different rate on annuity enter value (in %):? "}});
  expectColors(run, {{6, 6, "71"}});
}

TEST(OrbekIndependence, FirstResultPage) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, kToQuestions + kAnswers + kAccept);
  EXPECT_EQ(run.status, 2);
  // The cost of living is cut to two decimals before it is used: 1.05 to the power 20 is 2.6533,
  // shown as 2.65, and 2000 times 2.65 is 5300, where the full factor would give 5307.
  expectScreen(run, {{2, "                      PLANNING FOR FINANCIAL INDEPENDENCE"},
                     {5, "      Present Age:  45"},
                     {7, "      Planned Financial Independence Age:  65"},
                     {9, "      Number of years until finacial independence:  20"},
                     {11, "      Life expectancy at age  65  :  19  years"},
                     {13, "      Monthly income required in todays dollars at age  65  :  $ 2000"},
                     {15, "      Projected inflation rate:   5  %"},
                     {17, "      Cost of living at age  65  based on"},
                     {18, "         5 % inflation over  20 year interval: $ 2.65  per current $"},
                     {20, "      Monthly income required at age  65  in inflated dollars:  $ 5300"},
                     {22, kPauseRow}});
  // The prompt is black on white, while the row below it has the white on blue of the page.
  expectColors(run, {{5, 7, "71"}, {22, 22, "07"}, {23, 1, "71"}});
}

TEST(OrbekIndependence, SecondResultPageScrollsTheFirstAway) {
  ScratchFolder folder;
  const test_support::Run run =
      runProgram(kOrbek, folder, kToQuestions + kAnswers + kAccept + kPause);
  EXPECT_EQ(run.status, 2);
  // 20000 times 1.08 to the power 20, or 4.6610, is 93219; twenty yearly payments of 2000 grow to
  // 91524; together they make 184743. The additional income is the need less the annuity, 5300 -
  // 1528 = 3772.
  expectScreen(run,
               {{2, "      Present investment funds:  $ 20000"},
                {4, "      Annual investment to be made:  $ 2000"},
                {6, "      Expected rate of return on investment funds:   8  %"},
                {8, "      Value of investments after  20  years: $ 184743"},
                {11, "      Payout at age  65  :"},
                {13, "      Monthly income from the $ 184743 , invested in an annuity"},
                {15, "            ( 8 % yield for life; life expectancy =  19  years):  $ 1528"},
                {17, "      Additional monthly income needed from other sources:  $ 3772"},
                {19, "      Total funds needed at age  65  to meet financial goal:  $ 640377"},
                {21, "      Additional investment funds needed now to meet goal:  $ 97845"},
                {23, kPauseRow}});
  expectColors(run, {{23, 22, "07"}});
  // The first pause gave the working colours back to the second page.
  expectColors(run, {{2, 7, "71"}});
}

TEST(OrbekIndependence, PrintedCopyWithTheAlternativeRate) {
  ScratchFolder folder;
  // The date is typed in quotes because of its comma, which in BASIC's INPUT would split it into
  // two answers; the paper shows it without the quotes.
  const test_support::Run run =
      runProgram(kOrbek, folder, kToPrinterQuestion + "y\r\"Dec 22, 1993\"\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
  // Compares the whole paper at once, so empty lines and blanks at line ends count. It joins both
  // result pages without their pause prompts and ends with the alternative rate, which the second
  // screen page does not show.
  EXPECT_EQ(run.printer,
            fileLines({
                "",
                "                       PLANNING FOR FINANCIAL INDEPENDENCE",
                "",
                "                                    Dec 22, 1993",
                "",
                "",
                "      Present Age:  45 ",
                "",
                "      Planned Financial Independence Age:  65 ",
                "",
                "      Number of years until finacial independence:  20 ",
                "",
                "      Life expectancy at age  65  :  19  years",
                "",
                "      Monthly income required in todays dollars at age  65  :  $ 2000 ",
                "",
                "      Projected inflation rate:   5  %",
                "",
                "      Cost of living at age  65  based on ",
                "             5 % inflation over  20 year interval: $ 2.65  per current $",
                "",
                "      Monthly income required at age  65  in inflated dollars:  $ 5300 ",
                "",
                "      Present investment funds:  $ 20000 ",
                "",
                "      Annual investment to be made:  $ 2000 ",
                "",
                "      Expected rate of return on investment funds:   8  %",
                "",
                "      Value of investments after  20  years:  $ 184743 ",
                "",
                "      Payout at age  65  : ",
                "",
                "      Monthly income from the $ 184743 , invested in an annuity",
                "",
                "            ( 8 % yield for life; life expectancy =  19  years):  $ 1528 ",
                "",
                "      Additional monthly income needed from other sources:  $ 3772 ",
                "",
                "      Total funds needed at age  65  to meet financial goal:  $ 640377 ",
                "",
                "",
                "      Additional investment funds needed now to meet goal:  $ 97845 ",
                "",
                "      Alternatively -- without additional investment funds you need",
                "            a rate of return of:   15.4  %",
                "\f",
            }));
}

TEST(OrbekIndependence, PrinterQuestionAndDateEachFollowAnEmptyLine) {
  ScratchFolder folder;
  const test_support::Run asking = runProgram(kOrbek, folder, kToPrinterQuestion);
  EXPECT_EQ(asking.status, 2);
  // The pause prompt stood on row 23; the empty line and the question after it need a row 25, so
  // the prompt moves up to row 22 and the question stands on row 24.
  test_support::expectTexts(
      asking,
      {{22, 1, kPauseRow}, {23, 1, padded("")}, {24, 1, padded("     TO PRINTER? (y/n) ? ")}});

  const test_support::Run dating = runProgram(kOrbek, folder, kToPrinterQuestion + "y\r");
  EXPECT_EQ(dating.status, 2);
  // The empty line and the date question push the rows up by two more, the answered printer
  // question from 24 to 22.
  test_support::expectTexts(dating, {{20, 1, kPauseRow},
                                     {21, 1, padded("")},
                                     {22, 1, padded("     TO PRINTER? (y/n) ? y")},
                                     {23, 1, padded("")},
                                     {24, 1, padded("      Current Date: ? ")}});
  // Nothing may reach the printer before the date is given.
  EXPECT_EQ(dating.printer, "");
}

TEST(OrbekIndependence, OnlyYesPrints) {
  // A "yes" in full and a bare Enter count as no here, whereas the goal planner's printer question
  // comes again after an answer that fits neither choice.
  for (const char* answer : {"n", "N", "yes", ""}) {
    ScratchFolder folder;
    const test_support::Run run = runProgram(kOrbek, folder, kToPrinterQuestion + answer + "\r");
    EXPECT_EQ(run.status, 2) << answer;
    test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
    EXPECT_EQ(run.printer, "") << answer;
  }
}

TEST(OrbekIndependence, AnnuityPayingMoreThanNeededOmitsTheAdditionalLines) {
  ScratchFolder folder;
  // Figures are cut, not rounded: 1.04 to the power 5 is 1.2167, cut to 1.21, so 1000 becomes
  // 1210; 500000 times 1.06 to the power 5 is 669112.79 and shows as 669112. The annuity's 4746
  // exceeds the 1210 needed, so there is no additional income or investment to list.
  const test_support::Run onScreen =
      runProgram(kOrbek, folder, kToQuestions + kAmpleAnswers + kAccept + kPause);
  // Fewer lines: the foot of the first page is still at the top.
  expectScreen(onScreen,
               {{2, "      Monthly income required at age  60  in inflated dollars:  $ 1210"},
                {4, kPauseRow},
                {6, "      Present investment funds:  $ 500000"},
                {8, "      Annual investment to be made:  $ 0"},
                {10, "      Expected rate of return on investment funds:   6  %"},
                {12, "      Value of investments after  5  years: $ 669112"},
                {15, "      Payout at age  60  :"},
                {17, "      Monthly income from the $ 669112 , invested in an annuity"},
                {19, "            ( 7 % yield for life; life expectancy =  23  years):  $ 4746"},
                {21, "      Total funds needed at age  60  to meet financial goal:  $ 170555"},
                {23, kPauseRow}});

  const test_support::Run printed = runProgram(
      kOrbek, folder, kToQuestions + kAmpleAnswers + kAccept + kPause + kPause + "Y\rMAY 1\r");
  // The form feed follows the total at once, with no lines on additional funds or another rate
  // between them.
  const std::string tail = fileLines({
      "            ( 7 % yield for life; life expectancy =  23  years):  $ 4746 ",
      "",
      "      Total funds needed at age  60  to meet financial goal:  $ 170555 ",
      "\f",
  });
  EXPECT_TRUE(printed.printer.ends_with(tail)) << printed.printer;
  EXPECT_EQ(printed.printer.find("Additional"), std::string::npos);
  EXPECT_EQ(printed.printer.find("Alternatively"), std::string::npos);
}

TEST(OrbekIndependence, RedoAsksEverythingAgainBelow) {
  ScratchFolder folder;
  const std::string firstPass = kToQuestions + kAnswers + "n\r";
  const test_support::Run asking = runProgram(kOrbek, folder, firstPass);
  // A redo does not clear the screen. The confirmation, the repeated lead-in and the new first
  // question would reach row 28, so the page has moved up by four: the first answer from row 6 to
  // row 2, and the heading off the top.
  expectScreen(asking,
               {{2, "     Present age:  ? 45"},
                {4, "     Financial independence age:  ? 65"},
                {6, "     Monthly income required in today's dollars at age  65 :  ? 2000"},
                {8, "     Projected inflation rate (%):  ? 5"},
                {10, "     Funds currently invested or available for investment:  ? 20000"},
                {12, "     Additional annual investment expected:  ? 2000"},
                {14, "     Expected rate of return on investment funds (%):  ? 8"},
                {16, "     At age 65 funds will be invested in an annuity at 8 % interest."},
                {17, "     Press RETURN KEY to accept 8 % value."},
                {18, "     If you want a different rate on annuity enter value (in %):? "},
                {20, "        ARE THE ABOVE DATA CORRECT (Return/n)?"},
                {21, "        PRESS RETURN KEY TO ACCEPT ? n"},
                {22, "    ENTER THE FOLLOWING INFORMATION:"},
                {24, "     Present age:  ? "}});

  // Answers that fit no choice ask again; the second set of answers is the one used.
  const test_support::Run redone =
      runProgram(kOrbek, folder, firstPass + "50\r70\r1000\r3\r1000\r100\r5\r6\rno\ry\r");
  // After the refused "no", a y accepts the data as Enter does. The ages must be 50 and 70, not
  // the 45 and 65 of the first pass.
  test_support::expectTexts(
      redone, {{5, 1, "      Present Age:  50 "},
               {7, 1, "      Planned Financial Independence Age:  70 "},
               {13, 1, "      Monthly income required in todays dollars at age  70  :"}});
}

TEST(OrbekIndependence, FiguresWithoutAValueShowATextInstead) {
  ScratchFolder folder;
  // An independence age of 0 (Enter alone) has no life expectancy and so no annuity.
  const test_support::Run run = runProgram(
      kOrbek, folder,
      kToQuestions + "45\r\r2000\r5\r20000\r2000\r8\r\r" + kAccept + kPause + kPause + "y\rX\r");
  // A figure that cannot be worked out does not stop the program: it goes on through both pages
  // and the printout until the keys run out.
  EXPECT_EQ(run.status, 2);
  const std::vector<std::string> printed = test_support::printerLines(run.printer);
  // Each text must equal a whole printed line. The annuity line also loses its life expectancy,
  // since age 0 has none.
  for (const char* line : {
           "      Life expectancy at age  0  : not computable",
           "            ( 8 % yield for life):  not computable",
           "      Total funds needed at age  0  to meet financial goal:  not computable",
       }) {
    EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end())
        << line << run.printer;
  }
  // Without an annuity figure there is no difference to state, so the additional lines are left
  // out just as they are for an ample annuity.
  EXPECT_EQ(run.printer.find("Additional"), std::string::npos);

  // Nothing invested: the annuity pays 0 and no amount invested now scales it up.
  const test_support::Run empty =
      runProgram(kOrbek, folder, kToQuestions + "45\r65\r2000\r5\r0\r0\r8\r\r" + kAccept + kPause);
  // 5300 a month over an annuity of 0 gives no factor to scale the funds by, so a text takes the
  // place of the amount, while the annuity's own 0 still shows as a number.
  test_support::expectTexts(
      empty,
      {{15, 1, "            ( 8 % yield for life; life expectancy =  19  years):  $ 0 "},
       {21, 1, "      Additional investment funds needed now to meet goal:  not computable"}});
}

TEST(OrbekIndependence, PrinterThatCannotBeWrittenEndsTheProgram) {
  ScratchFolder folder;
  // The keys go on to the date, since the printout starts after it.
  const test_support::Run run = runProgram(kOrbek, folder, kToPrinterQuestion + "y\rtoday\r",
                                           {{"TALLOWAY_PRINTER", "missing/PRINTER"}});
  EXPECT_EQ(run.status, 1);
  // The screen was cleared before the first line went to the printer.
  expectScreen(run, {{2, "Device unavailable in planFinancialIndependence"},
                     {4, "Hit any key to return to system"}});
}

}  // namespace
