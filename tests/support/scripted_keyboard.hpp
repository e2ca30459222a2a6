#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keyboard.hpp"
#include "console/screen.hpp"

namespace test_support {

// Thrown when the code under test waits for a key the script does not hold: the screen then
// shows where it stopped.
class OutOfKeys : public std::runtime_error {
 public:
  OutOfKeys() : std::runtime_error("the key script ran out") {}
};

// Keys from a script, oldest first, read as a headless run reads its input: one character a
// key, and character 0 with the one after it one extended key. Counts beeps and failure-report
// pauses.
class ScriptedKeyboard : public console::Keyboard {
 public:
  explicit ScriptedKeyboard(std::string_view script = {}) { type(script); }

  ScriptedKeyboard& type(std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      const std::size_t length = script[i] == '\0' && i + 1 < script.size() ? 2 : 1;
      keys_.emplace_back(script.substr(i, length));
      i += length - 1;
    }
    return *this;
  }
  // Parts such as "abc" and console::keys::kLeft, one after the other.
  ScriptedKeyboard& add(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) type(part);
    return *this;
  }
  // Keeps the cursor and a copy of the screen at every key wait, so that a routine that pauses
  // can be read as it stood at each pause.
  void watch(const console::Screen& screen) { watched_ = &screen; }

  std::string pollKey() override { return keys_.empty() ? "" : take(); }
  std::string waitKey() override {
    if (watched_) {
      cursors.push_back({watched_->row(), watched_->column()});
      screens.push_back(*watched_);
    }
    if (keys_.empty()) throw OutOfKeys();
    return take();
  }
  void beep() override { ++beeps; }
  void pauseAndDiscard() override { ++pauses; }

  std::size_t keysLeft() const { return keys_.size(); }
  bool exhausted() const { return keys_.empty(); }

  int beeps = 0;
  int pauses = 0;
  std::vector<std::pair<int, int>> cursors;  // row and column at each key wait
  std::vector<console::Screen> screens;      // the watched screen at each key wait

 private:
  std::string take() {
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }

  std::deque<std::string> keys_;
  const console::Screen* watched_ = nullptr;
};

}  // namespace test_support
