#pragma once

#include <string>
#include <vector>

namespace test_support {

// The text of a file of these lines, each ended with CR LF.
inline std::string fileLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace test_support
