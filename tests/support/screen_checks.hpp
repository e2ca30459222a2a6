#pragma once

// Checks of what a screen shows, for the screen model of a unit test and the final screen of a
// headless run alike. A screen type takes part by two functions found beside it: shownRow (the
// 80 characters of a row) and shownColor (the colour code of a cell).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "tests/support/padded_row.hpp"

namespace test_support {

// A row of a screen and the text that stands in it from column 1, with blanks after it.
struct ScreenRow {
  int row;
  std::string text;
};

// A text at a row and column (both from 1).
struct PlacedText {
  int row;
  int column;
  std::string text;
};

// A cell and its colours as the colours file of a headless run writes them: two hex digits,
// foreground then background ("71" is white on blue).
struct CellColor {
  int row;
  int column;
  std::string color;
};

inline std::string colorCode(console::Color color) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {kDigits[color.foreground & 15], kDigits[color.background & 15]};
}

inline std::string shownRow(const console::Screen& screen, int row) {
  return screen.rowText(row);
}
inline std::string shownColor(const console::Screen& screen, int row, int column) {
  return colorCode(screen.cell(row, column).color);
}

// The lines, one a row, from the first row given on.
inline std::vector<ScreenRow> rowsFrom(int firstRow, const std::vector<std::string>& lines) {
  std::vector<ScreenRow> rows;
  for (const std::string& line : lines) rows.push_back({firstRow++, line});
  return rows;
}

// How a failure names the place: the screen (when named) and the row.
inline std::string placeOf(std::string_view where, int row) {
  return (where.empty() ? "" : std::string(where) + ", ") + "row " + std::to_string(row);
}

// Each row given holds its text from column 1 and blanks after it.
template <class Screen>
void expectRows(const Screen& screen, const std::vector<ScreenRow>& rows,
                std::string_view where = {}) {
  for (const ScreenRow& expected : rows) {
    EXPECT_EQ(shownRow(screen, expected.row), padded(expected.text))
        << placeOf(where, expected.row);
  }
}

// The lines stand one a row from the first row given on.
template <class Screen>
void expectRows(const Screen& screen, int firstRow, const std::vector<std::string>& lines,
                std::string_view where = {}) {
  expectRows(screen, rowsFrom(firstRow, lines), where);
}

// The whole screen: the rows given hold their texts and every other row is blank.
template <class Screen>
void expectScreen(const Screen& screen, const std::vector<ScreenRow>& rows,
                  std::string_view where = {}) {
  std::vector<ScreenRow> all = rowsFrom(1, std::vector<std::string>(console::Screen::kRows));
  for (const ScreenRow& row : rows) all.at(std::size_t(row.row - 1)).text = row.text;
  expectRows(screen, all, where);
}

// Each text stands at its row and column.
template <class Screen>
void expectTexts(const Screen& screen, const std::vector<PlacedText>& texts,
                 std::string_view where = {}) {
  for (const PlacedText& expected : texts) {
    EXPECT_EQ(shownRow(screen, expected.row)
                  .substr(std::size_t(expected.column - 1), expected.text.size()),
              expected.text)
        << placeOf(where, expected.row) << ", column " << expected.column;
  }
}

// Each cell has its colours.
template <class Screen>
void expectColors(const Screen& screen, const std::vector<CellColor>& cells,
                  std::string_view where = {}) {
  for (const CellColor& expected : cells) {
    EXPECT_EQ(shownColor(screen, expected.row, expected.column), expected.color)
        << placeOf(where, expected.row) << ", column " << expected.column;
  }
}

}  // namespace test_support
