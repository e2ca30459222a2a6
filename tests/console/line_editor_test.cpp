#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/line_entry.hpp"
#include "tests/support/fake_console.hpp"

namespace console {
namespace {

using keys::kDelete;
using keys::kEnd;
using keys::kHome;
using keys::kInsert;
using keys::kLeft;
using keys::kRight;

// Distinct characters, so that a misplaced one shows.
std::string pattern(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += char('A' + i % 26);
  return text;
}

std::vector<std::string> repeated(const std::string& key, int times) {
  return std::vector<std::string>(std::size_t(times), key);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The screen holds `line` from column 1 of `firstRow` on, 80 characters a row, and blanks
// everywhere else.
void expectOnlyLine(const Screen& screen, int firstRow, const std::string& line,
                    const std::string& name) {
  const std::string blankRow(80, ' ');
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string expected = blankRow;
    const int offset = (row - firstRow) * 80;
    if (row >= firstRow && offset < int(line.size())) {
      const std::string part = line.substr(std::size_t(offset), 80);
      expected.replace(0, part.size(), part);
    }
    EXPECT_EQ(screen.rowText(row), expected) << name << ", row " << row;
  }
}

TEST(LineEditor, EditingKeysChangeTheEntryAndItsCells) {
  struct Case {
    std::vector<std::string> keys;  // Enter follows
    std::string text;
  };
  const Case cases[] = {
      {{"abc"}, "abc"},
      {{"abc", kLeft, kLeft, "X"}, "aXc"},  // typing overwrites
      {{"abc", kLeft, kLeft, kInsert, "X"}, "aXbc"},
      {{"abc", kLeft, kLeft, kInsert, "X", kInsert, "Y"}, "aXYc"},
      {{"abc\b"}, "ab"},
      {{"abc", kLeft, "\b"}, "ac"},
      {{"abc", kHome, "\b"}, "abc"},
      {{"abc", kHome, kDelete}, "bc"},
      {{"abc", kLeft, kDelete}, "ab"},
      {{"abc", kEnd, kDelete}, "abc"},
      {{"abc", kHome, "X", kEnd, "Y"}, "XbcY"},
      {{"abc", kHome, kRight, "X"}, "aXc"},
      {{"abc", kLeft, kLeft, kLeft, kLeft, "X"}, "Xbc"},
      {{"abc", kRight, "X"}, "abcX"},
      {{"abc\x1b"}, ""},
      {{"abc\x1b", "d"}, "d"},
      {{"ab", std::string{'\0', char(59)}, "c"}, "abc"},  // F1 does nothing
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.keyboard.add(c.keys).type("\r");
    f.screen.locate(5, 1);
    const std::string text = readLine(f.console, "P");
    const std::string name = "entry \"" + c.text + "\"";
    EXPECT_EQ(text, c.text) << name;
    expectOnlyLine(f.screen, 5, "P? " + c.text, name);
    EXPECT_EQ(f.screen.row(), 6) << name;
    EXPECT_EQ(f.screen.column(), 1) << name;
  }
}

TEST(LineEditor, CursorShowsWhereTheNextCharacterGoes) {
  test_support::FakeConsole f;
  f.keyboard.watch(f.screen);
  f.keyboard.add({"abc", kLeft, kLeft, kHome, kEnd, kRight, kDelete, "\r"});
  f.screen.locate(5, 11);
  readLine(f.console, "P");
  const std::vector<std::pair<int, int>> expected = {{5, 14}, {5, 15}, {5, 16}, {5, 17}, {5, 16},
                                                     {5, 15}, {5, 14}, {5, 17}, {5, 17}, {5, 17}};
  EXPECT_EQ(f.keyboard.cursors, expected);
}

TEST(LineEditor, EntryOverRowsAndPastTheFootOfTheWindow) {
  struct Case {
    const char* name;
    int row;
    std::string prompt;
    std::vector<std::string> keys;  // Enter follows
    std::string text;
    int firstRow;  // where the prompt stands after the Enter
  };
  const std::string long90 = pattern(90);
  const std::string fillsRow = pattern(77);  // "P? " and 77 characters fill a row
  const std::string edited90 = "X" + long90.substr(1, 75) + "Y" + long90.substr(77, 12);
  const Case cases[] = {
      {"prompt ending at column 79", 3, pattern(79), {"12"}, "12", 3},
      {"prompt ending at column 78", 3, pattern(78), {"12"}, "12", 3},
      {"typing across a row", 5, "P", {long90}, long90, 5},
      {"typing past row 24", 24, "P", {long90}, long90, 22},
      {"editing after the scroll", 24, "P",
       std::vector<std::string>{long90, kHome, "X", kEnd, "\b"} + repeated(kLeft, 13) +
           std::vector<std::string>{"Y"},
       edited90, 22},
      {"inserting pushes the tail past row 24",
       24,
       "P",
       {fillsRow, kHome, kInsert, "X"},
       "X" + fillsRow,
       22},
      {"a full row at row 24", 24, "P", {fillsRow}, fillsRow, 23},
      {"prompt ending at column 78 on row 24", 24, pattern(78), {"12"}, "12", 22},
      {"prompt ending at column 79 on row 24", 24, pattern(79), {"12"}, "12", 22},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.keyboard.add(c.keys).type("\r");
    f.screen.locate(c.row, 1);
    EXPECT_EQ(readLine(f.console, c.prompt), c.text) << c.name;
    const std::string line = c.prompt + "? " + c.text;
    expectOnlyLine(f.screen, c.firstRow, line, c.name);
    EXPECT_EQ(f.screen.row(), c.firstRow + int(line.size() + 79) / 80) << c.name;
    EXPECT_EQ(f.screen.column(), 1) << c.name;
  }
}

TEST(LineEditor, RefusesThe256thCharacterWithABeep) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string text;
    int beeps;
  };
  const std::string full(255, 'a');
  const Case cases[] = {
      {"typing on", {std::string(300, 'a')}, full, 45},
      {"inserting", {full, kHome, kInsert, "b"}, full, 1},
      {"overwriting", {full, kHome, "b"}, "b" + full.substr(1), 0},
  };
  for (const Case& c : cases) {
    test_support::FakeConsole f;
    f.keyboard.add(c.keys).type("\r");
    EXPECT_EQ(readLine(f.console, "P"), c.text) << c.name;
    EXPECT_EQ(f.keyboard.beeps, c.beeps) << c.name;
    expectOnlyLine(f.screen, 1, "P? " + c.text, c.name);
  }
}

}  // namespace
}  // namespace console
