#pragma once

// A console for fuzzing whole routines in-process: keys from the input bytes, decoded the way a
// headless run decodes standard input, a real Screen and a printer into memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.hpp"
#include "console/printer.hpp"
#include "console/run_time_failure.hpp"
#include "console/screen.hpp"
#include "tests/support/memory_sink.hpp"

namespace fuzz {

inline void require(bool condition) {
  if (!condition) __builtin_trap();
}

// Byte 0 and the byte after it are one extended key, 10 and 13 are Enter (a 13 10 pair one
// Enter), byte 3 is the break key; when the bytes run out a wait ends the run as a headless
// run ends. Every byte is waiting, so a break check takes the next key as a headless run's
// does: byte 3 breaks, any other key is kept for the next poll or wait. A table of more than
// 20,000 rows is cut off (see checkBreak).
class ByteKeyboard : public console::Keyboard {
 public:
  explicit ByteKeyboard(std::string_view bytes) : bytes_(bytes) {}

  std::string pollKey() override {
    try {
      return waitKey();
    } catch (const console::KeysExhausted&) {
      return "";
    }
  }
  std::string waitKey() override {
    checksSinceWait_ = 0;
    if (kept_) return *std::exchange(kept_, std::nullopt);
    return nextKey();
  }
  void checkBreak() override {
    // A table of a span of millions of years, with a key kept or none left, holds one input
    // for minutes on rows alike: cut it off long after its figures overflow at any ordinary
    // rate, ending the run as the keys' end does.
    if (++checksSinceWait_ > kLongestTable) throw console::KeysExhausted();
    if (kept_) return;
    try {
      kept_ = nextKey();
    } catch (const console::KeysExhausted&) {
    }
  }
  void beep() override {}
  void pauseAndDiscard() override {}

 private:
  std::string nextKey() {
    for (;;) {
      if (position_ >= bytes_.size()) throw console::KeysExhausted();
      const unsigned char byte = static_cast<unsigned char>(bytes_[position_++]);
      const bool pairedLineFeed = afterCarriageReturn_ && byte == 10;
      afterCarriageReturn_ = byte == 13;
      if (pairedLineFeed) continue;
      if (byte == 3) throw console::RunTimeFailure(console::failure::kBreak);
      if (byte == 10 || byte == 13) return std::string(1, console::keys::kEnter);
      if (byte == 0) {
        const char scan = position_ < bytes_.size() ? bytes_[position_++] : '\0';
        return std::string{'\0', scan};
      }
      return std::string(1, char(byte));
    }
  }

  static constexpr std::size_t kLongestTable = 20000;  // rows between two key waits

  std::string_view bytes_;
  std::optional<std::string> kept_;
  std::size_t checksSinceWait_ = 0;
  std::size_t position_ = 0;
  bool afterCarriageReturn_ = false;
};

struct FuzzConsole {
  explicit FuzzConsole(std::string_view keys) : keyboard(keys) {}

  console::Screen screen;
  ByteKeyboard keyboard;
  test_support::MemorySink sink;
  console::Printer printer{sink};
  console::Console console{screen, keyboard, printer, "start"};
};

// The cursor never leaves the screen (column 81 is the place after a character in column 80).
inline void requireCursorOnScreen(const console::Screen& screen) {
  require(screen.row() >= 1 && screen.row() <= console::Screen::kRows);
  require(screen.column() >= 1 && screen.column() <= console::Screen::kColumns + 1);
}

}  // namespace fuzz
