#pragma once

#include <stdexcept>
#include <string>

namespace console {

// Key texts: one character for an ordinary key (Enter is "\r", Escape "\x1b"), or character 0
// followed by the scan code for function, cursor and other extended keys.
namespace keys {
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kBreak = 3;
inline const std::string kLeft{'\0', char(75)};
inline const std::string kRight{'\0', char(77)};
inline const std::string kHome{'\0', char(71)};
inline const std::string kEnd{'\0', char(79)};
inline const std::string kInsert{'\0', char(82)};
inline const std::string kDelete{'\0', char(83)};
}  // namespace keys

// Thrown when a key source that cannot wait for more (the keys of a headless run or of a fuzz
// input) is asked for a key and none is left.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("keys exhausted") {}
};

// The key source. Ctrl+C, wherever it arrives, is the break key: both calls then throw
// RunTimeFailure("*Break*").
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Returns at once: the oldest waiting key, or the empty text when none is waiting.
  virtual std::string pollKey() = 0;
  // Shows the screen and blocks in the operating system until a key arrives.
  virtual std::string waitKey() = 0;
  // Returns at once, and throws the break failure when Ctrl+C has arrived: a long computation
  // between key waits calls it so that it can be broken off. Keys typed ahead stay waiting.
  virtual void checkBreak() {}
  virtual void beep() = 0;
  // The short pause before the final key wait of a failure report; keys typed meanwhile are
  // discarded. Headless runs skip it.
  virtual void pauseAndDiscard() = 0;
};

}  // namespace console
