/*
 * Plays key strings to the program at ORBEK_PATH and compares the text screen it leaves with the
 * expected words and colours, from the title through the menu and its information pages to the
 * closing notice. Each run starts in a scratch folder of its own and shows the screen reached when
 * its keys are used up, so a path is followed step by step with runs of longer strings. Status 2
 * belongs to a program still waiting for keys, 0 to a finished one and 1 to a failure.
 */
#include <gtest/gtest.h>

#include "tests/e2e/harness.hpp"

namespace {

using test_support::enter;
using test_support::extended;
using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;

TEST(OrbekFrame, TitleScreenTextsStandOnBlueOverBlack) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, "");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{7, 25, "TALLOWAY"},
                                  {9, 31, "FOR THE IBM PC"},
                                  {15, 32, "Version 3.1"},
                                  {18, 24, "PRESS SPACE BAR TO CONTINUE"}});
  EXPECT_NE(run.at(10, 28, 10), std::string(10, ' '));
  EXPECT_NE(run.at(12, 28, 10), std::string(10, ' '));
  EXPECT_NE(run.at(13, 21, 10), std::string(10, ' '));
  // A colour is two digits, text first and background second: 71 is white on blue, 07 black on
  // white. TALLOWAY fills columns 25 to 32, so these are its first and last letters.
  expectColors(run, {{7, 25, "71"}, {7, 32, "71"}});
  // The line end after a title text keeps the colour the clear gave the rest of the row.
  expectColors(run, {{7, 33, "70"}, {1, 1, "70"}, {18, 24, "07"}});
}

TEST(OrbekFrame, MenuIgnoresKeysOutsideItsTable) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, " e\r" + extended(59) + "zQ!");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
  const char* menu[] = {
      "D  PROGRAM DESCRIPTION",      "P  PROGRAM INFORMATION", "1  CREATE NEW NET WORTH FILE",
      "2  PRINT OUT NET WORTH FILE", "3  GOAL PLANNING",       "4  FINANCIAL INDEPENDENCE",
      "5  ZOVODAMENT PLANNER",       "X  EXIT TO DOS"};
  for (int i = 0; i < 8; ++i) {
    // Compares all 80 columns, so an ignored key echoed beside the menu would fail: "X  EXIT TO
    // DOS" has 14 characters, with 22 blanks before it and 44 after.
    EXPECT_EQ(run.rows[6 + 2 * i], std::string(22, ' ') + menu[i] +
                                       std::string(80 - 22 - std::string(menu[i]).size(), ' '));
  }
  test_support::expectTexts(run, {{23, 27, "MAKE SELECTION"}});
  expectColors(run, {{23, 27, "07"}, {23, 41, "71"}, {1, 1, "71"}});
}

TEST(OrbekFrame, ProgramDescriptionThenMenuAgain) {
  ScratchFolder folder;
  test_support::Run run = runProgram(kOrbek, folder, " d");
  test_support::expectTexts(
      run, {{2, 25, "PROGRAM DESCRIPTION"},
            {4, 2, "TALLOWAY is a money management program for both"},
            {5, 1, " pre- and post-zovodament planning.  It is 100% menu driven so that"},
            {21, 1, " has sample files to use until you become familiar with the program."},
            {22, 24, "PRESS SPACE BAR TO CONTINUE"}});
  expectColors(run, {{22, 24, "07"}});
  run = runProgram(kOrbek, folder, " D" + extended(72) + "x ");
  test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
}

TEST(OrbekFrame, ProgramInformationHasTwoPagesAndWaitsForTheSpaceBar) {
  ScratchFolder folder;
  // The x, y and Enter leave the first page standing; in the runs below, one space turns to the
  // second page and another leads back to the menu.
  test_support::Run run = runProgram(kOrbek, folder, " pxy\r");
  test_support::expectTexts(
      run, {{2, 10, "PROGRAM INFORMATION"},
            {5, 1, "  The programs on this diskette are independent and can be run"},
            {12, 1, "  ZOVODA.  To access these, exit to DOS and type ZOVODA."},
            {16, 1, "        PRESS SPACE BAR TO CONTINUE"}});
  expectColors(run, {{16, 9, "71"}});

  run = runProgram(kOrbek, folder, " P ");
  test_support::expectTexts(run, {{2, 8, "PROGRAM INFORMATION (Continued)"},
                                  {11, 1, "  Do not use commas when entering numerical data."},
                                  {14, 1, "        PRESS SPACE BAR TO CONTINUE"}});

  run = runProgram(kOrbek, folder, " p  ");
  test_support::expectTexts(run, {{3, 23, "TALLOWAY MENU"}});
}

TEST(OrbekFrame, FiveAndXEndWithTheClosingNotice) {
  // The key is a std::string, since adding one bare literal to another would not compile.
  for (const std::string key : {"5", "x", "X"}) {
    ScratchFolder folder;
    const test_support::Run run = runProgram(kOrbek, folder, " " + key + "a ");
    EXPECT_EQ(run.status, 0) << key;
    test_support::expectTexts(
        run, {{6, 10, "Zovodament Planner programs are contained in the program 'zovoda'"},
              {12, 24, "PRESS SPACE BAR TO CONTINUE"}});
    expectColors(run, {{1, 1, "71"}});
    // 25 rows of 80 columns with a line end each, 2025 characters: the dump holds the screen and
    // nothing after it.
    EXPECT_EQ(run.dump.size(), 25u * 81u);
  }
}

TEST(OrbekFrame, BreakKeyEndsWithTheFailureReport) {
  ScratchFolder folder;
  // A hex escape takes in the hex digits that follow it, so a key such as 5 or d after \x03 needs
  // a literal of its own.
  const test_support::Run run = runProgram(kOrbek, folder, " \x03");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find("*Break* in mainMenu"), std::string::npos) << run.dump;
  EXPECT_NE(run.dump.find("Hit any key to return to system"), std::string::npos);
}

}  // namespace
