#include <gtest/gtest.h>

#include <string>

#include "console/line_entry.hpp"
#include "tests/support/fake_console.hpp"
#include "tests/support/padded_row.hpp"
#include "tests/support/screen_checks.hpp"

namespace console {
namespace {

using test_support::expectRows;
using test_support::padded;

const std::string kEscape(1, keys::kEscape);

TEST(LineEntryEscape, EscapeEndsAnEmptyEntryAndClearsAFilledOne) {
  struct Case {
    std::string keys;
    std::string answer;
    std::size_t keysLeft;
  };
  const Case cases[] = {
      {"\x1b", kEscape, 0},
      {"\x1bz\r", kEscape, 2},     // the entry ends at once
      {"ab\x1b\x1b", kEscape, 0},  // the first clears, the second ends
      {"ab\b\b\x1b", kEscape, 0},  // emptied by Backspace: empty again
      {"ab\x1b"
       "c\r",
       "c", 0},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f(c.keys);
    f.screen.locate(5, 1);
    EXPECT_EQ(readLine(f.console, "P"), c.answer) << c.keys;
    EXPECT_EQ(f.keyboard.keysLeft(), c.keysLeft) << c.keys;
    // Nothing of the escape character shows; the line ends as after Enter.
    EXPECT_EQ(f.screen.rowText(5), padded(c.answer == kEscape ? "P? " : "P? " + c.answer))
        << c.keys;
    EXPECT_EQ(f.screen.row(), 6) << c.keys;
    EXPECT_EQ(f.screen.column(), 1) << c.keys;
  }
}

TEST(LineEntryEscape, NumberEntryRedoesFromStart) {
  test_support::FakeConsole f(
      "\x1b"
      "5\r");
  f.screen.locate(3, 1);
  EXPECT_EQ(inputNumber(f.console, "N"), 5.0f);
  expectRows(f.screen, {{3, "N? "}, {4, ""}, {5, "Redo from start"}, {6, "N? 5"}});
}

TEST(LineEntryEscape, TextAnswerIsTheEscapeCharacter) {
  test_support::FakeConsole text("\x1b");
  EXPECT_EQ(inputText(text.console, "T"), kEscape);

  // A yes/no question and the typed confirmation take it as an answer that fits no choice.
  test_support::FakeConsole yesNo("\x1b");
  EXPECT_EQ(askYesNo(yesNo.console, "Q (y/n)"), YesNo::Other);

  test_support::FakeConsole confirm("\x1by\r");
  EXPECT_EQ(confirmEntries(confirm.console, {"Question", "Prompt"}), ConfirmResult::Accept);
  // Asked again after the lead-in of a repeated question.
  expectRows(confirm.screen,
             {{2, "Question"}, {3, "Prompt? "}, {4, ""}, {5, "Question"}, {6, "Prompt? y"}});
}

TEST(LineEntryEscape, FreeTextTakesEscapeAsNothingTyped) {
  struct Case {
    std::string keys;
    std::string answer;
  };
  const Case cases[] = {{"\x1b", ""},
                        {"ab\x1b\x1b", ""},
                        {"Jo\x1b"
                         "Ann\r",
                         "Ann"},
                        {"Ann\r", "Ann"}};
  for (const Case& c : cases) {
    test_support::FakeConsole f(c.keys);
    EXPECT_EQ(inputFreeText(f.console, "Name"), c.answer) << c.keys;
  }
}

}  // namespace
}  // namespace console
