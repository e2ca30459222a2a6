// Arbitrary key streams through readLine, from any place on the screen and after a prompt of any
// length. The answer must be what a plain editor model makes of the keys, and the screen must
// show the prompt, its "? " and exactly that answer, with nothing left over after it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/keyboard.hpp"
#include "console/line_entry.hpp"
#include "fuzz/fuzz_console.hpp"

namespace {

using console::Screen;
using fuzz::require;

// The editing keys as the user knows them: typing overwrites (inserts after Ins), Backspace and
// Del remove, Escape clears, or answers on its own when the entry is empty; 255 characters at
// most.
class EditorModel {
 public:
  // False once the entry has ended.
  bool take(const std::string& key) {
    if (key.size() == 2) {
      if (key == console::keys::kLeft && cursor_ > 0) --cursor_;
      if (key == console::keys::kRight && cursor_ < text_.size()) ++cursor_;
      if (key == console::keys::kHome) cursor_ = 0;
      if (key == console::keys::kEnd) cursor_ = text_.size();
      if (key == console::keys::kInsert) inserting_ = !inserting_;
      if (key == console::keys::kDelete && cursor_ < text_.size()) text_.erase(cursor_, 1);
      return true;
    }
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == console::keys::kEnter) return false;
    if (c == console::keys::kEscape && text_.empty()) {
      text_ = key;
      return false;
    }
    if (c == console::keys::kEscape) {
      text_.clear();
      cursor_ = 0;
    } else if (c == console::keys::kBackspace || c == 127) {
      if (cursor_ > 0) text_.erase(--cursor_, 1);
    } else if (c >= 32) {
      if (!inserting_ && cursor_ < text_.size()) {
        text_[cursor_++] = char(c);
      } else if (text_.size() < console::kMaxEntryLength) {
        text_.insert(cursor_++, 1, char(c));
      }
    }
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::size_t cursor_ = 0;
  bool inserting_ = false;
};

// The characters from the start of the prompt to the end of the entry, read back from the screen
// in reading order, and whether every cell after them on rows 1 to 24 is blank.
struct Shown {
  std::string text;
  bool blankAfter = true;
};

Shown readBack(const Screen& screen, int lastRow, int lastColumn, std::size_t length) {
  Shown shown;
  int row = lastRow;
  int column = lastColumn;
  for (std::size_t i = 0; i < length && row >= 1; ++i) {
    shown.text.insert(shown.text.begin(), screen.cell(row, column).character);
    if (--column == 0) column = Screen::kColumns, --row;
  }
  for (int r = lastRow; r <= Screen::kWindowRows; ++r) {
    for (int c = r == lastRow ? lastColumn + 1 : 1; c <= Screen::kColumns; ++c) {
      if (screen.cell(r, c).character != ' ') shown.blankAfter = false;
    }
  }
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int startRow = 1 + data[0] % Screen::kRows;
  const int startColumn = 1 + data[1] % Screen::kColumns;
  const std::string prompt(data[2] % 120, 'p');
  const std::string_view keys(reinterpret_cast<const char*>(data + 3), size - 3);

  fuzz::FuzzConsole fake(keys);
  Screen& screen = fake.screen;
  screen.locate(startRow, startColumn);
  std::string answer;
  try {
    answer = console::readLine(fake.console, prompt);
  } catch (const console::KeysExhausted&) {
    fuzz::requireCursorOnScreen(screen);
    return 0;
  } catch (const console::RunTimeFailure& failure) {
    // Ctrl+C while typing is the one failure of an entry.
    require(std::string_view(failure.what()) == console::failure::kBreak);
    fuzz::requireCursorOnScreen(screen);
    return 0;
  }
  fuzz::requireCursorOnScreen(screen);
  require(screen.column() == 1);

  EditorModel model;
  fuzz::ByteKeyboard replay(keys);
  while (model.take(replay.waitKey())) {
  }
  require(answer == model.text());
  require(answer.size() <= console::kMaxEntryLength);

  // Row 25 does not scroll, so an entry placed there continues on row 24 after its first row;
  // the reading order below covers entries from rows 1 to 24.
  if (startRow == Screen::kRows) return 0;
  const std::string entry = answer == "\x1b" ? "" : answer;
  const std::string expected = prompt + "? " + entry;
  const std::size_t end = std::size_t(startColumn - 1) + expected.size();
  const int lastColumn = int((end - 1) % Screen::kColumns) + 1;
  const Shown shown = readBack(screen, screen.row() - 1, lastColumn, expected.size());
  require(expected.ends_with(shown.text));
  require(shown.blankAfter);
  return 0;
}
