#include "console/screen.hpp"

#include <algorithm>

namespace console {

Screen::Screen() {
  clear();
}

void Screen::clear() {
  if (observer_.observer != nullptr) observer_.observer->clearing(*this);
  for (auto& line : cells_) line.fill(Cell{' ', color_});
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
}

std::string Screen::rowText(int row) const {
  std::string text;
  for (const Cell& c : cells_[row - 1]) text += c.character;
  return text;
}

// A character written in column 80 leaves the cursor at column 81; only a further character
// wraps, so a line of exactly 80 characters followed by a line end gives no empty line.
void Screen::putChar(char c) {
  if (column_ > kColumns) newLine();
  cells_[row_ - 1][column_ - 1] = Cell{c, color_};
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
    Cell* cell = &cells_[row_ - 1][column_ - 1];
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

void Screen::scrollWindow() {
  if (observer_.observer != nullptr) observer_.observer->rowScrolledOff(cells_[0]);
  for (int r = 0; r + 1 < kWindowRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kWindowRows - 1].fill(Cell{' ', color_});
  ++scrollCount_;
}

}  // namespace console
