/*
 * Checks the history of lines that leave the top of a screen or are wiped by a clear, and the view
 * that pages back through it. The screen reports to the scrollback as its observer, so printing
 * and clearing fill the history without further calls. Keys given to takeKey() then change the
 * offset, which counts lines back from the live screen, and shown() puts old and live rows
 * together for that offset.
 */
#include "console/terminal/scrollback.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.hpp"
#include "tests/support/padded_row.hpp"

namespace console {
namespace {

using test_support::padded;

// Built from single characters because a string made from a literal would end at the leading zero
// byte.
const std::string kPageUp{'\0', char(73)};
const std::string kPageDown{'\0', char(81)};
const std::string kUp{'\0', char(72)};
const std::string kDown{'\0', char(80)};

std::string rowText(const Screen::Row& row) {
  std::string text;
  for (const Cell& cell : row) text += cell.character;
  return text;
}

std::string shownRow(const Scrollback& scrollback, const Screen& screen, int row) {
  return rowText(scrollback.shown(screen)[std::size_t(row - 1)]);
}

// A screen watched by a scrollback that has printed the lines "line 1" to "line n" in 7 on 1.
struct Watched {
  explicit Watched(int lines) {
    // The observer is set before the first clear. That clear adds nothing to the history, as the
    // screen is still blank.
    screen.setObserver(&scrollback);
    screen.setColor(7, 1);
    screen.clear();
    for (int i = 1; i <= lines; ++i) screen.printLine("line " + std::to_string(i));
  }
  // Detaches the observer while both members still exist.
  ~Watched() { screen.setObserver(nullptr); }
  std::string shown(int row) const { return shownRow(scrollback, screen, row); }

  // Declared before the screen, so it is built first and destroyed last, and outlives the screen
  // that reports to it.
  Scrollback scrollback;
  Screen screen;
};

TEST(Scrollback, KeepsTheLinesThatScrollOffWithTheirColours) {
  // 30 lines from row 1: lines 1 to 7 scroll off, the cursor ends on an empty row 24.
  Watched watched(30);
  EXPECT_EQ(watched.scrollback.size(), 7u);
  EXPECT_EQ(watched.screen.rowText(1), padded("line 8"));

  // A page is 23 lines, but only 7 are kept, so the offset stops at 7.
  EXPECT_TRUE(watched.scrollback.takeKey(kPageUp));
  EXPECT_EQ(watched.scrollback.offset(), 7u) << "PgUp stops at the oldest line";
  EXPECT_EQ(watched.shown(1), padded("line 1"));
  EXPECT_EQ(watched.shown(8), padded("line 8"));
  EXPECT_EQ(watched.shown(24), padded("line 24"));
  EXPECT_EQ(watched.shown(25), padded(Scrollback::kHint));
  const Screen::Cells shown = watched.scrollback.shown(watched.screen);
  // The old line keeps its 7 on 1, while the hint on row 25 is drawn in 0 on 7 over the full
  // width, in the returned copy only.
  EXPECT_EQ(shown[0][0].color, (Color{7, 1}));
  EXPECT_EQ(shown[24][0].color, (Color{0, 7}));
  EXPECT_EQ(shown[24][79].color, (Color{0, 7}));
  EXPECT_EQ(watched.screen.rowText(25), padded("")) << "the program's screen is untouched";
}

TEST(Scrollback, KeysMoveTheViewAndOthersReturnToTheLiveScreen) {
  // 100 lines and the empty cursor row make 101 rows, of which 24 stay in the window.
  Watched watched(100);  // 77 lines kept
  Scrollback& view = watched.scrollback;
  struct Case {
    std::string key;
    bool taken;
    std::size_t offset;
  };
  const Case cases[] = {
      {keys::kHome, false, 0},  // the line entry's while live
      {keys::kEnd, false, 0},
      {kDown, true, 0},
      {kPageDown, true, 0},
      {kUp, true, 1},
      {kPageUp, true, 24},
      {kPageUp, true, 47},
      {kPageDown, true, 24},
      {kDown, true, 23},
      {keys::kHome, true, 77},
      {kPageUp, true, 77},
      {kUp, true, 77},
      {Scrollback::kWheelDown, true, 74},
      {Scrollback::kWheelUp, true, 77},
      {keys::kEnd, true, 0},
      {Scrollback::kWheelUp, true, 3},
      {"x", false, 0},
      {kPageUp, true, 23},
      {std::string(1, keys::kEnter), false, 0},
      {keys::kHome, false, 0},
      {kPageUp, true, 23},
      {keys::kLeft, false, 0},
  };
  // The cases form one sequence, each starting from the offset the one before left. An arrow moves
  // 1 line, a page 23 and the wheel 3, within 0 and 77.
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(int(test.key.back())) + " from " + std::to_string(view.offset()));
    EXPECT_EQ(view.takeKey(test.key), test.taken);
    EXPECT_EQ(view.offset(), test.offset);
  }
  // 23 lines back: the old row 1 of the live screen is row 24 of the view.
  view.takeKey(kPageUp);
  EXPECT_EQ(watched.shown(24), padded("line 78"));
  EXPECT_EQ(watched.shown(1), padded("line 55"));
  view.takeKey("x");
  EXPECT_EQ(view.shown(watched.screen), watched.screen.cells());
}

TEST(Scrollback, KeepsTheRowsAClearWipesDownToTheLastWithText) {
  Scrollback scrollback;
  Screen screen;
  screen.setObserver(&scrollback);
  screen.clear();
  EXPECT_EQ(scrollback.size(), 0u) << "a blank screen leaves nothing";
  screen.printLineAt(3, 5, "title");
  screen.locate(25, 1);
  screen.writeRaw("foot");  // a line end on row 25 would scroll
  screen.clear();
  // Text on row 25 makes the clear keep all 25 rows, blank ones included. The next clear adds only
  // 2, as its last text is on row 2.
  EXPECT_EQ(scrollback.size(), 25u);
  screen.printLineAt(2, 1, "second");
  screen.clear();
  EXPECT_EQ(scrollback.size(), 27u);
  // Home is not taken while the view is live, so one step up has to come first.
  scrollback.takeKey(kUp);
  scrollback.takeKey(keys::kHome);
  // The first screen from its row 1, its row 25 just below the view.
  EXPECT_EQ(shownRow(scrollback, screen, 3), padded("    title"));
  EXPECT_EQ(shownRow(scrollback, screen, 25), padded(Scrollback::kHint));
  scrollback.takeKey(kDown);
  EXPECT_EQ(shownRow(scrollback, screen, 24), padded("foot"));
  scrollback.takeKey(kDown);
  scrollback.takeKey(kDown);
  EXPECT_EQ(shownRow(scrollback, screen, 24), padded("second"));
  screen.setObserver(nullptr);
}

TEST(Scrollback, HoldsTheNewest2000Lines) {
  // With the newest 2000 of 2500 kept, the oldest line left is 501.
  Watched watched(2500 + 23);  // lines 1 to 2500 scrolled off
  Scrollback& view = watched.scrollback;
  EXPECT_EQ(view.size(), Scrollback::kCapacity);
  view.takeKey(kUp);
  view.takeKey(keys::kHome);
  EXPECT_EQ(watched.shown(1), padded("line 501"));
  EXPECT_EQ(watched.shown(24), padded("line 524"));
  view.takeKey(keys::kEnd);
  view.takeKey(kUp);
  EXPECT_EQ(watched.shown(1), padded("line 2500"));
  EXPECT_EQ(watched.shown(2), padded("line 2501"));
}

TEST(Scrollback, ACopyOfTheScreenTellsTheObserverNothing) {
  Watched watched(0);
  // The copy must not carry the observer along, or its own scrolls and clears would enter the
  // history of the original.
  Screen copy = watched.screen;
  copy.printLine("x");
  copy.clear();
  for (int i = 0; i < 30; ++i) copy.endLine();
  EXPECT_EQ(watched.scrollback.size(), 0u);
}

}  // namespace
}  // namespace console
