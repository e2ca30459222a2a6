// The scrollback of the interactive backend in a real terminal (a tmux pane): the keys the
// programs ignore page back through the lines that left the screen while the program waits,
// and nothing the program does or writes changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/terminal/pane.hpp"

namespace {

using namespace terminal_test;

const std::string kHint = "Earlier lines: PgUp PgDn Home End  -  any other key returns";
// Title, notice, the file recalled, name, date, no printout and then the span: the menu.
const std::string kToMenu = "Space c y Enter Ann Enter 1990 Enter n Enter ";

bool shows(const Pane& pane, const std::string& text) {
  return pane.screen().find(text) != std::string::npos;
}

// From the title to the pause at 70 of a basic payout table over the span of years.
bool reachPauseAt70(const Pane& pane, const std::string& span) {
  if (!pane.waitFor("ZOVODAMENT PROGRAM")) return false;
  pane.keys(kToMenu + span + " Enter");
  if (!pane.waitFor("MAKE SELECTION")) return false;
  pane.keys("b");
  return pane.waitFor("PRESS SPACE BAR TO CONTINUE");
}

// From the pause at 70 to the closing balances of the table.
bool reachTheEnd(const Pane& pane) {
  pane.keys("Space");
  // The closing line, whose figure has its blank after the " = " ("IRA Balance =  0"); the
  // heading's "IRA Balance = 480000" may still be on the pane while the table runs.
  return pane.waitFor("IRA Balance =  ");
}

// Waits until the text is off the pane; gives up after a few seconds.
bool waitForGone(const Pane& pane, const std::string& text) {
  for (int i = 0; i < 100 && shows(pane, text); ++i) std::this_thread::sleep_for(50ms);
  return !shows(pane, text);
}

// Waits until the pane shows exactly `expected`; gives up after a few seconds.
bool waitForScreen(const Pane& pane, const std::string& expected) {
  for (int i = 0; i < 100 && pane.screen() != expected; ++i) std::this_thread::sleep_for(50ms);
  return pane.screen() == expected;
}

// The pane's row 25 with its colours or attributes, as tmux writes them.
std::string attributedRow25(const Pane& pane) {
  const std::string text = pane.screen(true);
  std::size_t start = 0;
  for (int i = 1; i < 25; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(TerminalScrollback, PgUpAtTheEndOfAThirtyYearTableShowsTheFirstYear) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  Pane pane(kZovoda, kStillHousehold);
  ASSERT_TRUE(reachPauseAt70(pane, "30")) << pane.screen();
  ASSERT_TRUE(reachTheEnd(pane)) << pane.screen();
  const std::string live = pane.screen();
  ASSERT_EQ(live.find("    1993 "), std::string::npos) << live;

  pane.keys("PPage");
  ASSERT_TRUE(pane.waitFor(kHint)) << pane.screen();
  EXPECT_EQ(pane.row(25), kHint);
  EXPECT_TRUE(shows(pane, "    1993 ")) << pane.screen();
  EXPECT_NE(attributedRow25(pane).find("\x1b["), std::string::npos) << "in reverse video";

  // A larger terminal keeps the view.
  pane.resize(120, 40);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(pane.row(25), kHint);
  EXPECT_TRUE(shows(pane, "    1993 ")) << pane.screen();
  pane.resize(100, 30);

  // A letter returns to the live screen; the pause ignores it, as it would have.
  pane.keys("x");
  ASSERT_TRUE(waitForScreen(pane, live)) << pane.screen();

  // The printer question: PgUp, then the answer is typed on the live screen.
  pane.keys("Space");
  ASSERT_TRUE(pane.waitFor("To Printer? (y/n) ?")) << pane.screen();
  pane.keys("PPage");
  ASSERT_TRUE(pane.waitFor(kHint)) << pane.screen();
  pane.keys("n");
  ASSERT_TRUE(pane.waitFor("To Printer? (y/n) ? n")) << pane.screen();
  EXPECT_TRUE(waitForGone(pane, kHint)) << pane.screen();
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitFor("MAKE SELECTION")) << pane.screen();
  pane.keys("q Space");
  ASSERT_TRUE(pane.waitFor(kAfterMark)) << pane.screen();
  EXPECT_EQ(std::atoi(pane.file("status").c_str()), 0);
}

// The mouse wheel as the terminal reports it once curses asked for it (X10 or SGR form).
TEST(TerminalScrollback, TheWheelScrollsThreeLines) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  Pane pane(kZovoda, kStillHousehold);
  ASSERT_TRUE(reachPauseAt70(pane, "30")) << pane.screen();
  ASSERT_EQ(pane.show("#{mouse_any_flag}"), "1");
  const bool sgr = pane.show("#{mouse_sgr_flag}") == "1";
  const std::string wheelUp = sgr ? "\x1b[<64;1;1M" : "\x1b[M`!!";
  const std::string wheelDown = sgr ? "\x1b[<65;1;1M" : "\x1b[Ma!!";
  const std::string live = pane.screen();
  pane.type(wheelUp);
  ASSERT_TRUE(pane.waitFor(kHint)) << pane.screen();
  // The menu's last three rows, MAKE SELECTION the last of them, stand above the table.
  EXPECT_NE(pane.row(3).find("MAKE SELECTION"), std::string::npos) << pane.screen();
  pane.type(wheelDown);
  ASSERT_TRUE(waitForScreen(pane, live)) << pane.screen();
  pane.keys("C-c");
  ASSERT_TRUE(pane.waitFor("Hit any key to return to system")) << pane.screen();
}

TEST(TerminalScrollback, PagingBackChangesNoAnswerAndNoSavedFile) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  // Data entry of a married household, saved, then a table to its end, a printer question
  // and the end of the program.
  const std::vector<std::string> answers = {
      " cn\r1996\r65\ry\r62\r4\rm\r",
      "\r",
      "y\rm\r62\r\r",
      "1250\r400\r0\r85000\r60000\r45000\r\r",
      "i\r5.5\r3\r\r",
      "y\ri\rg\r1.5\r\r",
      "y\rSample\r\rn\r30\r",
      "b",
      " ",
      " ",
      "n\r",
      "q ",
  };
  const auto run = [&](bool scrolling) {
    Pane pane(kZovoda, "");
    EXPECT_TRUE(pane.waitFor("ZOVODAMENT PROGRAM")) << pane.screen();
    for (std::size_t i = 0; i < answers.size(); ++i) {
      // Home and End move the view only while it is scrolled back; Up makes sure of that.
      if (scrolling && i > 0) pane.keys("PPage Up Home Down End Up PPage NPage NPage Down");
      pane.type(answers[i]);
    }
    EXPECT_TRUE(pane.waitFor(kAfterMark)) << pane.screen();
    return std::vector<std::string>{pane.screen(), pane.file("RP"), pane.file("status")};
  };
  const std::vector<std::string> plain = run(false);
  const std::vector<std::string> scrolled = run(true);
  EXPECT_NE(plain[1].find("\r\n1996\r\n65\r\n62\r\n"), std::string::npos) << plain[1];
  EXPECT_EQ(plain[2], "0\n");
  EXPECT_EQ(scrolled, plain);
}

TEST(TerminalScrollback, ALongerHistoryKeepsTheNewest2000Lines) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  Pane pane(kZovoda, kStillHousehold);
  ASSERT_TRUE(reachPauseAt70(pane, "2100")) << pane.screen();
  ASSERT_TRUE(reachTheEnd(pane)) << pane.screen();
  // Row 1 holds a year's row; the 2000 lines above it are the rows of the years before.
  const int firstLiveYear = std::atoi(pane.row(1).c_str());
  ASSERT_GT(firstLiveYear, 2100) << pane.screen();
  pane.keys("Up Home");
  ASSERT_TRUE(pane.waitFor(kHint)) << pane.screen();
  EXPECT_EQ(std::atoi(pane.row(1).c_str()), firstLiveYear - 2000) << pane.screen();
  pane.keys("End");
  EXPECT_TRUE(waitForGone(pane, kHint)) << pane.screen();
  pane.keys("C-c");
  ASSERT_TRUE(pane.waitFor("Hit any key to return to system")) << pane.screen();
}

TEST(TerminalScrollback, TheBreakKeyEndsATableAlsoWhileScrolledBack) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* name;
    std::string keysBefore;  // sent once the pause at 70 is on the pane
    bool scrolledAtBreak;    // the view is scrolled back when Ctrl+C comes
  };
  const Case cases[] = {
      {"at the pause at 70, scrolled back", "PPage", true},
      {"in the running table after paging keys", "Space PPage Up", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Pane pane(kZovoda, kStillHousehold);
    ASSERT_TRUE(reachPauseAt70(pane, "99999999")) << pane.screen();
    pane.keys(test.keysBefore);
    if (test.scrolledAtBreak) {
      ASSERT_TRUE(pane.waitFor(kHint)) << pane.screen();
    } else {
      // The table runs on without a wait, so nothing is drawn until the break.
      std::this_thread::sleep_for(300ms);
    }
    pane.keys("C-c");
    ASSERT_TRUE(pane.waitFor("*Break* in runPayoutStudy")) << pane.screen();
    EXPECT_TRUE(waitForGone(pane, kHint)) << pane.screen();
    EXPECT_TRUE(pane.waitFor("Hit any key to return to system")) << pane.screen();
    for (int i = 0; i < 20; ++i) {
      pane.keys("x");
      if (pane.waitFor(kAfterMark, 10)) break;
    }
    ASSERT_TRUE(pane.waitFor(kAfterMark)) << pane.screen();
    EXPECT_EQ(std::atoi(pane.file("status").c_str()), 1);
  }
}

}  // namespace
