// SIGTERM, SIGHUP, SIGINT and the Ctrl+C key in the interactive backend, in a real terminal
// (a tmux pane): the program ends as it should, and the terminal is given back as it was:
// the same modes (echo, cooked input), the cursor shown, the normal screen, no colours left
// in force. Ctrl+C and SIGINT are the break: "*Break*" with the failure report.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "tests/terminal/pane.hpp"

namespace {

using namespace terminal_test;

struct Case {
  const char* name;
  std::string program;
  std::string ready;     // a text on the pane once the program waits where the case acts
  std::string keysUpTo;  // tmux keys that bring the program there after its first screen
  std::string keysThen;  // tmux keys sent once it is there, before the signal
  int signal;            // sent to the program, or 0 for the Ctrl+C key
  int status;            // as the shell reports it: 128 + the signal when it ends the program
  std::string shown;     // a text on the pane after the end, or ""
};

TEST(TerminalSignals, EveryWayOutGivesTheTerminalBack) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Case cases[] = {
      {"SIGTERM at the title", kOrbek, "TALLOWAY", "", "", SIGTERM, 128 + SIGTERM, ""},
      {"SIGHUP at the menu", kOrbek, "MAKE SELECTION", "Space", "", SIGHUP, 128 + SIGHUP, ""},
      {"SIGTERM while typing", kOrbek, "? 12", "Space 1 Space 1 2", "", SIGTERM, 128 + SIGTERM, ""},
      {"Ctrl+C at the menu", kOrbek, "MAKE SELECTION", "Space", "", 0, 1, "*Break* in mainMenu"},
      {"Ctrl+C while typing", kOrbek, "? 12", "Space 1 Space 1 2", "", 0, 1,
       "*Break* in enterNetWorth"},
      {"SIGINT at the menu", kOrbek, "MAKE SELECTION", "Space", "", SIGINT, 1,
       "*Break* in mainMenu"},
      {"zovoda: SIGTERM at the title", kZovoda, "ZOVODAMENT PROGRAM", "", "", SIGTERM,
       128 + SIGTERM, ""},
      {"zovoda: Ctrl+C in a long table", kZovoda, "    1998",
       "Space c y Enter S Enter D Enter n Enter 99999999 Enter b", "Space", 0, 1,
       "*Break* in runPayoutStudy"},
      {"zovoda: Ctrl+C at the title", kZovoda, "ZOVODAMENT PROGRAM", "", "", 0, 1,
       "*Break* in showZovodaTitle"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Pane pane(test.program, test.program == kZovoda ? kStillHousehold : "");
    ASSERT_TRUE(pane.waitFor(" ")) << pane.screen();
    if (!test.keysUpTo.empty()) pane.keys(test.keysUpTo);
    ASSERT_TRUE(pane.waitFor(test.ready)) << pane.screen();
    if (!test.keysThen.empty()) pane.keys(test.keysThen);
    if (test.signal != 0) {
      ASSERT_EQ(::kill(pane.program(), test.signal), 0);
    } else {
      pane.keys("C-c");
    }
    if (test.status == 1) {
      ASSERT_TRUE(pane.waitFor("Hit any key to return to system")) << pane.screen();
      // Keys typed during the short pause before the key wait are discarded: type until one
      // is taken.
      for (int i = 0; i < 20; ++i) {
        pane.keys("x");
        if (pane.waitFor(kAfterMark, 10)) break;
      }
    }
    ASSERT_TRUE(pane.waitFor(kAfterMark)) << pane.screen();

    EXPECT_EQ(std::atoi(pane.file("status").c_str()), test.status);
    EXPECT_EQ(pane.file("after"), pane.file("before")) << pane.file("modes");
    const std::string modes = pane.file("modes");
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_EQ(pane.show("#{cursor_flag} #{alternate_on} #{mouse_any_flag}"), "1 0 0");
    // The mark printed after the program carries no colour or attribute of the program's.
    const std::string attributed = pane.screen(true);
    const std::size_t mark = attributed.find(kAfterMark);
    ASSERT_NE(mark, std::string::npos);
    const std::size_t lineStart = attributed.rfind('\n', mark) + 1;
    EXPECT_EQ(attributed.substr(lineStart, mark - lineStart), "") << attributed;
    if (!test.shown.empty()) {
      EXPECT_NE(pane.screen().find(test.shown), std::string::npos) << pane.screen();
    }
  }
}

}  // namespace
