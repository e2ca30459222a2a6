/*
 * Runs small console dialogues on a FakeConsole: accept/redo and yes/no questions, the reenter
 * notice and the wait for the space bar. Keys are queued before the call, as typed lines or as
 * single keys, and the result, the rows on the screen and the cursor are checked after it. Where
 * the keys left are counted, the count shows how far a helper has read, so one that stops too
 * early or takes a key too many is noticed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/line_entry.hpp"
#include "tests/support/fake_console.hpp"

namespace console {
namespace {

// The numbers count empty lines: two before the first question, one before a repeated one, none
// between question and prompt.
const TypedConfirm kNetWorthConfirm{"     ARE ABOVE DATA CORRECT (RETURN/N)?",
                                    "      PRESS RETURN KEY TO ACCEPT ", 2, 1, 0};

TEST(ConfirmEntries, TypedAnswers) {
  struct Case {
    const char* keys;
    ConfirmResult result;
  };
  // An answer that is neither empty nor y or n asks again. The words no and yes are such answers:
  // no is followed here by an empty line, which accepts, and yes by n, which redoes.
  const Case cases[] = {
      {"\r", ConfirmResult::Accept},     {"Y\r", ConfirmResult::Accept},
      {"y\r", ConfirmResult::Accept},    {" y \r", ConfirmResult::Accept},
      {"N\r", ConfirmResult::Redo},      {" n \r", ConfirmResult::Redo},
      {"no\r\r", ConfirmResult::Accept}, {"yes\rn\r", ConfirmResult::Redo},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.keyboard.type(c.keys);
    EXPECT_EQ(confirmEntries(f.console, kNetWorthConfirm), c.result) << '"' << c.keys << '"';
    EXPECT_EQ(f.keyboard.keysLeft(), 0u) << '"' << c.keys << '"';
  }
}

TEST(ConfirmEntries, RepeatedQuestionHasItsOwnLeadIn) {
  test_support::FakeConsole f;
  f.keyboard.type("no\r\r");
  f.screen.printLine("LAST ITEM");
  EXPECT_EQ(confirmEntries(f.console, kNetWorthConfirm), ConfirmResult::Accept);
  const std::string question = "     ARE ABOVE DATA CORRECT (RETURN/N)?";
  const std::string prompt = "      PRESS RETURN KEY TO ACCEPT ? ";
  const std::vector<std::string> expected = {"LAST ITEM",   "", "",       question,
                                             prompt + "no", "", question, prompt};
  for (int row = 1; row <= int(expected.size()); ++row) {
    // The comparison is cut to the expected length, so the blank after the prompt's question mark
    // counts while whatever fills the rest of the row does not.
    EXPECT_EQ(f.screen.rowText(row).substr(0, expected[row - 1].size()), expected[row - 1])
        << "row " << row;
  }
  EXPECT_EQ(f.textAt(9), "");
  EXPECT_EQ(f.screen.row(), 9);
}

TEST(ConfirmEntries, EmptyLineBetweenQuestionAndPrompt) {
  test_support::FakeConsole f;
  f.keyboard.type("\r");
  const TypedConfirm taxConfirm{"      Are above data correct (Return/n)?",
                                "      Press Return Key to accept.", 1, 1, 1};
  f.screen.locate(4, 1);
  EXPECT_EQ(confirmEntries(f.console, taxConfirm), ConfirmResult::Accept);
  EXPECT_EQ(f.textAt(4), "");
  EXPECT_EQ(f.textAt(5), "      Are above data correct (Return/n)?");
  EXPECT_EQ(f.textAt(6), "");
  EXPECT_EQ(f.textAt(7), "      Press Return Key to accept.?");
}

TEST(ConfirmEntries, KeyStyle) {
  struct Case {
    std::vector<std::string> keys;
    ConfirmResult result;
    // Escape leaves at once, so the y queued after it is still unread.
    std::size_t keysLeft;
  };
  const Case cases[] = {
      {{"\r"}, ConfirmResult::Accept, 0},
      {{"Y"}, ConfirmResult::Accept, 0},
      {{"y"}, ConfirmResult::Accept, 0},
      {{"N"}, ConfirmResult::Redo, 0},
      {{"n"}, ConfirmResult::Redo, 0},
      {{"\x1b", "y"}, ConfirmResult::Leave, 1},
      {{"\t", keys::kLeft, keys::kRight, "x ", "n"}, ConfirmResult::Redo, 0},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.keyboard.add(c.keys);
    f.screen.locate(20, 1);
    const ConfirmResult result = confirmEntriesByKey(
        f.console, "Are above data correct (Return/n)?", "       Press Return key to accept.");
    const std::string name = std::to_string(c.keys.size()) + " keys, first \"" + c.keys[0] + '"';
    EXPECT_EQ(result, c.result) << name;
    EXPECT_EQ(f.keyboard.keysLeft(), c.keysLeft) << name;
    EXPECT_EQ(f.textAt(20), "Are above data correct (Return/n)?") << name;
    EXPECT_EQ(f.textAt(21), "       Press Return key to accept.") << name;
    EXPECT_EQ(f.textAt(22), "") << name << ": nothing is echoed";
    EXPECT_EQ(f.screen.row(), 22) << name;
    EXPECT_EQ(f.screen.column(), 1) << name;
  }
}

TEST(AskYesNo, AnswersCompareExactly) {
  struct Case {
    const char* keys;
    YesNo answer;
  };
  // Blanks around the answer and quotes fall away before the comparison. A word such as yes is
  // Other and is handed back to the caller without asking again.
  const Case cases[] = {
      {"Y\r", YesNo::Yes},     {"y\r", YesNo::Yes},  {"  y \r", YesNo::Yes},
      {"N\r", YesNo::No},      {"n\r", YesNo::No},   {"\"n\"\r", YesNo::No},
      {"yes\r", YesNo::Other}, {"\r", YesNo::Other}, {"x\r", YesNo::Other},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.keyboard.type(c.keys);
    EXPECT_EQ(askYesNo(f.console, "To Printer (y/n)?"), c.answer) << '"' << c.keys << '"';
  }
  test_support::FakeConsole f;
  f.keyboard.type("y\r");
  askYesNo(f.console, "To Printer (y/n)?");
  // The first question mark belongs to the question, the second comes from the input.
  EXPECT_EQ(f.textAt(1), "To Printer (y/n)?? y");
}

TEST(ShowReenter, NoticeStandsOnTheLineBelowTheAnswer) {
  test_support::FakeConsole f;
  f.keyboard.type("7\r");
  f.screen.locate(6, 10);
  inputNumber(f.console, "CHOICE");
  // The Return after the 7 has left the cursor at the start of row 7, and the notice is printed
  // from there.
  showReenter(f.console);
  EXPECT_EQ(f.textAt(6), std::string(9, ' ') + "CHOICE? 7");
  EXPECT_EQ(f.textAt(7), "  ??Reenter");
  EXPECT_EQ(f.screen.row(), 8);
  EXPECT_EQ(f.screen.column(), 1);
}

TEST(WaitForSpaceBar, ColoursAndIgnoredKeys) {
  const std::string text = "PRESS SPACE BAR TO CONTINUE";
  struct Case {
    const char* name;
    // Set together with the colour after it, or not at all: the two choose
    // waitForSpaceBarReversed, which goes to this position. Without them the text stands at the
    // cursor, here row 9, column 1.
    std::optional<ScreenPosition> reversedAt;
    std::optional<Color> after;
    Color textColor;
    Color colorAfter;
    int row;  // of the text
    int column;
  };
  const Case cases[] = {
      {"reverse, then 7 on 1", ScreenPosition{20, 27}, Color{7, 1}, {0, 7}, {7, 1}, 20, 27},
      {"reverse, then 2 on 0", ScreenPosition{20, 27}, Color{2, 0}, {0, 7}, {2, 0}, 20, 27},
      {"at the cursor, colours kept", std::nullopt, std::nullopt, {7, 1}, {7, 1}, 9, 1},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.screen.setColor(7, 1);
    f.screen.locate(9, 1);
    // Four keys to be passed over, the space that ends the wait, and z, which must stay in the
    // queue.
    f.keyboard.add({"a", keys::kLeft, "\r", "\x1b", " ", "z"});
    if (c.reversedAt) {
      waitForSpaceBarReversed(f.console, *c.reversedAt, text, *c.after);
    } else {
      waitForSpaceBar(f.console, text);
    }
    EXPECT_EQ(f.textAt(c.row, c.column), text) << c.name;
    // Looks at each cell of the text, since the reversed colours, 0 on 7, must cover it from end
    // to end.
    for (int i = 0; i < int(text.size()); ++i) {
      EXPECT_EQ(f.screen.cell(c.row, c.column + i).color, c.textColor) << c.name;
    }
    EXPECT_EQ(f.screen.color(), c.colorAfter) << c.name;
    EXPECT_EQ(f.screen.row(), c.row + 1) << c.name;
    EXPECT_EQ(f.screen.column(), 1) << c.name;
    EXPECT_EQ(f.keyboard.keysLeft(), 1u) << c.name << ": the key after the space bar is left";
    EXPECT_EQ(f.textAt(c.row + 1), "") << c.name << ": nothing is echoed";
  }
}

}  // namespace
}  // namespace console
