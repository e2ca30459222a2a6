#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/output_device.hpp"

namespace console {

struct Color {
  std::uint8_t foreground = 7;  // 0 to 15, the PC text palette
  std::uint8_t background = 0;  // 0 to 7
  bool operator==(const Color&) const = default;
};

struct Cell {
  char character = ' ';
  Color color;
  bool operator==(const Cell&) const = default;
};

class ScreenObserver;

// The 25x80 text screen as a plain value. Rows 1 to 24 form the TextWindow, the only rows that
// line ends and wrapping scroll; row 25 is reached only by placing the cursor on it.
class Screen : public OutputDevice {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kWindowRows = 24;
  using Row = std::array<Cell, kColumns>;
  using Cells = std::array<Row, kRows>;

  Screen();

  void clear();
  void locate(int row, int column);
  void setColor(int foreground, int background);

  // Places the cursor and prints the text as a line of its own.
  void printLineAt(int row, int column, std::string_view text) {
    locate(row, column);
    printLine(text);
  }

  int row() const { return row_; }
  int column() const override { return column_; }
  Color color() const { return color_; }
  const Cell& cell(int row, int column) const {
    return cells_[std::size_t(row - 1)][std::size_t(column - 1)];
  }
  const Cells& cells() const { return cells_; }
  // The text of one row, 80 characters.
  std::string rowText(int row) const;
  // Counts every scroll of the TextWindow, so that an editor can follow text it printed.
  unsigned scrollCount() const { return scrollCount_; }
  // Bumped on every change, so that a backend can skip a redraw when nothing changed.
  unsigned long revision() const { return revision_; }
  // One observer at most (nullptr for none); it must outlive the screen or be removed first.
  void setObserver(ScreenObserver* observer) { observer_.observer = observer; }

  void putChar(char c) override;
  void newLine() override;
  void writeRaw(std::string_view text) override;

 private:
  void scrollWindow();

  Cells cells_{};
  int row_ = 1;
  int column_ = 1;
  Color color_{7, 0};
  unsigned scrollCount_ = 0;
  unsigned long revision_ = 0;
  // A copy is a value of its own: it tells the original's observer nothing, and an assignment
  // keeps the observer the screen had.
  struct ObserverLink {
    ScreenObserver* observer = nullptr;
    ObserverLink() = default;
    ObserverLink(const ObserverLink&) {}
    ObserverLink& operator=(const ObserverLink&) { return *this; }
  };
  ObserverLink observer_;
};

// Told of the rows that leave the screen, so that a terminal can keep them for reading back.
// It only looks: nothing it does changes what the screen does.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  // Row 1 of the TextWindow, just before a scroll moves it off the top.
  virtual void rowScrolledOff(const Screen::Row& row) = 0;
  // The screen as it stands just before a clear wipes it.
  virtual void clearing(const Screen& screen) = 0;
};

}  // namespace console
