// A print command that takes nothing, in a real terminal (a tmux pane): the program waits on
// it with the break key working, so Ctrl+C ends the wait at once with "*Break*" where the
// 30 seconds of the printer's timeout would otherwise pass; what the command writes is shown
// only after the program, never on its screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/terminal/pane.hpp"

namespace {

using namespace terminal_test;

TEST(TerminalPrinterWait, CtrlCEndsAWaitOnAPrintCommandThatTakesNothing) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  Pane pane(ZOVODA_PATH, kStillHousehold,
            "TALLOWAY_PRINTER='|echo from the printer >&2; echo > started; sleep 100'");
  ASSERT_TRUE(pane.waitFor("ZOVODAMENT PROGRAM")) << pane.screen();
  pane.keys("Space c y Enter Ann Enter 1990 Enter");
  ASSERT_TRUE(pane.waitFor("TO PRINTER (y/n)")) << pane.screen();
  pane.keys("y Enter");
  // The break must come while the command runs, once it has written its words.
  for (int i = 0; i < 400 && pane.file("started").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(pane.file("started").empty()) << pane.screen();
  pane.keys("C-c");
  ASSERT_TRUE(pane.waitFor("*Break* in showZovodamentData")) << pane.screen();
  EXPECT_EQ(pane.screen().find("from the printer"), std::string::npos) << pane.screen();
  for (int i = 0; i < 20; ++i) {
    pane.keys("x");
    if (pane.waitFor(kAfterMark, 10)) break;
  }
  ASSERT_TRUE(pane.waitFor(kAfterMark)) << pane.screen();
  EXPECT_EQ(std::atoi(pane.file("status").c_str()), 1);
  // Shown once the program has given the terminal back.
  EXPECT_NE(pane.screen().find("from the printer"), std::string::npos) << pane.screen();
}

}  // namespace
