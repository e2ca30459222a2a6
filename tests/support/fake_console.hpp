#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"
#include "tests/support/memory_sink.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace test_support {

// A console of a real Screen, a scripted keyboard and a printer into memory.
struct FakeConsole {
  explicit FakeConsole(std::string_view script = {}) : keyboard(script) {}

  // The text of a row from a column on, trailing blanks removed.
  std::string textAt(int row, int column = 1) const {
    std::string text = screen.rowText(row).substr(std::size_t(column - 1));
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // The text at a row and column as long as the text expected there.
  std::string textAt(int row, int column, std::string_view expected) const {
    return screen.rowText(row).substr(std::size_t(column - 1), expected.size());
  }

  console::Screen screen;
  ScriptedKeyboard keyboard;
  MemorySink sink;
  console::Printer printer{sink};
  console::Console console{screen, keyboard, printer, "test"};
};

// The console as a routine finds it when the main menu hands over: white on blue in force and
// the screen cleared in it.
struct ConsoleAfterMenu : FakeConsole {
  explicit ConsoleAfterMenu(std::string_view script = {}) : FakeConsole(script) {
    screen.setColor(7, 1);
    screen.clear();
  }
};

}  // namespace test_support
