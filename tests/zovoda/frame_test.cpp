/*
 * Checks the screens around the calculations: title, program notice, file question, menu, program
 * information, incomplete-file warning, time span and closing screen. Each routine takes a console
 * and the shared state and returns the step to run next, so the tests script keys and compare that
 * step, the state and what is on the screen. Some effects reach beyond one routine: the entry mode
 * and data state steer later steps, and the current colour carries over to the next screen. Where
 * the keyboard is watched, a test can also inspect the screen as it stood at a given key wait.
 */
#include "zovoda/frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_console.hpp"
#include "tests/support/file_lines.hpp"
#include "tests/support/padded_row.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/screen_checks.hpp"
#include "tests/support/zovoda_menu.hpp"

namespace {

using test_support::colorCode;
using test_support::ConsoleAfterMenu;
using test_support::expectColors;
using test_support::expectRows;
using test_support::fileLines;
using test_support::InScratchFolder;
using test_support::kMenuRows;
using test_support::OutOfKeys;
using test_support::padded;
using zovoda::Step;
using zovoda::ZovodaState;

// Colours are compared as text with the result of colorCode, so the leading zero in "07" matters.
const std::string kWorking = "71";
const std::string kReverse = "07";
const std::string kGreen = "20";

const std::string kEscape(1, console::keys::kEscape);
// One key that arrives as two characters. The character list keeps the leading NUL, at which a
// string literal would end.
const std::string kF1{'\0', char(59)};

TEST(ZovodaTitle, SpaceBarAloneGoesOnAndSetsTheStartingValues) {
  // Enter, letters and a function key come before the space. Had one of them ended the wait, keys
  // would be left over and the check for an exhausted keyboard would fail.
  test_support::FakeConsole c("\rabC" + kF1 + " ");
  ZovodaState state;
  // These fields start with values other than the expected ones, so the test fails if the title
  // does not set them.
  state.normalizationYear = 2001;
  state.maxBenefit = 1;
  state.record.ssEnteredMonthly = 700;
  state.record.spouseSsEnteredMonthly = 300;
  EXPECT_EQ(zovoda::showZovodaTitle(c.console, state), Step::ProgramPairNotice);
  EXPECT_TRUE(c.keyboard.exhausted());
  EXPECT_EQ(state.normalizationYear, 1993.0f);
  EXPECT_EQ(state.maxBenefit, 1025.0f);
  EXPECT_EQ(state.record.ssEnteredMonthly, 0.0f);
  EXPECT_EQ(state.record.spouseSsEnteredMonthly, 0.0f);
  EXPECT_EQ(state.entryMode, 0.0f);
}

// The choice is taken from a single key without Enter. In "xq\r d" the first four keys are passed
// over and the d ends the program.
TEST(ProgramPairNotice, CContinuesDEndsOtherKeysAreIgnored) {
  struct Case {
    std::string keys;
    Step next;
  } const cases[] = {
      {"c", Step::AskForZovodamentFile},
      {"C", Step::AskForZovodamentFile},
      {"d", Step::Done},
      {"D", Step::Done},
      {"xq\r d", Step::Done},
      {kEscape + "1c", Step::AskForZovodamentFile},
  };
  for (const Case& test : cases) {
    ConsoleAfterMenu c(test.keys);
    ZovodaState state;
    EXPECT_EQ(zovoda::showProgramPairNotice(c.console, state), test.next) << test.keys;
    EXPECT_TRUE(c.keyboard.exhausted()) << test.keys;
  }
}

TEST(ProgramPairNotice, LinesAndReversedKeys) {
  ConsoleAfterMenu c("c");
  ZovodaState state;
  zovoda::showProgramPairNotice(c.console, state);
  EXPECT_EQ(c.textAt(3), " TALLOWAY consists of two programs: ORBEK and ZOVODA.");
  EXPECT_EQ(c.textAt(4), "A program description of each of these programs and program inform-");
  EXPECT_EQ(c.textAt(5), "ation are found in the MENU of the ORBEK program.  To access this");
  EXPECT_EQ(c.textAt(6), "MENU, return to DOS and call up ORBEK (or orbek).  Otherwise, continue");
  EXPECT_EQ(c.textAt(7), "with the ZOVODA program.");
  expectRows(c.screen, {{17, std::string(27, ' ') + "PRESS C TO CONTINUE"},
                        {19, std::string(27, ' ') + "PRESS D TO RETURN TO DOS"}});
  // After 27 blanks the text starts in column 28. "PRESS D TO RETURN TO DOS" has 24 characters and
  // so ends in column 51, which means that the two reversed cells checked are a first and a last
  // letter.
  expectColors(c.screen, {{17, 28, kReverse}, {19, 51, kReverse}, {3, 2, kWorking}});
  EXPECT_EQ(colorCode(c.screen.color()), kWorking);
}

const std::string kFilePrompt = " Do You Have Your 'Personal Zovodament File' on Disk (y/n)? ? ";

// Six questions are asked here: "yes", "no", an empty entry, Escape and a line with extra text are
// all turned down, and the final n is accepted. Escape ends its entry without an Enter.
TEST(AskForZovodamentFile, AnswersThatFitNoChoiceAskAgainOnACleanScreen) {
  ConsoleAfterMenu c("yes\rno\r\r" + kEscape + " Y \"n\"x\rn\r");
  c.keyboard.watch(c.screen);
  ZovodaState state;
  state.entryMode = 9;
  EXPECT_EQ(zovoda::askForZovodamentFile(c.console, state), Step::EnterZovodamentBasics);
  EXPECT_EQ(state.entryMode, 1.0f);
  // The first key of each new question finds the screen cleared and the question alone.
  const std::vector<std::size_t> questionStarts = {0, 4, 7, 8, 9, 17};
  for (std::size_t wait : questionStarts) {
    // Stops the test before the list is read past its end if fewer keys were awaited than
    // expected.
    ASSERT_LT(wait, c.keyboard.screens.size());
    const console::Screen& screen = c.keyboard.screens[wait];
    EXPECT_EQ(screen.rowText(4), padded(kFilePrompt)) << wait;
    // Row 13 is where the recall message appears, so it has to be blank as long as no answer was
    // accepted.
    for (int row : {1, 3, 5, 6, 13}) EXPECT_EQ(screen.rowText(row), padded("")) << wait;
    // The prompt is 62 characters long, which leaves the cursor in column 63.
    EXPECT_EQ(c.keyboard.cursors[wait], (std::pair<int, int>{4, 63})) << wait;
  }
}

TEST(AskForZovodamentFile, BothCasesOfEachAnswer) {
  InScratchFolder folder;
  std::vector<std::string> lines(31, "0");
  // The third line of the file holds the year. It is the one value that differs from 0, so finding
  // 1994 in the record shows that the file was read.
  lines[2] = "1994";
  folder.write("RP", fileLines(lines));
  struct Case {
    std::string keys;
    Step next;
  } const cases[] = {
      {"y\r", Step::ShowZovodamentData},
      {"Y\r", Step::ShowZovodamentData},
      {"n\r", Step::EnterZovodamentBasics},
      {"N\r", Step::EnterZovodamentBasics},
  };
  for (const Case& test : cases) {
    ConsoleAfterMenu c(test.keys);
    ZovodaState state;
    EXPECT_EQ(zovoda::askForZovodamentFile(c.console, state), test.next) << test.keys;
    EXPECT_EQ(state.entryMode, 1.0f) << test.keys;
    const bool recalled = test.next == Step::ShowZovodamentData;
    EXPECT_EQ(state.record.zovodamentYear, recalled ? 1994.0f : 0.0f) << test.keys;
    // The message is 18 characters long, hence 18 blanks at the same place when the answer was no
    // and nothing was recalled.
    EXPECT_EQ(c.textAt(13, 10, "Recalling the File"),
              recalled ? "Recalling the File" : std::string(18, ' '))
        << test.keys;
  }
}

TEST(ZovodamentMenu, EveryKeyOfTheTableStartsItsRoutine) {
  struct Case {
    std::string key;
    Step next;
  } const cases[] = {
      {"1", Step::ZovodaProgramInformation},
      {"B", Step::BasicStrategy},
      {"b", Step::BasicStrategy},
      {"R", Step::ReducePayout},
      {"r", Step::ReducePayout},
      {"P", Step::ConstantPayout},
      {"p", Step::ConstantPayout},
      {"T", Step::AfterTaxes},
      {"t", Step::AfterTaxes},
      {"C", Step::ConstantDollars},
      {"c", Step::ConstantDollars},
      {"A", Step::ChangeInAssets},
      {"a", Step::ChangeInAssets},
      {"I", Step::ChangeInflationRate},
      {"i", Step::ChangeInflationRate},
      {"S", Step::AskTimeSpan},
      {"s", Step::AskTimeSpan},
      {"N", Step::EnterZovodamentBasics},
      {"n", Step::EnterZovodamentBasics},
      {"U", Step::UpdateSocialSecurity},
      {"u", Step::UpdateSocialSecurity},
      {"Q", Step::LeaveZovoda},
      {"q", Step::LeaveZovoda},
      {"*", Step::LeaveZovoda},
  };
  for (const Case& test : cases) {
    // Keys outside the table come first and change nothing.
    ConsoleAfterMenu c("X9 " + kEscape + "\r" + kF1 + "0xz" + test.key);
    ZovodaState state;
    state.entryMode = 1;
    EXPECT_EQ(zovoda::zovodamentMenu(c.console, state), test.next) << test.key;
    EXPECT_TRUE(c.keyboard.exhausted()) << test.key;
    // New input sets the entry mode to 9, the value the file question starts from in its own test
    // and turns back into 1. The other keys of the table leave the mode alone.
    const bool newInput = test.key == "N" || test.key == "n";
    EXPECT_EQ(state.entryMode, newInput ? 9.0f : 1.0f) << test.key;
  }
}

TEST(ZovodamentMenu, LinesAtTheirRowsAndTheReversedSelectionPrompt) {
  ConsoleAfterMenu c("q");
  ZovodaState state;
  zovoda::zovodamentMenu(c.console, state);
  expectRows(c.screen, 1, kMenuRows);
  expectColors(c.screen, {{23, 24, kReverse}, {23, 37, kReverse}, {5, 11, kWorking}});
  EXPECT_EQ(colorCode(c.screen.color()), kWorking);
}

// The five keys make five waits: 0 to 2 belong to the first page, whose space is the third key,
// and 3 and 4 to the second page.
TEST(ProgramInformation, FirstPageScrollsItsHeadingAwaySecondPageStays) {
  ConsoleAfterMenu c("x\r x ");
  c.keyboard.watch(c.screen);
  ZovodaState state;
  EXPECT_EQ(zovoda::showZovodaProgramInformation(c.console, state), Step::ZovodamentMenu);
  EXPECT_TRUE(c.keyboard.exhausted());
  ASSERT_EQ(c.keyboard.screens.size(), 5u);

  // First page, as the wait finds it: two rows up, so the heading of row 2 is gone.
  const console::Screen& first = c.keyboard.screens[0];
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(first.rowText(row).find("PROGRAM INFORMATION"), std::string::npos) << row;
  }
  expectRows(first, {
                        {1, ""},
                        {2, ""},
                        {3, "  Run BASIC STRATEGY first.  This program conserves assets but"},
                        {14, "  balance."},
                        {15, ""},
                        {16, "  BASIC STRATEGY -- INCOME AFTER TAXES is the same program as"},
                        {20, "  on your specific input."},
                        {21, ""},
                        {22, ""},
                        {23, "       PRESS SPACE BAR TO CONTINUE"},
                        {24, ""},
                    });
  expectColors(first, {{23, 8, kWorking}});
  EXPECT_EQ(c.keyboard.cursors[0], (std::pair<int, int>{24, 1}));
  // Two scrolls push the heading from row 2 off the top. The second page must add none, so its
  // count is compared with this one and its heading is still on row 2.
  EXPECT_EQ(first.scrollCount(), 2u);

  const console::Screen& second = c.keyboard.screens[3];
  expectRows(second, {
                         {2, "         PROGRAM INFORMATION (continued)"},
                         {5, "  REDUCE PAYOUT conserves assets even more.  It reinvests all"},
                         {9, "  scenarios."},
                         {10, ""},
                         {11, "  CHANGE IN ASSETS allows you to have a major restructuring of"},
                         {12, "  your assets at some time during the payout period.  Before "},
                         {15, "  IN ASSETS option."},
                         {16, ""},
                         {17, ""},
                         {18, "        PRESS SPACE BAR TO CONTINUE"},
                         {19, ""},
                     });
  expectColors(second, {{18, 9, kWorking}});
  EXPECT_EQ(c.keyboard.cursors[3], (std::pair<int, int>{19, 1}));
  EXPECT_EQ(second.scrollCount(), first.scrollCount());
}

// One console serves three routines in a row, because the colour left by the warning is what the
// next two draw with. The keys divide the same way: Enter, x and space for the warning, "12" and
// Enter for the time span, q for the menu.
TEST(IncompleteFileWarning, LeavesGreenOnBlackForTheTimeSpanAndTheMenuUntilItsPrompt) {
  ConsoleAfterMenu c("\rx 12\rq");
  ZovodaState state;
  state.record.dataState = 1;
  state.record.iraBalance = 5000;
  c.keyboard.watch(c.screen);
  EXPECT_EQ(zovoda::showIncompleteFileWarning(c.console, state), Step::AskTimeSpan);
  // The last recorded wait is the one for the space bar. Read this reference before the next
  // routine runs, since further waits add to the list it points into.
  const console::Screen& warning = c.keyboard.screens.back();
  expectRows(warning, {{3, "         This data file is incomplete."},
                       {4, "          DO NOT RUN VARIOUS PROGRAM OPTIONS UNTIL FILE IS COMPLETED."},
                       {5, ""},
                       {6, "          Use 'New Input Data' (N) "},
                       {20, "                       PRESS SPACE BAR TO CONTINUE"}});
  expectColors(warning, {{20, 24, kReverse}, {3, 10, kWorking}});
  EXPECT_EQ(colorCode(warning.color()), kGreen);
  // The keys 1, 2, Enter and q remain, so the warning took nothing beyond its space.
  EXPECT_EQ(c.keyboard.keysLeft(), 4u);

  EXPECT_EQ(zovoda::askTimeSpan(c.console, state), Step::ZovodamentMenu);
  expectColors(c.screen, {{1, 1, kGreen}, {3, 3, kGreen}});
  EXPECT_EQ(state.timeSpan, 12.0f);
  EXPECT_EQ(state.record.iraBalance, 5000.0f);

  zovoda::zovodamentMenu(c.console, state);
  // The menu text is still green, whereas the menu test that starts in the working colours finds
  // those at the same cell. The reversed prompt ends this by setting the working colours
  // afterwards.
  expectColors(c.screen, {{1, 1, kGreen}, {5, 11, kGreen}, {23, 24, kReverse}});
  EXPECT_EQ(colorCode(c.screen.color()), kWorking);
}

// A data state of 9 marks the pending change and leads straight to the payout study; 0 and 1 lead
// to the menu. An empty entry counts as 0 and a negative number is taken as typed.
TEST(AskTimeSpan, TakesTheNumberAndRunsAPendingChangeInAssets) {
  struct Case {
    float dataState;
    std::string keys;
    float timeSpan;
    Step next;
  } const cases[] = {
      {1, "25\r", 25, Step::ZovodamentMenu},      {0, "\r", 0, Step::ZovodamentMenu},
      {1, "-3.5\r", -3.5f, Step::ZovodamentMenu}, {9, "10\r", 10, Step::RunPayoutStudy},
      {9, "1,0\r7\r", 7, Step::RunPayoutStudy},
  };
  for (const Case& test : cases) {
    ConsoleAfterMenu c(test.keys);
    ZovodaState state;
    state.record.dataState = test.dataState;
    EXPECT_EQ(zovoda::askTimeSpan(c.console, state), test.next) << test.keys;
    EXPECT_EQ(state.timeSpan, test.timeSpan) << test.keys;
    // Only the text up to the first Enter is expected on row 3. For "1,0" followed by 7 the
    // refused entry stays there, so the repeated question must not overwrite that row.
    EXPECT_EQ(c.screen.rowText(3), padded("  Time Span of Study (Number of Years) ? " +
                                          test.keys.substr(0, test.keys.find('\r'))))
        << test.keys;
  }
}

TEST(LeaveZovoda, ClosingScreenWaitsForTheSpaceBar) {
  ConsoleAfterMenu c("q\r ");
  ZovodaState state;
  EXPECT_EQ(zovoda::leaveZovoda(c.console, state), Step::Done);
  EXPECT_TRUE(c.keyboard.exhausted());
  EXPECT_EQ(c.screen.rowText(4),
            padded("           Other financial programs are found on 'orbek'"));
  EXPECT_EQ(c.screen.rowText(10), padded("                       PRESS SPACE BAR TO EXIT TO DOS"));
  expectColors(c.screen, {{10, 24, kReverse}});
  EXPECT_EQ(colorCode(c.screen.color()), kWorking);

  // Without a space the routine has to go on waiting until the script runs dry, which the fake
  // keyboard reports by throwing.
  ConsoleAfterMenu waiting("q\rx");
  EXPECT_THROW(zovoda::leaveZovoda(waiting.console, state), OutOfKeys);
}

}  // namespace
