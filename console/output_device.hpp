#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace console {

// The destination of report lines: the Screen or the Printer. A report is written once against
// this interface and runs unchanged on either.
class OutputDevice {
 public:
  static constexpr int kWidth = 80;

  virtual ~OutputDevice() = default;

  // An item that does not fit in the room left on a line starts a new line first, unless the
  // cursor is already in column 1; an item that fits exactly stays.
  void printText(std::string_view text);
  // The text and the end of its line.
  void printLine(std::string_view text);
  void printNumber(float value);
  void printNumberLine(float value);
  // Negative counts print nothing; counts of 80 or more print the count modulo 80.
  void spaces(int n);
  void endLine() { newLine(); }
  // `count` line ends: the rest of this line and count - 1 empty lines.
  void endLines(int count);
  // Each text on a line of its own.
  void printLines(std::initializer_list<std::string_view> lines);

  // Writes characters one by one with the device's wrapping rule, without the fit check. A
  // device may write a run of them at once, with the same result.
  virtual void writeRaw(std::string_view text);
  // True when `size` characters fit in the room left on this line: written as one run or as
  // items and blanks, they then give the same line.
  bool fitsOnLine(std::size_t size) const { return int(size) <= kWidth + 1 - column(); }

 protected:
  virtual void putChar(char c) = 0;
  virtual void newLine() = 0;
  // 1 to 81; 81 only on the Screen, after a character was written in column 80.
  virtual int column() const = 0;
};

}  // namespace console
