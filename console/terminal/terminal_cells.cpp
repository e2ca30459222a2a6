#include "console/terminal/terminal_cells.hpp"

#include <sstream>

namespace console {

int terminalColor(int pcColor) {
  static constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfPc[pcColor & 7] + (pcColor & 8);
}

// Sixteen colours need a pair for each of the 128 combinations (1 to 128). Eight colours fit
// the 64 pairs of a basic terminal only with pair 0 in use: numbering the foregrounds from 7
// down puts 7 on 0, pair 0's own white on black, there; bright foregrounds are bold.
CellStyle cellStyle(Color color, ColorDepth depth) {
  const int foreground = color.foreground & 15;
  const int background = color.background & 7;
  switch (depth) {
    case ColorDepth::Sixteen:
      return {background * 16 + foreground + 1, false, false};
    case ColorDepth::Eight:
      return {background * 8 + (7 - (foreground & 7)), foreground >= 8, false};
    case ColorDepth::None:
      break;
  }
  // Without colours only the key prompts, black on white, stand out.
  return {0, foreground >= 8, background == 7};
}

char shownCharacter(char c) {
  return c >= 32 && c < 127 ? c : ' ';
}

std::vector<CellPosition> DrawnCells::update(const Screen::Cells& cells) {
  std::vector<CellPosition> changed;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      Cell& drawn = cells_[row - 1][column - 1];
      const Cell& now = cells[row - 1][column - 1];
      if (valid_ && drawn == now) continue;
      drawn = now;
      changed.push_back({row, column});
    }
  }
  valid_ = true;
  return changed;
}

std::vector<std::string> sizeNoticeLines(int columns, int rows) {
  const std::size_t width = columns > 0 ? std::size_t(columns) : 1;
  std::istringstream words(
      "TALLOWAY needs a terminal of at least 80 columns and 25 rows. This one "
      "has " +
      std::to_string(columns) + " columns and " + std::to_string(rows) + " rows.");
  std::vector<std::string> lines(1);
  for (std::string word; words >> word;) {
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) {
      lines.emplace_back();
    }
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    // A word wider than the terminal is cut into pieces of its width.
    while (lines.back().size() > width) {
      std::string rest = lines.back().substr(width);
      lines.back().resize(width);
      lines.push_back(std::move(rest));
    }
  }
  return lines;
}

}  // namespace console
