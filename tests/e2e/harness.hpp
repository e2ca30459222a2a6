#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.hpp"

namespace test_support {

// One headless run of a program: its screen dump split into rows, colours and exit status.
struct Run {
  int status = -1;
  std::string dump;
  std::vector<std::string> rows;    // rows[1] to rows[25], 80 characters each; rows[0] unused
  std::vector<std::string> colors;  // the same, 160 hex digits a row
  std::string printer;              // the bytes of PRINTER.TXT in the folder, if any

  // The text at a row and column (both from 1) of the final screen.
  std::string at(int row, int column, std::size_t length) const;
  // The text at a row and column as long as the text expected there.
  std::string textAt(int row, int column, const std::string& expected) const {
    return at(row, column, expected.size());
  }
  // Two hex digits, foreground then background, of one cell.
  std::string colorAt(int row, int column) const;
};

// A text expected at a row and column of the final screen.
struct PlacedText {
  int row;
  int column;
  std::string text;
};
// Checks each text at its place, naming the text that is not there.
void expectTexts(const Run& run, std::initializer_list<PlacedText> texts);

// A row of the final screen and the text that stands in it from column 1.
struct ScreenRow {
  int row;
  std::string text;
};
// Checks the whole final screen: the rows given hold their texts and every other row is blank.
void expectScreen(const Run& run, const std::vector<ScreenRow>& rows);

// The printed lines, each without its CR LF; a last line without one is kept as it is.
std::vector<std::string> printerLines(const std::string& bytes);

// Runs the program (a path, usually ORBEK_PATH) in the folder with the keys as standard input.
Run runProgram(const std::string& program, const test_support::ScratchFolder& folder,
               const std::string& keys, const std::map<std::string, std::string>& environment = {});

// Key texts for scripts.
inline std::string enter() {
  return "\r";
}
inline std::string extended(int scanCode) {
  return std::string{'\0', char(scanCode)};
}

}  // namespace test_support
