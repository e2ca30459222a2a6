#pragma once

#include <string>

namespace console {

// What one code read from the terminal library stands for.
struct TerminalKey {
  enum class Kind { Key, Break, Resize, Ignored };
  Kind kind = Kind::Ignored;
  std::string text;  // the key text, for Kind::Key
};

// Translates a code of curses' getch with the keypad on (a byte, or one of its KEY_ codes) into
// a key text: printable and control characters as themselves, Enter as 13, Backspace as 8,
// cursor and function keys as character 0 and the PC scan code. Byte 3 (Ctrl+C) is the break.
TerminalKey translateKey(int code);

}  // namespace console
