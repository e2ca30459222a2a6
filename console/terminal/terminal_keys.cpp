#include "console/terminal/terminal_keys.hpp"

#define NCURSES_NOMACROS
#include <curses.h>

#include <array>

#include "console/keyboard.hpp"

namespace console {

namespace {

struct ExtendedKey {
  int code;
  int scanCode;
};

// The PC scan codes of the keys a terminal sends as escape sequences. The keypad's own codes
// (A1 to C3) stand for the keys printed on it.
constexpr std::array<ExtendedKey, 30> kExtendedKeys{{
    {KEY_LEFT, 75},  {KEY_RIGHT, 77},  {KEY_UP, 72},     {KEY_DOWN, 80},  {KEY_HOME, 71},
    {KEY_END, 79},   {KEY_IC, 82},     {KEY_DC, 83},     {KEY_PPAGE, 73}, {KEY_NPAGE, 81},
    {KEY_A1, 71},    {KEY_A3, 73},     {KEY_B2, 76},     {KEY_C1, 79},    {KEY_C3, 81},
    {KEY_BTAB, 15},  {KEY_F(1), 59},   {KEY_F(2), 60},   {KEY_F(3), 61},  {KEY_F(4), 62},
    {KEY_F(5), 63},  {KEY_F(6), 64},   {KEY_F(7), 65},   {KEY_F(8), 66},  {KEY_F(9), 67},
    {KEY_F(10), 68}, {KEY_F(11), 133}, {KEY_F(12), 134}, {KEY_SHOME, 71}, {KEY_SEND, 79},
}};

TerminalKey key(std::string text) {
  return {TerminalKey::Kind::Key, std::move(text)};
}

}  // namespace

TerminalKey translateKey(int code) {
  if (code == KEY_RESIZE) return {TerminalKey::Kind::Resize, {}};
  if (code == keys::kBreak) return {TerminalKey::Kind::Break, {}};
  if (code == '\r' || code == '\n' || code == KEY_ENTER) return key(std::string(1, keys::kEnter));
  if (code == KEY_BACKSPACE || code == 127 || code == keys::kBackspace) {
    return key(std::string(1, keys::kBackspace));
  }
  for (const ExtendedKey& extended : kExtendedKeys) {
    if (code == extended.code) return key(std::string{'\0', char(extended.scanCode)});
  }
  // Byte 0 alone is no key of its own, and bytes from 128 on (parts of UTF-8 characters) have
  // nothing on the screen to stand for.
  if (code > 0 && code < 128) return key(std::string(1, char(code)));
  return {};
}

}  // namespace console
