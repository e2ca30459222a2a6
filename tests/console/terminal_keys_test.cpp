/*
 * Checks the step between the curses terminal and the console: key codes become key texts, PC
 * colours become terminal colours and pairs, and a screen becomes a list of cells to redraw. The
 * translations are plain functions tested from tables. DrawnCells has a memory, so the order of
 * its update() calls matters. NCURSES_NOMACROS has to be defined ahead of the includes, as
 * curses.h would otherwise define macros such as clear() that clash with methods of the same name.
 */
#define NCURSES_NOMACROS
#include "console/terminal/terminal_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "console/terminal/terminal_cells.hpp"

namespace console {
namespace {

using Kind = TerminalKey::Kind;

// The braces keep the leading zero byte, which a plain literal would treat as its end.
std::string extended(int scanCode) {
  return std::string{'\0', char(scanCode)};
}

TEST(TerminalKeys, TranslatesTerminalCodesIntoKeyTexts) {
  struct Case {
    int code;
    Kind kind;
    std::string text;
  };
  // Several codes share one text: carriage return, line feed and KEY_ENTER all give "\r", and 127,
  // 8 and KEY_BACKSPACE all give "\b". The function keys are not one run, as F1 to F10 use 59 to
  // 68 but F11 goes on at 133. Code 3, Ctrl+C, is a break and carries no text.
  const Case cases[] = {
      {'a', Kind::Key, "a"},
      {'Z', Kind::Key, "Z"},
      {' ', Kind::Key, " "},
      {'\r', Kind::Key, "\r"},
      {'\n', Kind::Key, "\r"},
      {KEY_ENTER, Kind::Key, "\r"},
      {KEY_BACKSPACE, Kind::Key, "\b"},
      {127, Kind::Key, "\b"},
      {8, Kind::Key, "\b"},
      {9, Kind::Key, "\t"},
      {27, Kind::Key, "\x1b"},
      {KEY_LEFT, Kind::Key, extended(75)},
      {KEY_RIGHT, Kind::Key, extended(77)},
      {KEY_UP, Kind::Key, extended(72)},
      {KEY_DOWN, Kind::Key, extended(80)},
      {KEY_HOME, Kind::Key, extended(71)},
      {KEY_END, Kind::Key, extended(79)},
      {KEY_IC, Kind::Key, extended(82)},
      {KEY_DC, Kind::Key, extended(83)},
      {KEY_PPAGE, Kind::Key, extended(73)},
      {KEY_NPAGE, Kind::Key, extended(81)},
      {KEY_F(1), Kind::Key, extended(59)},
      {KEY_F(10), Kind::Key, extended(68)},
      {KEY_F(11), Kind::Key, extended(133)},
      {KEY_F(12), Kind::Key, extended(134)},
      {3, Kind::Break, ""},
      {KEY_RESIZE, Kind::Resize, ""},
      {0, Kind::Ignored, ""},
      {0xC3, Kind::Ignored, ""},
      {KEY_MOUSE, Kind::Ignored, ""},
  };
  for (const Case& c : cases) {
    const TerminalKey key = translateKey(c.code);
    EXPECT_EQ(key.kind, c.kind) << "code " << c.code;
    EXPECT_EQ(key.text, c.text) << "code " << c.code;
  }
}

TEST(TerminalColors, MapsThePcPaletteToTerminalColors) {
  struct Case {
    int pc;
    int terminal;
  };
  // The PC palette and curses swap the bits for red and blue, so PC 1 becomes 4 and PC 4 becomes
  // 1, while 2 stays. Bright colours add 8 on both sides: PC 9 becomes 12.
  const Case cases[] = {{0, COLOR_BLACK},    {1, COLOR_BLUE},        {2, COLOR_GREEN},
                        {3, COLOR_CYAN},     {4, COLOR_RED},         {5, COLOR_MAGENTA},
                        {6, COLOR_YELLOW},   {7, COLOR_WHITE},       {8, 8},
                        {9, 8 + COLOR_BLUE}, {14, 8 + COLOR_YELLOW}, {15, 15}};
  for (const Case& c : cases) EXPECT_EQ(terminalColor(c.pc), c.terminal) << "PC colour " << c.pc;
}

TEST(TerminalColors, GivesEveryColorPairItsOwnLook) {
  struct Case {
    ColorDepth depth;
    int maxPair;
  };
  // 8 backgrounds times 16 foregrounds make 128 looks. With sixteen colours each has a pair of its
  // own, 1 to 128; with eight, 64 pairs are doubled by bold.
  for (const Case& c : {Case{ColorDepth::Sixteen, 128}, Case{ColorDepth::Eight, 63}}) {
    std::set<std::pair<int, bool>> looks;
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const CellStyle style =
            cellStyle(Color{std::uint8_t(foreground), std::uint8_t(background)}, c.depth);
        EXPECT_GE(style.pair, c.depth == ColorDepth::Sixteen ? 1 : 0);
        EXPECT_LE(style.pair, c.maxPair);
        // A set drops duplicates, so 128 entries at the end mean that no two colour combinations
        // look alike.
        looks.insert({style.pair, style.bold});
      }
    }
    EXPECT_EQ(looks.size(), 128u) << "max pair " << c.maxPair;
  }
  // Pair 0 is the terminal library's own white on black.
  EXPECT_EQ(cellStyle(Color{7, 0}, ColorDepth::Eight), (CellStyle{0, false, false}));
  // Foreground 15 is 7 + 8, and with eight colours the 8 is shown as bold on the same pair.
  EXPECT_EQ(cellStyle(Color{15, 0}, ColorDepth::Eight), (CellStyle{0, true, false}));
  // Without colours the key prompts, black on white, are shown in reverse.
  EXPECT_EQ(cellStyle(Color{0, 7}, ColorDepth::None), (CellStyle{0, false, true}));
  EXPECT_EQ(cellStyle(Color{7, 1}, ColorDepth::None), (CellStyle{0, false, false}));
}

TEST(TerminalCells, ShowsOnlyPrintableCharacters) {
  EXPECT_EQ(shownCharacter('A'), 'A');
  EXPECT_EQ(shownCharacter('~'), '~');
  EXPECT_EQ(shownCharacter('\f'), ' ');
  EXPECT_EQ(shownCharacter(char(200)), ' ');
}

TEST(TerminalCells, ReportsOnlyTheCellsThatChanged) {
  Screen screen;
  DrawnCells drawn;
  // Nothing has been drawn yet, so the first update reports each cell, blanks too. It also records
  // them, which is why the second one is empty.
  EXPECT_EQ(drawn.update(screen).size(), std::size_t(Screen::kRows * Screen::kColumns));
  EXPECT_TRUE(drawn.update(screen).empty());

  screen.locate(3, 80);
  screen.printText("x");
  EXPECT_EQ(drawn.update(screen), (std::vector<CellPosition>{{3, 80}}));

  // A blank written over a blank in new colours is a change too.
  screen.setColor(7, 1);
  screen.locate(25, 1);
  screen.printText(" ");
  EXPECT_EQ(drawn.update(screen), (std::vector<CellPosition>{{25, 1}}));

  // Forgets what was drawn, as is needed when the terminal's contents can no longer be relied on.
  drawn.invalidate();
  EXPECT_EQ(drawn.update(screen).size(), std::size_t(Screen::kRows * Screen::kColumns));
}

TEST(TerminalCells, WrapsTheSizeNoticeToTheTerminal) {
  struct Case {
    int columns;
    int rows;
  };
  // Each size is too small in at least one direction. At 4 columns words have to be split, and the
  // text takes more than the 4 rows there are; the lines come back in full all the same.
  for (const Case& c : {Case{60, 20}, Case{79, 30}, Case{12, 40}, Case{4, 4}}) {
    const std::vector<std::string> lines = sizeNoticeLines(c.columns, c.rows);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), std::size_t(c.columns)) << line;
      joined += line;
    }
    std::string expected =
        "TALLOWAY needs a terminal of at least 80 columns and 25 rows. This one has " +
        std::to_string(c.columns) + " columns and " + std::to_string(c.rows) + " rows.";
    // A line break may replace a blank or fall inside a word, so the texts are compared without
    // blanks.
    std::erase(expected, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected) << c.columns << "x" << c.rows;
  }
  // These words take 55 columns, and " rows." would bring the line to 61, one more than fits.
  EXPECT_EQ(sizeNoticeLines(60, 20).front(),
            "TALLOWAY needs a terminal of at least 80 columns and 25");
}

}  // namespace
}  // namespace console
