/*
 * Turns texts, numbers and blanks into the putChar and newLine calls that a device supplies. Texts
 * and numbers go through printText, which checks the fit; blanks go straight to writeRaw.
 */
#include "console/output_device.hpp"

#include "console/number_text.hpp"

namespace console {

void OutputDevice::printText(std::string_view text) {
  // Column 76 leaves 5 places, 76 to 80; column 81 leaves 0, so only an empty text stays there.
  const int room = kWidth - column() + 1;
  if (column() != 1 && int(text.size()) > room) newLine();
  writeRaw(text);
}

void OutputDevice::printLine(std::string_view text) {
  printText(text);
  newLine();
}

void OutputDevice::printNumber(float value) {
  printText(NumberText(value).withBlank());
}

void OutputDevice::printNumberLine(float value) {
  printLine(NumberText(value).withBlank());
}

void OutputDevice::spaces(int n) {
  static constexpr std::string_view kBlanks =
      "                                                                                ";
  static_assert(kBlanks.size() == kWidth);
  if (n < 0) return;
  writeRaw(kBlanks.substr(0, std::size_t(n % kWidth)));
}

void OutputDevice::endLines(int count) {
  for (int i = 0; i < count; ++i) newLine();
}

void OutputDevice::printLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) printLine(line);
}

void OutputDevice::writeRaw(std::string_view text) {
  for (char c : text) putChar(c);
}

}  // namespace console
