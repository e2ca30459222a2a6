#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_lines.hpp"

namespace test_support {

// The 81 lines of a net worth file: the values given by index, "0" on every other line, or "1"
// on the growth-factor lines 41 to 77 of a new inventory.
using FileValues = std::vector<std::pair<int, std::string>>;
inline std::vector<std::string> netWorthFileValues(const FileValues& values,
                                                   bool newInventory = false) {
  std::vector<std::string> lines(81, "0");
  if (newInventory) {
    for (int k = 41; k <= 77; ++k) lines[k] = "1";
  }
  for (const auto& [index, text] : values) lines.at(index) = text;
  return lines;
}

// The text of that file: one line with CR LF per value.
inline std::string netWorthFileText(const FileValues& values, bool newInventory = false) {
  return test_support::fileLines(netWorthFileValues(values, newInventory));
}

}  // namespace test_support
