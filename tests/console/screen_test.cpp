/*
 * Pins down how text lands on a screen of 25 rows and 80 columns: wrapping, scrolling, clearing
 * and the check whether an item still fits on its row. Rows 1 to 24 form a window that scrolls,
 * while row 25 stays where it is. Tests place the cursor with locate(), write, and compare cells,
 * colours, cursor and scroll count. Many start from labelledScreen(), whose row labels and second
 * colour show which rows moved and which cells are new.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/number_text.hpp"
#include "tests/support/padded_row.hpp"

namespace console {
namespace {

using test_support::padded;

// Rows and columns count from 1. The column may be 81, which means that column 80 has been written
// and the wrap is still to come.
struct Cursor {
  int row;
  int column;
  bool operator==(const Cursor&) const = default;
};

Cursor cursorOf(const Screen& screen) {
  return {screen.row(), screen.column()};
}

std::string rowLabel(int row) {
  return "row " + std::to_string(row);
}

// Every row labelled with its number in 7 on 1, then the colours set to 2 on 0, so that old and
// new cells can be told apart.
Screen labelledScreen() {
  Screen screen;
  screen.setColor(7, 1);
  screen.clear();
  // Each row is reached with locate() and not by a line end, since a line end on row 24 or 25
  // would scroll the labels already written.
  for (int row = 1; row <= Screen::kRows; ++row) {
    screen.locate(row, 1);
    screen.writeRaw(rowLabel(row));
  }
  screen.setColor(2, 0);
  return screen;
}

TEST(Screen, ItemEndingInColumn80LeavesTheCursorAtColumn81) {
  Screen screen;
  screen.locate(3, 71);
  screen.printText("0123456789");
  EXPECT_EQ(cursorOf(screen), (Cursor{3, 81}));

  // Copies let the line end and the next character both start from the same state at column 81.
  Screen ended = screen;
  ended.endLine();
  EXPECT_EQ(cursorOf(ended), (Cursor{4, 1})) << "a line end after column 80 gives no empty line";

  Screen wrapped = screen;
  wrapped.writeRaw("x");
  EXPECT_EQ(wrapped.cell(4, 1).character, 'x');
  EXPECT_EQ(cursorOf(wrapped), (Cursor{4, 2}));
}

// A line end on row 25 acts like one on row 24: the window moves up by one and the cursor goes to
// row 24, not to a row 26.
TEST(Screen, LineEndAtTheFootScrollsRowsOneTo24AndKeepsRow25) {
  for (const int fromRow : {24, 25}) {
    Screen screen = labelledScreen();
    screen.locate(fromRow, 5);
    screen.endLine();
    for (int row = 1; row <= 23; ++row) {
      EXPECT_EQ(screen.rowText(row), padded(rowLabel(row + 1))) << "from row " << fromRow;
    }
    for (int column = 1; column <= Screen::kColumns; ++column) {
      // The freed row takes the colours set last, 2 on 0, and not the 7 on 1 of the row that moved
      // up.
      EXPECT_EQ(screen.cell(24, column), (Cell{' ', {2, 0}}))
          << "from row " << fromRow << ", column " << column;
    }
    EXPECT_EQ(screen.rowText(25), padded(rowLabel(25))) << "from row " << fromRow;
    EXPECT_EQ(screen.cell(25, 1).color, (Color{7, 1}));
    EXPECT_EQ(cursorOf(screen), (Cursor{24, 1})) << "from row " << fromRow;
    EXPECT_EQ(screen.scrollCount(), 1u);
  }
}

TEST(Screen, ScrollingPastAWholeWindowKeepsEveryRowInItsPlace) {
  // 30 lines from row 24 scroll the window more often than it has rows.
  Screen screen = labelledScreen();
  screen.locate(24, 1);
  for (int line = 1; line <= 30; ++line) screen.printLine("line " + std::to_string(line));
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(screen.rowText(row), padded("line " + std::to_string(row + 7))) << rowLabel(row);
  }
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.cell(24, 1).color, (Color{2, 0}));
  EXPECT_EQ(screen.rowText(25), padded(rowLabel(25)));
  EXPECT_EQ(screen.scrollCount(), 30u);
  // After so many scrolls the whole copy from cells() must still give the rows in the same order
  // as rowCells() does one at a time.
  const Screen::Cells cells = screen.cells();
  for (int row = 1; row <= Screen::kRows; ++row) {
    EXPECT_EQ(cells[std::size_t(row - 1)], screen.rowCells(row)) << rowLabel(row);
  }
}

TEST(Screen, CharacterPastColumn80OfRow25WrapsIntoTheTextWindow) {
  Screen screen = labelledScreen();
  screen.locate(25, 80);
  screen.writeRaw("ab");
  // The 'a' still fits in column 80 of row 25. Only the 'b' wraps, which scrolls the window once,
  // so the label of row 24 is now on row 23.
  EXPECT_EQ(screen.rowText(25), padded(rowLabel(25)).substr(0, 79) + "a");
  EXPECT_EQ(screen.rowText(23), padded(rowLabel(24)));
  EXPECT_EQ(screen.cell(24, 1), (Cell{'b', {2, 0}}));
  EXPECT_EQ(cursorOf(screen), (Cursor{24, 2}));
}

TEST(Screen, ClearFillsEveryCellInTheCurrentColours) {
  for (const Color color : {Color{2, 0}, Color{7, 1}}) {
    Screen screen = labelledScreen();
    screen.locate(12, 40);
    screen.setColor(color.foreground, color.background);
    screen.clear();
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        ASSERT_EQ(screen.cell(row, column), (Cell{' ', color}))
            << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(cursorOf(screen), (Cursor{1, 1}));
  }
}

TEST(Screen, ItemThatDoesNotFitStartsTheNextLine) {
  struct Case {
    int column;
    std::string text;
    Cursor start;  // where the item's first character lands
  };
  // Longer than a whole row, so it fits nowhere. From column 40 it still moves to the next line
  // first, and only then wraps.
  const std::string long100(100, 'L');
  const Case cases[] = {
      {75, "1234567", {6, 1}},  // 6 cells left
      {75, "123456", {5, 75}},  // fits exactly
      {81, "x", {6, 1}},        // no room at all
      {1, long100, {5, 1}},     // column 1 never moves; the item wraps
      {40, long100, {6, 1}},
  };
  for (const Case& c : cases) {
    Screen screen;
    if (c.column == 81) {  // reached only by writing column 80
      screen.locate(5, 80);
      screen.writeRaw("-");
    } else {
      screen.locate(5, c.column);
    }
    screen.printText(c.text);
    // Counts cells from column 1 of the starting row to the item's last character. For 100
    // characters from row 5, column 1 it is 99, so the last one is on row 6, column 20 and the
    // cursor on column 21.
    const int offset = c.start.column - 1 + int(c.text.size()) - 1;
    const Cursor last{c.start.row + offset / 80, offset % 80 + 1};
    EXPECT_EQ(screen.cell(c.start.row, c.start.column).character, c.text.front())
        << c.text.size() << " characters at column " << c.column;
    EXPECT_EQ(cursorOf(screen), (Cursor{last.row, last.column + 1}))
        << c.text.size() << " characters at column " << c.column;
  }
}

TEST(Screen, NumberItemIncludesItsBlanksInTheFitCheck) {
  struct Case {
    float value;  // formatNumber: sign character, digits, blank
    Cursor start;
  };
  // From column 75 there are 6 cells left. 12345 needs 7 with its sign character and closing blank
  // and moves down, while 1234 needs exactly 6 and stays.
  const Case cases[] = {{12345.0f, {6, 1}}, {1234.0f, {5, 75}}, {-1234.0f, {5, 75}}};
  for (const Case& c : cases) {
    Screen screen;
    screen.locate(5, 75);
    screen.printNumber(c.value);
    const std::string text = formatNumber(c.value);
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(screen.cell(c.start.row, c.start.column + int(i)).character, text[i]) << c.value;
    }
    EXPECT_EQ(cursorOf(screen), (Cursor{c.start.row, c.start.column + int(text.size())}))
        << c.value;
  }
}

TEST(Screen, SpacesPrintBlanksThatWrap) {
  struct Case {
    int column;
    int count;
    Cursor after;
  };
  const Case cases[] = {
      {10, -3, {5, 10}}, {10, 0, {5, 10}},  {10, 5, {5, 15}},
      {10, 80, {5, 10}}, {10, 85, {5, 15}}, {78, 5, {6, 3}},
  };
  for (const Case& c : cases) {
    Screen screen;
    // Both rows are filled with 'x' first, so that a printed blank can be told from a cell never
    // touched.
    for (int row = 5; row <= 6; ++row) {
      screen.locate(row, 1);
      screen.writeRaw(std::string(80, 'x'));
    }
    screen.locate(5, c.column);
    screen.spaces(c.count);
    EXPECT_EQ(cursorOf(screen), c.after) << c.count << " at column " << c.column;
    // The count is taken modulo 80, so 85 prints 5 blanks and 80 prints none. A negative count
    // prints none either.
    const int blanks = c.count < 0 ? 0 : c.count % 80;
    // Cells are numbered from 0 across the whole screen, so one range covers a wrap. Five blanks
    // from row 5, column 78 are cells 397 to 401, and cell 400 is row 6, column 1.
    const int firstBlank = (5 - 1) * 80 + c.column - 1;
    for (int i = 0; i < 2 * 80; ++i) {
      const int row = 5 + i / 80;
      const int column = i % 80 + 1;
      const int index = (row - 1) * 80 + column - 1;
      const bool blank = index >= firstBlank && index < firstBlank + blanks;
      ASSERT_EQ(screen.cell(row, column).character, blank ? ' ' : 'x')
          << c.count << " at column " << c.column << ": row " << row << ", column " << column;
    }
  }
}

// Written as a run, a text lands where its characters land one at a time: across the end of a
// row, from column 81, at the foot of the text window (which scrolls) and on row 25.
TEST(Screen, RunOfCharactersLandsAsItsCharactersOneByOne) {
  struct Case {
    Cursor start;
    std::size_t length;
  };
  // The lengths are chosen around the row ends. 170 characters from row 23 fill rows 23 and 24,
  // and the last 10 need a scroll.
  const Case cases[] = {
      {{1, 1}, 0},  {{1, 1}, 80},   {{3, 75}, 6},   {{3, 75}, 7},  {{3, 80}, 1},
      {{3, 80}, 2}, {{23, 1}, 170}, {{24, 41}, 95}, {{25, 79}, 3}, {{25, 1}, 250},
  };
  for (const Case& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text += char('a' + i % 26);
    Screen run = labelledScreen();
    Screen single = labelledScreen();
    run.locate(c.start.row, c.start.column);
    single.locate(c.start.row, c.start.column);
    run.writeRaw(text);
    for (char ch : text) single.putChar(ch);
    const std::string where = std::to_string(c.length) + " from row " +
                              std::to_string(c.start.row) + ", column " +
                              std::to_string(c.start.column);
    EXPECT_EQ(cursorOf(run), cursorOf(single)) << where;
    EXPECT_EQ(run.scrollCount(), single.scrollCount()) << where;
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int column = 1; column <= Screen::kColumns; ++column) {
        ASSERT_EQ(run.cell(row, column), single.cell(row, column))
            << where << ": row " << row << ", column " << column;
      }
    }
  }
}

}  // namespace
}  // namespace console
