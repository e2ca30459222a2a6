#include "console/screen.hpp"

#include <algorithm>

namespace console {

Screen::Screen() {
  blank_.fill(Cell{' ', color_});
  clear();
}

void Screen::clear() {
  if (observer_.observer != nullptr) observer_.observer->clearing(*this);
  rows_.fill(blank_);
  top_ = 0;
  row_ = 1;
  column_ = 1;
  ++revision_;
}

void Screen::locate(int row, int column) {
  row_ = row;
  column_ = column;
  ++revision_;
}

void Screen::setColor(int foreground, int background) {
  color_ = Color{std::uint8_t(foreground), std::uint8_t(background)};
  blank_.fill(Cell{' ', color_});
}

Screen::Cells Screen::cells() const {
  Cells cells;
  for (int row = 1; row <= kRows; ++row) cells[std::size_t(row - 1)] = rowCells(row);
  return cells;
}

std::string Screen::rowText(int row) const {
  std::string text(kColumns, ' ');
  const Row& cells = rowCells(row);
  for (std::size_t c = 0; c < cells.size(); ++c) text[c] = cells[c].character;
  return text;
}

// A character written in column 80 leaves the cursor at column 81; only a further character
// wraps, so a line of exactly 80 characters followed by a line end gives no empty line.
void Screen::putChar(char c) {
  if (column_ > kColumns) newLine();
  writableRow(row_)[std::size_t(column_ - 1)] = Cell{c, color_};
  ++column_;
  ++revision_;
}

// The same rule for a run of characters, a row's piece at a time.
void Screen::writeRaw(std::string_view text) {
  if (text.empty()) return;
  ++revision_;
  while (!text.empty()) {
    if (column_ > kColumns) newLine();
    const std::size_t count = std::min(text.size(), std::size_t(kColumns + 1 - column_));
    Cell* cell = &writableRow(row_)[std::size_t(column_ - 1)];
    for (char c : text.substr(0, count)) *cell++ = Cell{c, color_};
    column_ += int(count);
    text.remove_prefix(count);
  }
}

void Screen::newLine() {
  if (row_ >= kWindowRows) {
    scrollWindow();
    row_ = kWindowRows;
  } else {
    ++row_;
  }
  column_ = 1;
  ++revision_;
}

// Row 1 leaves and its slot comes back blank as row 24; nothing else moves.
void Screen::scrollWindow() {
  Row& leaving = writableRow(1);
  if (observer_.observer != nullptr) observer_.observer->rowScrolledOff(leaving);
  leaving = blank_;
  top_ = top_ + 1 < kWindowRows ? top_ + 1 : 0;
  ++scrollCount_;
}

}  // namespace console
