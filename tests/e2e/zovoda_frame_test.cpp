#include <gtest/gtest.h>

#include "tests/e2e/harness.hpp"

namespace {

using e2e::extended;
using e2e::runProgram;
using test_support::ScratchFolder;

const std::string kZovoda = ZOVODA_PATH;

const std::string kFileQuestion = "Do You Have Your 'Personal Zovodament File' on Disk (y/n)? ? ";

TEST(ZovodaFrame, TitleTextsStandOnBlueOverBlackAndOnlyTheSpaceBarGoesOn) {
  ScratchFolder folder;
  const e2e::Run run = runProgram(kZovoda, folder, "\rabCD" + extended(59) + "q*");
  EXPECT_EQ(run.status, 2);
  e2e::expectTexts(run, {{7, 25, "TALLOWAY"},
                         {8, 25, "    ZOVODAMENT PROGRAM    "},
                         {10, 31, "FOR THE IBM PC"},
                         {11, 28, "The Talloway Project"},
                         {13, 28, "Copyright (c) 2026"},
                         {14, 21, "Free software under the MIT License"},
                         {16, 32, "Version 3.1"},
                         {19, 24, "PRESS SPACE BAR TO CONTINUE"}});
  struct Case {
    int row, column;
    std::string color;
  } const colors[] = {
      {7, 25, "71"},  {8, 25, "71"}, {8, 50, "71"}, {14, 55, "71"}, {16, 42, "71"}, {19, 24, "07"},
      {19, 50, "07"}, {1, 1, "70"},  {7, 33, "70"}, {19, 51, "70"}, {25, 80, "70"},
  };
  for (const Case& test : colors) {
    EXPECT_EQ(run.colorAt(test.row, test.column), test.color) << test.row << "," << test.column;
  }
}

TEST(ZovodaFrame, NoticeOfTheTwoProgramsIgnoresOtherKeysAndDEndsAtOnce) {
  for (const std::string key : {"d", "D"}) {
    ScratchFolder folder;
    const e2e::Run run = runProgram(kZovoda, folder, " xq\r " + key + "c");
    EXPECT_EQ(run.status, 0) << key;
    EXPECT_EQ(run.dump.size(), 25u * 81u) << key;
    e2e::expectTexts(
        run, {{3, 2, "TALLOWAY consists of two programs: ORBEK and ZOVODA."},
              {4, 1, "A program description of each of these programs and program inform-"},
              {5, 1, "ation are found in the MENU of the ORBEK program.  To access this"},
              {6, 1, "MENU, return to DOS and call up ORBEK (or orbek).  Otherwise, continue"},
              {7, 1, "with the ZOVODA program."},
              {17, 28, "PRESS C TO CONTINUE"},
              {19, 28, "PRESS D TO RETURN TO DOS"}});
    EXPECT_EQ(run.colorAt(17, 28), "07");
    EXPECT_EQ(run.colorAt(19, 51), "07");
    EXPECT_EQ(run.colorAt(1, 1), "71");
    EXPECT_EQ(run.colorAt(17, 47), "71");
    EXPECT_EQ(run.dump.find("Other financial programs"), std::string::npos) << key;
  }
}

TEST(ZovodaFrame, FileQuestionIsAskedAgainOnAClearedScreen) {
  ScratchFolder folder;
  const e2e::Run run = runProgram(kZovoda, folder, " Cyes\rno\r\r");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.rows[4], " " + kFileQuestion + std::string(80 - 1 - kFileQuestion.size(), ' '));
  for (int row = 1; row <= 25; ++row) {
    if (row == 4) continue;
    EXPECT_EQ(run.rows[row], std::string(80, ' ')) << row;
  }
  EXPECT_EQ(run.colorAt(25, 80), "71");
}

TEST(ZovodaFrame, YesWithoutAFileEndsWithTheFailureReport) {
  ScratchFolder folder;
  const e2e::Run run = runProgram(kZovoda, folder, " cY\r");
  EXPECT_EQ(run.status, 1);
  e2e::expectTexts(run, {{4, 2, kFileQuestion + "Y"}, {13, 10, "Recalling the File"}});
  EXPECT_NE(run.dump.find("File not found in askForZovodamentFile"), std::string::npos) << run.dump;
  EXPECT_NE(run.dump.find("Hit any key to return to system"), std::string::npos);
  EXPECT_FALSE(folder.exists("RP"));
}

}  // namespace
