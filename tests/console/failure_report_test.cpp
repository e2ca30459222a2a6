#include "console/failure_report.hpp"

#include <gtest/gtest.h>

#include "tests/support/fake_console.hpp"

namespace console {
namespace {

TEST(FailureReport, MessageLocationAndOneKey) {
  test_support::FakeConsole f;
  f.console.location = "enterNetWorth";
  f.screen.setColor(7, 1);
  f.screen.locate(10, 1);
  f.screen.printText("CASH ON HAND? ");
  f.keyboard.type("ab");
  reportFailure(f.console, "File not found");
  EXPECT_EQ(f.textAt(10), "CASH ON HAND?");
  EXPECT_EQ(f.textAt(11), "File not found in enterNetWorth");
  EXPECT_EQ(f.textAt(12), "");
  EXPECT_EQ(f.textAt(13), "Hit any key to return to system");
  EXPECT_EQ(f.screen.row(), 14);
  EXPECT_EQ(f.screen.column(), 1);
  EXPECT_EQ(f.screen.color(), (Color{7, 1}));
  EXPECT_EQ(f.keyboard.pauses, 1);
  EXPECT_EQ(f.keyboard.keysLeft(), 1u);
}

}  // namespace
}  // namespace console
