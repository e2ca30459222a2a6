#pragma once

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"

namespace orbek::testing {

// Thrown when a routine waits for a key after the script has run out: the screen then shows
// where it stopped.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("out of keys") {}
};

// Keys from a script, one character a key; character 0 and the one after it are one extended
// key, as in a headless run.
class ScriptedKeyboard : public console::Keyboard {
 public:
  explicit ScriptedKeyboard(std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      const std::size_t length = script[i] == '\0' && i + 1 < script.size() ? 2 : 1;
      keys_.emplace_back(script.substr(i, length));
      i += length - 1;
    }
  }

  std::string pollKey() override { return keys_.empty() ? "" : waitKey(); }
  std::string waitKey() override {
    if (keys_.empty()) throw OutOfKeys();
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void beep() override { ++beeps; }
  void pauseAndDiscard() override {}

  bool exhausted() const { return keys_.empty(); }
  int beeps = 0;

 private:
  std::deque<std::string> keys_;
};

class NoPrinter : public console::PrinterSink {
 public:
  void write(std::string_view) override {}
};

// A real screen model driven by a key script, the console every routine is given.
struct ScriptedConsole {
  explicit ScriptedConsole(std::string_view script) : keyboard(script) {
    screen.setColor(7, 1);
    screen.clear();
  }

  // The text at a row and column as long as the text expected there.
  std::string textAt(int row, int column, std::string_view expected) const {
    return screen.rowText(row).substr(column - 1, expected.size());
  }

  console::Screen screen;
  ScriptedKeyboard keyboard;
  NoPrinter sink;
  console::Printer printer{sink};
  console::Console console{screen, keyboard, printer, "test"};
};

// Makes a fresh scratch folder the current folder for the life of the object, so that the
// data files "ONE" and "TWO" are read and written there.
class InScratchFolder {
 public:
  InScratchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbek-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~InScratchFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A row of the screen as it reads with the text from column 1 and blanks after it.
inline std::string padded(std::string_view text) {
  return std::string(text) + std::string(console::Screen::kColumns - text.size(), ' ');
}

inline std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// The text of a net worth file: one line with CR LF per value.
inline std::string fileLines(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += v + "\r\n";
  return text;
}

// The text of a net worth file of 81 lines: the values given by index, "0" on every other
// line, or "1" on the growth-factor lines 41 to 77 of a new inventory.
using FileValues = std::vector<std::pair<int, std::string>>;
inline std::string netWorthFileText(const FileValues& values, bool newInventory = false) {
  std::vector<std::string> lines(81, "0");
  if (newInventory) {
    for (int k = 41; k <= 77; ++k) lines[k] = "1";
  }
  for (const auto& [index, text] : values) lines.at(index) = text;
  return fileLines(lines);
}

}  // namespace orbek::testing
