/*
 * Pins down what a typed line means, as a number or as text, and what the screen shows when the
 * line is refused. Two tables run the parsers alone, where an empty optional stands for a refusal.
 * The other tests queue all keys first, place the cursor and then call the prompting function,
 * which takes the queued lines one after another until one parses. The rows are checked
 * afterwards, so each expected row depends on the starting row and on the lines refused before it.
 */
#include "console/line_entry.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/fake_console.hpp"

namespace console {
namespace {

TEST(LineEntry, NumberSyntax) {
  struct Case {
    const char* line;
    std::optional<float> value;  // nullopt: "Redo from start"
    // True only beside an empty value: the number was well formed but too large. 3.4E38 still fits
    // below the largest float, about 3.4028E38, while 3.5E38 does not; 1E-50 is too small and
    // becomes 0 without the flag.
    bool overflow = false;
  };
  const Case cases[] = {
      {"", 0.0f},
      {"   ", 0.0f},
      {" \t\n ", 0.0f},
      {"42", 42.0f},
      {"  42  ", 42.0f},
      {"+42", 42.0f},
      {"-42", -42.0f},
      {"3.25", 3.25f},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"5.", 5.0f},
      {"0.1", 0.1f},
      {"1E3", 1000.0f},
      {"1e3", 1000.0f},
      {"1D3", 1000.0f},
      {"2.5d-2", 0.025f},
      {"2.5E+2", 250.0f},
      {"1E0000005", 100000.0f},  // leading zeros of an exponent count for nothing
      {"1E-0000002", 0.01f},
      {"&H1F", 31.0f},
      {"&hff", 255.0f},
      {"&O17", 15.0f},
      {"&o7", 7.0f},
      {"5!", 5.0f},
      {"5#", 5.0f},
      {"5%", 5.0f},
      {"5&", 5.0f},
      {"&H10%", 16.0f},
      {"16777217", 16777216.0f},  // formed exactly, then rounded to single precision
      {"3.4E38", 3.4e38f},
      {"1E-50", 0.0f},
      {"1,000", std::nullopt},
      {"12abc", std::nullopt},
      {"$5", std::nullopt},
      {"1 2", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"&H", std::nullopt},
      {"&H1G", std::nullopt},
      {"5!!", std::nullopt},
      {"1E39", std::nullopt, true},
      {"-1E39", std::nullopt, true},
      {"3.5E38", std::nullopt, true},
      {"1D40", std::nullopt, true},
      {"&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", std::nullopt, true},
  };
  for (const Case& c : cases) {
    const NumberEntry entry = parseNumberEntry(c.line);
    EXPECT_EQ(entry.value, c.value) << '"' << c.line << '"';
    EXPECT_EQ(entry.overflow, c.overflow) << '"' << c.line << '"';
  }
}

TEST(LineEntry, TextSyntax) {
  struct Case {
    const char* line;
    std::optional<std::string> text;  // nullopt: "Redo from start"
  };
  // Blanks around an entry go, those inside quotes stay, and a missing closing quote is tolerated.
  // A comma is refused outside quotes only.
  const Case cases[] = {
      {"", ""},
      {"  y  ", "y"},
      {"\t y", "y"},
      {"two words", "two words"},
      {"two, words", std::nullopt},
      {"word,", std::nullopt},
      {"\"two, words\"", "two, words"},
      {"  \"  padded \"  ", "  padded "},
      {"\"quoted\" more", std::nullopt},
      {"\"quoted\",more", std::nullopt},
      {"\"open", "open"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseTextEntry(c.line), c.text) << '"' << c.line << '"';
  }
}

TEST(LineEntry, ThousandsCommaRedoesFromStartAtColumnOne) {
  test_support::FakeConsole f;
  f.keyboard.type("1,000\r1000\r");
  // Column 20 puts 19 blanks before the first prompt; the repeated one must start at column 1
  // instead.
  f.screen.locate(10, 20);
  EXPECT_EQ(inputNumber(f.console, "AMOUNT"), 1000.0f);
  EXPECT_EQ(f.textAt(10), std::string(19, ' ') + "AMOUNT? 1,000");
  EXPECT_EQ(f.textAt(11), "");
  EXPECT_EQ(f.textAt(12), "Redo from start");
  EXPECT_EQ(f.textAt(13), "AMOUNT? 1000");
  EXPECT_EQ(f.screen.row(), 14);
  EXPECT_EQ(f.screen.column(), 1);
}

TEST(LineEntry, OverflowLineComesBeforeRedoFromStart) {
  test_support::FakeConsole f;
  // The second Return answers the repeated prompt with an empty line, which reads as 0.
  f.keyboard.type("1E39\r\r");
  f.screen.locate(3, 1);
  EXPECT_EQ(inputNumber(f.console, "RATE"), 0.0f);
  EXPECT_EQ(f.textAt(3), "RATE? 1E39");
  EXPECT_EQ(f.textAt(4), "");
  EXPECT_EQ(f.textAt(5), "Overflow");
  EXPECT_EQ(f.textAt(6), "Redo from start");
  EXPECT_EQ(f.textAt(7), "RATE?");
  EXPECT_EQ(f.screen.row(), 8);
}

TEST(LineEntry, TextWithCommaRedoesAndQuotedTextIsWhole) {
  test_support::FakeConsole f;
  f.keyboard.type("Smith, Jo\r\"Smith, Jo\"\r");
  f.screen.locate(1, 1);
  EXPECT_EQ(inputText(f.console, "NAME"), "Smith, Jo");
  EXPECT_EQ(f.textAt(1), "NAME? Smith, Jo");
  EXPECT_EQ(f.textAt(2), "");
  EXPECT_EQ(f.textAt(3), "Redo from start");
  EXPECT_EQ(f.textAt(4), "NAME? \"Smith, Jo\"");
  EXPECT_EQ(f.screen.row(), 5);
}

}  // namespace
}  // namespace console
