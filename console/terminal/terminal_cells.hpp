#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.hpp"

namespace console {

// How many colours the terminal shows, which decides how a PC colour pair is drawn.
enum class ColorDepth { None, Eight, Sixteen };

// The terminal's colour number (ANSI order: 1 red, 3 yellow, 4 blue, 6 cyan) for a colour of
// the PC palette (1 blue, 3 cyan, 4 red, 6 brown); PC 8 to 15 are the bright ones, ANSI 8 to 15.
int terminalColor(int pcColor);

// How one PC colour pair is drawn at a depth: a colour pair number and attributes. Pair 0 is the
// terminal library's fixed pair, set up as white on black.
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};
CellStyle cellStyle(Color color, ColorDepth depth);

// The character a cell shows: printable ASCII as itself, anything else as a blank.
char shownCharacter(char c);

struct CellPosition {
  int row;
  int column;
  bool operator==(const CellPosition&) const = default;
};

// What was last drawn on the terminal, so that a redraw sends only the cells that changed.
class DrawnCells {
 public:
  // After the terminal showed something else: the next update reports every cell.
  void invalidate() { valid_ = false; }
  // The cells that differ from those drawn last; from now on they count as drawn.
  std::vector<CellPosition> update(const Screen::Cells& cells);
  std::vector<CellPosition> update(const Screen& screen) { return update(screen.cells()); }

 private:
  Screen::Cells cells_{};
  bool valid_ = false;
};

// The notice shown instead of the screen while the terminal is smaller than 80x25, wrapped at
// word boundaries to the terminal's width.
std::vector<std::string> sizeNoticeLines(int columns, int rows);

}  // namespace console
