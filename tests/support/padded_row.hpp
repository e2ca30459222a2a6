#pragma once

#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace test_support {

// A screen row as it reads with the text from column 1 and blanks after it.
inline std::string padded(std::string_view text) {
  return std::string(text) + std::string(console::Screen::kColumns - text.size(), ' ');
}

}  // namespace test_support
