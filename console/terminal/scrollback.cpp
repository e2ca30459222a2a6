/*
 * Rows leaving the screen go into a ring, and the view over them is a single distance, offset_,
 * counted back from the newest kept line. Keys change only that distance; shown() then builds the
 * picture from it, the ring and the live screen.
 */
#include "console/terminal/scrollback.hpp"

#include <algorithm>

#include "console/keyboard.hpp"

namespace console {

namespace {

// Built from a character list because a literal starting with byte 0 would give an empty string.
const std::string kUp{'\0', char(72)};
const std::string kDown{'\0', char(80)};
const std::string kPageUp{'\0', char(73)};
const std::string kPageDown{'\0', char(81)};

constexpr Color kHintColor{0, 7};  // reverse video, as the key prompts

bool hasText(const Screen::Row& row) {
  return std::any_of(row.begin(), row.end(), [](const Cell& c) { return c.character != ' '; });
}

}  // namespace

const std::string Scrollback::kHint = "Earlier lines: PgUp PgDn Home End  -  any other key returns";
const std::string Scrollback::kWheelUp{'\0', char(0xF0)};
const std::string Scrollback::kWheelDown{'\0', char(0xF1)};

void Scrollback::clearing(const Screen& screen) {
  int rows = Screen::kRows;
  while (rows > 0 && !hasText(screen.rowCells(rows))) --rows;
  for (int r = 1; r <= rows; ++r) keep(screen.rowCells(r));
}

void Scrollback::keep(const Screen::Row& row) {
  if (lines_.size() < kCapacity) {
    lines_.push_back(row);
    ++count_;
    return;
  }
  // The ring is full, so the oldest line is overwritten and the next slot becomes the oldest.
  lines_[first_] = row;
  first_ = (first_ + 1) % lines_.size();
}

void Scrollback::scrollBack(long lines) {
  // Signed, so that stepping past the live screen clamps instead of wrapping: offset 2 with -3
  // gives -1, then 0.
  const long wanted = long(offset_) + lines;
  offset_ = std::size_t(std::clamp(wanted, 0L, long(count_)));
}

bool Scrollback::takeKey(const std::string& key) {
  if (key == kPageUp) {
    scrollBack(kPage);
  } else if (key == kPageDown) {
    scrollBack(-kPage);
  } else if (key == kUp) {
    scrollBack(1);
  } else if (key == kDown) {
    scrollBack(-1);
  } else if (key == kWheelUp) {
    scrollBack(kWheel);
  } else if (key == kWheelDown) {
    // Keys that move the view count as taken even at its limits, so the program doesn't get them.
    scrollBack(-kWheel);
  } else if (!live() && key == keys::kHome) {
    offset_ = count_;
  } else if (!live() && key == keys::kEnd) {
    offset_ = 0;
  } else {
    offset_ = 0;
    return false;
  }
  return true;
}

Screen::Cells Scrollback::shown(const Screen& screen) const {
  if (live()) return screen.cells();
  Screen::Cells cells{};
  const std::size_t top = count_ - offset_;
  for (std::size_t r = 0; r < std::size_t(Screen::kWindowRows); ++r) {
    const std::size_t i = top + r;
    cells[r] = i < count_ ? line(i) : screen.rowCells(int(i - count_) + 1);
  }
  Screen::Row& hint = cells[Screen::kRows - 1];
  hint.fill(Cell{' ', kHintColor});
  for (std::size_t c = 0; c < kHint.size() && c < hint.size(); ++c) hint[c].character = kHint[c];
  return cells;
}

}  // namespace console
