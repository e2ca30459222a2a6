#pragma once

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/keyboard.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"

namespace console::testing {

// Thrown when the code under test waits for a key the script does not hold.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// Keys from a list, oldest first. Counts beeps and failure-report pauses.
class ScriptedKeyboard : public Keyboard {
 public:
  // Each character of the text is one key ("\r" is Enter).
  ScriptedKeyboard& type(std::string_view text) {
    for (char c : text) keys_.emplace_back(1, c);
    return *this;
  }
  // Extended keys (character 0 and a scan code) whole, other parts one key a character.
  ScriptedKeyboard& add(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
      if (part.size() == 2 && part[0] == '\0') {
        keys_.push_back(part);
      } else {
        type(part);
      }
    }
    return *this;
  }
  // Records where the cursor of the screen stands at every key wait.
  void watch(const Screen& screen) { watched_ = &screen; }

  std::string pollKey() override { return keys_.empty() ? "" : take(); }
  std::string waitKey() override {
    if (watched_) cursors.push_back({watched_->row(), watched_->column()});
    if (keys_.empty()) throw ScriptEnded();
    return take();
  }
  void beep() override { ++beeps; }
  void pauseAndDiscard() override { ++pauses; }

  std::size_t keysLeft() const { return keys_.size(); }

  int beeps = 0;
  int pauses = 0;
  std::vector<std::pair<int, int>> cursors;  // row and column at each key wait

 private:
  std::string take() {
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }

  std::deque<std::string> keys_;
  const Screen* watched_ = nullptr;
};

// Printer bytes kept in memory.
class MemorySink : public PrinterSink {
 public:
  void write(std::string_view bytes) override { this->bytes += bytes; }
  std::string bytes;
};

// A console of a real Screen, a scripted keyboard and a printer into memory.
struct FakeConsole {
  Screen screen;
  ScriptedKeyboard keyboard;
  MemorySink sink;
  Printer printer{sink};
  Console console{screen, keyboard, printer, "test"};

  // The text of a row from a column on, trailing blanks removed.
  std::string textAt(int row, int column = 1) const {
    std::string text = screen.rowText(row).substr(std::size_t(column - 1));
    return text.erase(text.find_last_not_of(' ') + 1);
  }
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "console_test.XXXXXX").string();
    path_ = ::mkdtemp(name.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // The names in the folder, or in a folder of it.
  std::set<std::string> names(const std::string& folder = ".") const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_ / folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace console::testing
