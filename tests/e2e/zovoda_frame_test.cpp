/*
 * Checks the screens around ZOVODA's data entry: title, notice, file question, menu, program
 * information, time span and closing screen, with their texts, colors and exit codes. Each run
 * starts the program afresh and types one key string; where it ends decides which screen is
 * compared, so a walk through several screens is tested by runs with longer and longer strings.
 * Status 0 goes with leaving by D or the closing screen, 1 with the failure report, and 2 with
 * keys that stop while the program still waits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/harness.hpp"
#include "tests/support/households.hpp"
#include "tests/support/padded_row.hpp"
#include "tests/support/zovoda_menu.hpp"

namespace {

using test_support::extended;
using test_support::kMenuRows;
using test_support::padded;
using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kZovoda = ZOVODA_PATH;

const std::string kFileQuestion = "Do You Have Your 'Personal Zovodament File' on Disk (y/n)? ? ";
const std::string kEscape(1, 27);

// A single user's record.
const std::string kRecord = test_support::zovodamentFileText(test_support::kSingleAt65);
// Title, notice, the file recalled, the data report's name, date and printer question, and a
// time span of 25 years: the menu.
const std::string kToMenu = " cy\rAnn\r1 May 2026\rn\r25\r";

// The string holds no space, so the title must still stand after it. Among the ignored keys are q
// and *, which leave the program from the menu, and the extended key 59, F1.
TEST(ZovodaFrame, TitleTextsStandOnBlueOverBlackAndOnlyTheSpaceBarGoesOn) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kZovoda, folder, "\rabCD" + extended(59) + "q*");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{7, 25, "TALLOWAY"},
                                  {8, 25, "    ZOVODAMENT PROGRAM    "},
                                  {10, 31, "FOR THE IBM PC"},
                                  {11, 28, "The Talloway Project"},
                                  {13, 28, "Copyright (c) 2026"},
                                  {14, 21, "Free software under the MIT License"},
                                  {16, 32, "Version 3.1"},
                                  {19, 24, "PRESS SPACE BAR TO CONTINUE"}});
  // Of the two digits the first is the text color and the second the background: 71 is white on
  // blue, 70 white on black, 07 black on white. The cells are the ends of the texts and their
  // neighbors. The prompt has 27 characters from column 24, so column 50 is its last and 51 is
  // already 70.
  expectColors(run, {
                        {7, 25, "71"},
                        {8, 25, "71"},
                        {8, 50, "71"},
                        {14, 55, "71"},
                        {16, 42, "71"},
                        {19, 24, "07"},
                        {19, 50, "07"},
                        {1, 1, "70"},
                        {7, 33, "70"},
                        {19, 51, "70"},
                        {25, 80, "70"},
                    });
}

// The c after the D would go on to the file question if D did not end the program.
TEST(ZovodaFrame, NoticeOfTheTwoProgramsIgnoresOtherKeysAndDEndsAtOnce) {
  for (const std::string key : {"d", "D"}) {
    ScratchFolder folder;
    const test_support::Run run = runProgram(kZovoda, folder, " xq\r " + key + "c");
    EXPECT_EQ(run.status, 0) << key;
    // 25 rows of 80 characters, each with one more to end the row: nothing may be printed after
    // the screen.
    EXPECT_EQ(run.dump.size(), 25u * 81u) << key;
    test_support::expectTexts(
        run, {{3, 2, "TALLOWAY consists of two programs: ORBEK and ZOVODA."},
              {4, 1, "A program description of each of these programs and program inform-"},
              {5, 1, "ation are found in the MENU of the ORBEK program.  To access this"},
              {6, 1, "MENU, return to DOS and call up ORBEK (or orbek).  Otherwise, continue"},
              {7, 1, "with the ZOVODA program."},
              {17, 28, "PRESS C TO CONTINUE"},
              {19, 28, "PRESS D TO RETURN TO DOS"}});
    expectColors(run, {{17, 28, "07"}, {19, 51, "07"}, {1, 1, "71"}, {17, 47, "71"}});
    // This text belongs to the closing screen, which Q and * pass through and D skips.
    EXPECT_EQ(run.dump.find("Other financial programs"), std::string::npos) << key;
  }
}

// Only a single y or n counts: yes, no and the empty answer are each refused. As the screen is
// cleared every time, one question is left on row 4 and no trace of the earlier answers.
TEST(ZovodaFrame, FileQuestionIsAskedAgainOnAClearedScreen) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kZovoda, folder, " Cyes\rno\r\r");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.rows[4], " " + kFileQuestion + std::string(80 - 1 - kFileQuestion.size(), ' '));
  for (int row = 1; row <= 25; ++row) {
    if (row == 4) continue;
    EXPECT_EQ(run.rows[row], std::string(80, ' ')) << row;
  }
  expectColors(run, {{25, 80, "71"}});
}

// The capital Y is taken as yes, and the recall then fails because the folder is empty.
TEST(ZovodaFrame, YesWithoutAFileEndsWithTheFailureReport) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kZovoda, folder, " cY\r");
  EXPECT_EQ(run.status, 1);
  test_support::expectTexts(run, {{4, 2, kFileQuestion + "Y"}, {13, 10, "Recalling the File"}});
  EXPECT_NE(run.dump.find("File not found in askForZovodamentFile"), std::string::npos) << run.dump;
  EXPECT_NE(run.dump.find("Hit any key to return to system"), std::string::npos);
  // The failed recall must not leave an empty RP behind, which a later run would find.
  EXPECT_FALSE(folder.exists("RP"));
}

// Space, Escape and Return are among the keys because they do something on other screens; in the
// menu they must do nothing.
TEST(ZovodaFrame, MenuLinesStayWhileKeysOutsideTheTableArrive) {
  ScratchFolder folder;
  folder.write("RP", kRecord);
  const test_support::Run run =
      runProgram(kZovoda, folder, kToMenu + "X9 " + kEscape + "\r" + extended(59) + "0z");
  EXPECT_EQ(run.status, 2);
  expectRows(run, 1, kMenuRows);
  // MAKE SELECTION fills columns 24 to 37 of row 23, so the highlight must end before column 38.
  expectColors(run, {{23, 24, "07"}, {23, 37, "07"}, {23, 38, "71"}, {1, 1, "71"}, {25, 80, "71"}});
}

// At the closing screen x, q and Return are ignored, and only the final space exits. A q still
// waiting from the menu therefore cannot close it unread.
TEST(ZovodaFrame, QAndStarLeaveThroughTheClosingScreen) {
  for (const std::string key : {"Q", "q", "*"}) {
    ScratchFolder folder;
    folder.write("RP", kRecord);
    const test_support::Run run = runProgram(kZovoda, folder, kToMenu + key + "xq\r ");
    EXPECT_EQ(run.status, 0) << key;
    EXPECT_EQ(run.dump.size(), 25u * 81u) << key;
    test_support::expectTexts(run, {{4, 12, "Other financial programs are found on 'orbek'"},
                                    {10, 24, "PRESS SPACE BAR TO EXIT TO DOS"}});
    expectColors(run, {{10, 24, "07"}, {10, 53, "07"}, {1, 1, "71"}}, key);
    EXPECT_EQ(folder.read("RP"), kRecord) << key;
  }
}

// The runs stop on the first page, on the second and back in the menu; each space goes one screen
// further, and x and Return go nowhere.
TEST(ZovodaFrame, ProgramInformationPagesThenTheMenu) {
  ScratchFolder folder;
  folder.write("RP", kRecord);
  // The first page as its wait finds it: scrolled up by two rows, the heading gone.
  test_support::Run run = runProgram(kZovoda, folder, kToMenu + "1x\r");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.dump.find("PROGRAM INFORMATION"), std::string::npos);
  test_support::expectTexts(
      run, {{3, 1, "  Run BASIC STRATEGY first.  This program conserves assets but"},
            {14, 1, "  balance."},
            {16, 1, "  BASIC STRATEGY -- INCOME AFTER TAXES is the same program as"},
            {20, 1, "  on your specific input."},
            {23, 1, "       PRESS SPACE BAR TO CONTINUE"}});
  EXPECT_EQ(run.rows[24], padded(""));
  // These prompts keep the page's 71, unlike the highlighted 07 of the menu and title prompts.
  expectColors(run, {{23, 8, "71"}});

  run = runProgram(kZovoda, folder, kToMenu + "1 x");
  test_support::expectTexts(
      run, {{2, 8, "  PROGRAM INFORMATION (continued)"},
            {5, 1, "  REDUCE PAYOUT conserves assets even more.  It reinvests all"},
            {15, 1, "  IN ASSETS option."},
            {18, 1, "        PRESS SPACE BAR TO CONTINUE"}});
  expectColors(run, {{18, 9, "71"}});

  run = runProgram(kZovoda, folder, kToMenu + "1  ");
  test_support::expectTexts(run, {{2, 20, "ZOVODAMENT PLANNER MENU"}, {23, 24, "MAKE SELECTION"}});
}

TEST(ZovodaFrame, KeySAsksTheTimeSpanAgain) {
  ScratchFolder folder;
  folder.write("RP", kRecord);
  test_support::Run run = runProgram(kZovoda, folder, kToMenu + "s");
  EXPECT_EQ(run.status, 2);
  // The empty row 2, where the menu has its heading, shows that the screen was cleared before the
  // question.
  expectRows(run, {{3, "  Time Span of Study (Number of Years) ? "}, {2, ""}});
  expectColors(run, {{3, 3, "71"}});

  run = runProgram(kZovoda, folder, kToMenu + "S30\r");
  test_support::expectTexts(run, {{2, 20, "ZOVODAMENT PLANNER MENU"}});
}

// The first page of a married user's data entry up to its accept step.
const std::string kFirstPage = " cn\r1996\r65\ry\r62\r4\rm\r";

// kFirstPage stops before the Return that would accept the page, so Escape is typed at the accept
// step.
TEST(ZovodaFrame, EscapeInDataEntryWarnsInGreenOnBlackUntilTheMenuPrompt) {
  ScratchFolder folder;
  test_support::Run run = runProgram(kZovoda, folder, kFirstPage + kEscape + "x\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(
      run, {{3, 10, "This data file is incomplete."},
            {4, 1, "          DO NOT RUN VARIOUS PROGRAM OPTIONS UNTIL FILE IS COMPLETED."},
            {6, 1, "          Use 'New Input Data' (N) "},
            {20, 24, "PRESS SPACE BAR TO CONTINUE"}});
  EXPECT_EQ(run.rows[5], padded(""));
  // The warning itself is still white on blue. The change to 20, green on black, shows from the
  // next screen on.
  expectColors(run, {{3, 10, "71"}, {20, 24, "07"}, {20, 50, "07"}});

  // The time-span question and the menu come up green on black ...
  run = runProgram(kZovoda, folder, kFirstPage + kEscape + " ");
  EXPECT_EQ(run.rows[3], padded("  Time Span of Study (Number of Years) ? "));
  expectColors(run, {{1, 1, "20"}, {3, 3, "20"}});
  run = runProgram(kZovoda, folder, kFirstPage + kEscape + " 25\r");
  test_support::expectTexts(run, {{2, 20, "ZOVODAMENT PLANNER MENU"}, {23, 24, "MAKE SELECTION"}});
  // The highlighted prompt keeps its own 07 inside the green menu.
  expectColors(run, {{1, 1, "20"}, {5, 11, "20"}, {23, 24, "07"}});
  // ... and the screens after the menu's prompt are blue again.
  run = runProgram(kZovoda, folder, kFirstPage + kEscape + " 25\rs");
  expectColors(run, {{1, 1, "71"}, {3, 3, "71"}});
  EXPECT_FALSE(folder.exists("RP"));
}

// With no spouse there is no spouse page, so the offer to stop comes right after the first page.
// Escape there leads to the time span, and the 1995 answers never reach RP.
TEST(ZovodaFrame, KeyNReentersDataEntryAsNewInputData) {
  ScratchFolder folder;
  folder.write("RP", kRecord);
  // A single user's first page, accepted: new input data offers to stop after it.
  const std::string firstPage = "n1995\r65\rn\r3\rm\r\r";
  test_support::Run run = runProgram(kZovoda, folder, kToMenu + firstPage);
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{10, 6, "PRESS SPACE BAR TO CONTINUE"},
                                  {12, 1, "      PRESS ESC IF NO FURTHER CHANGES REQUIRED"}});
  run = runProgram(kZovoda, folder, kToMenu + firstPage + kEscape);
  EXPECT_EQ(run.rows[3], padded("  Time Span of Study (Number of Years) ? "));
  EXPECT_EQ(folder.read("RP"), kRecord);
}

// The benefit grows by 3.5 % a year from the year typed with it, here one step from 1994 to 1995,
// and not by the 4 % inflation on the first page, which would give 1144. The updated amount has to
// survive the way back to the menu and a full new entry.
TEST(ZovodaFrame, UpdatedMaximumBenefitOutlastsTheMenuAndKeyN) {
  ScratchFolder folder;
  folder.write("RP", kRecord);
  // A married household of 1995, you at 65 and your spouse at 62, each with the maximum benefit.
  const std::string firstPage = "1995\r65\ry\r62\r4\rm\r\r";
  const std::string spousePage = "y\rm\r63\r\r";
  const std::string otherPages =
      "1000\r500\r200\r100000\r50000\r25000\r\r"
      "i\r6\r3\r\r"
      "y\ri\rh\r\r";
  // 1100 of 1994 set by the update; its own first page goes back to the menu; key N enters the
  // whole record again and saves it.
  const std::string keys = kToMenu + "u1100\r1994\r " + firstPage + "n\r65\r\r" + "n" + firstPage +
                           spousePage + " " + otherPages + "y\r";
  const test_support::Run run = runProgram(kZovoda, folder, keys);
  EXPECT_EQ(run.status, 2);
  // 1138 = floor(1.00002 x 1100 x 1.035 + 0.1) and 986 = floor(0.86671 x 1138.52 + 0.1); from
  // the starting 1025 of 1993 they would be 1098 and 951.
  const std::string record = folder.read("RP");
  // The line ends around the values make each one match whole, so 1138 cannot be found inside a
  // longer number. The run starts at the year and goes on through the ages and start codes, which
  // ties the two benefits to their places in the record.
  EXPECT_NE(record.find("\r\n1995\r\n65\r\n62\r\n2\r\n5\r\n3\r\n1138\r\n986\r\n"),
            std::string::npos)
      << record;
}

}  // namespace
