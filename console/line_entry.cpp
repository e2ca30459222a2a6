#include "console/line_entry.hpp"

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "console/single_precision.hpp"

namespace console {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The entry being typed and where it stands on the screen. The entry may run over several
// rows; its start moves up when typing past the foot of the TextWindow scrolls the screen.
class LineEditor {
 public:
  explicit LineEditor(Screen& screen)
      : screen_(screen), startRow_(screen.row()), startColumn_(screen.column()) {}

  bool handle(const std::string& key, Keyboard& keyboard);
  std::string text() const { return escaped_ ? std::string(1, keys::kEscape) : text_; }
  void finish() { placeCursor(text_.size()); }

 private:
  ScreenPosition positionOf(std::size_t index) const {
    const int offset = startColumn_ - 1 + int(index);
    return {startRow_ + offset / Screen::kColumns, offset % Screen::kColumns + 1};
  }
  // The cursor at the end of text that fills a row stands in column 81 of that row, as after
  // printing, so that the next character wraps (and scrolls) the usual way. That includes the
  // start of the entry when the prompt filled its row.
  void placeCursor(std::size_t index) {
    const int offset = startColumn_ - 1 + int(index);
    if (offset > 0 && offset % Screen::kColumns == 0) {
      screen_.locate(startRow_ + offset / Screen::kColumns - 1, Screen::kColumns + 1);
    } else {
      const ScreenPosition p = positionOf(index);
      screen_.locate(p.row, p.column);
    }
  }
  // Writes the entry from `from` on, then `erase` blanks over characters that were removed.
  void redrawFrom(std::size_t from, std::size_t erase) {
    placeCursor(from);
    const unsigned scrolls = screen_.scrollCount();
    screen_.writeRaw(std::string_view(text_).substr(from));
    for (std::size_t i = 0; i < erase; ++i) screen_.putChar(' ');
    startRow_ -= int(screen_.scrollCount() - scrolls);
  }

  Screen& screen_;
  int startRow_;
  int startColumn_;
  std::string text_;
  std::size_t cursor_ = 0;
  bool inserting_ = false;
  bool escaped_ = false;  // Escape ended an empty entry
};

// Returns false when Enter ends the entry.
bool LineEditor::handle(const std::string& key, Keyboard& keyboard) {
  if (key.size() == 2 && key[0] == '\0') {
    if (key == keys::kLeft && cursor_ > 0) --cursor_;
    if (key == keys::kRight && cursor_ < text_.size()) ++cursor_;
    if (key == keys::kHome) cursor_ = 0;
    if (key == keys::kEnd) cursor_ = text_.size();
    if (key == keys::kInsert) inserting_ = !inserting_;
    if (key == keys::kDelete && cursor_ < text_.size()) {
      text_.erase(cursor_, 1);
      redrawFrom(cursor_, 1);
    }
    placeCursor(cursor_);
    return true;
  }
  if (key.size() != 1) return true;
  const char c = key[0];
  if (c == keys::kEnter) return false;
  if (c == keys::kBackspace || c == 127) {
    if (cursor_ > 0) {
      text_.erase(--cursor_, 1);
      redrawFrom(cursor_, 1);
    }
  } else if (c == keys::kEscape && text_.empty()) {
    // Escape on an empty entry is an answer of its own, so that a question can offer a way out.
    escaped_ = true;
    return false;
  } else if (c == keys::kEscape) {
    const std::size_t length = text_.size();
    text_.clear();
    cursor_ = 0;
    redrawFrom(0, length);
  } else if (static_cast<unsigned char>(c) >= 32) {
    const bool grows = inserting_ || cursor_ == text_.size();
    if (grows && text_.size() >= kMaxEntryLength) {
      keyboard.beep();
      return true;
    }
    if (grows) {
      text_.insert(cursor_, 1, c);
    } else {
      text_[cursor_] = c;
    }
    redrawFrom(cursor_, 0);
    ++cursor_;
  }
  placeCursor(cursor_);
  return true;
}

void redoFromStart(Console& console, bool overflow) {
  Screen& screen = console.screen;
  screen.endLine();
  if (overflow) screen.printLine(failure::kOverflow);
  screen.printLine("Redo from start");
}

}  // namespace

std::string readLine(Console& console, std::string_view prompt) {
  Screen& screen = console.screen;
  screen.writeRaw(prompt);
  screen.writeRaw("? ");
  LineEditor editor(screen);
  while (editor.handle(console.keyboard.waitKey(), console.keyboard)) {
  }
  editor.finish();
  screen.endLine();
  return editor.text();
}

NumberEntry parseNumberEntry(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (isBlank(line[i]) || line[i] == '\n')) ++i;
  if (i == line.size()) return {0.0f, false};
  const NumberScan scan = scanNumber(line.substr(i));
  if (!scan.found) return {};
  i += scan.length;
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i != line.size()) return {};
  if (beyondSingle(scan.value)) return {std::nullopt, true};
  return {float(scan.value), false};
}

std::optional<std::string> parseTextEntry(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  std::string_view rest = line.substr(i);
  if (!rest.empty() && rest[0] == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    for (char c : rest.substr(close + 1)) {
      if (c != ' ') return std::nullopt;
    }
    return std::string(rest.substr(1, close - 1));
  }
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  return std::string(rest);
}

float inputNumber(Console& console, std::string_view prompt) {
  for (;;) {
    const NumberEntry entry = parseNumberEntry(readLine(console, prompt));
    if (entry.value) return *entry.value;
    redoFromStart(console, entry.overflow);
  }
}

std::string inputText(Console& console, std::string_view prompt) {
  for (;;) {
    if (auto text = parseTextEntry(readLine(console, prompt))) return *text;
    redoFromStart(console, false);
  }
}

std::string inputFreeText(Console& console, std::string_view prompt) {
  std::string text = inputText(console, prompt);
  if (text == std::string(1, keys::kEscape)) text.clear();
  return text;
}

void waitForSpaceBar(Console& console, std::string_view text) {
  console.screen.printLine(text);
  while (console.keyboard.waitKey() != " ") {
  }
}

void waitForSpaceBarReversed(Console& console, ScreenPosition at, std::string_view text,
                             Color colorsAfter) {
  Screen& screen = console.screen;
  screen.locate(at.row, at.column);
  screen.setColor(0, 7);
  screen.printLine(text);
  screen.setColor(colorsAfter.foreground, colorsAfter.background);
  while (console.keyboard.waitKey() != " ") {
  }
}

ConfirmResult confirmEntries(Console& console, const TypedConfirm& confirm) {
  Screen& screen = console.screen;
  for (int leadIn = confirm.leadIn;; leadIn = confirm.repeatLeadIn) {
    screen.endLines(leadIn);
    screen.printLine(confirm.question);
    screen.endLines(confirm.linesBetween);
    const std::string answer = inputText(console, confirm.prompt);
    if (answer.empty() || answer == "Y" || answer == "y") return ConfirmResult::Accept;
    if (answer == "N" || answer == "n") return ConfirmResult::Redo;
  }
}

ConfirmResult confirmEntriesByKey(Console& console, std::string_view question,
                                  std::string_view prompt) {
  Screen& screen = console.screen;
  screen.printLine(question);
  screen.printLine(prompt);
  for (;;) {
    const std::string key = console.keyboard.waitKey();
    if (key == "\x1b") return ConfirmResult::Leave;
    if (key == "\r" || key == "Y" || key == "y") return ConfirmResult::Accept;
    if (key == "N" || key == "n") return ConfirmResult::Redo;
  }
}

YesNo askYesNo(Console& console, std::string_view prompt) {
  const std::string answer = inputText(console, prompt);
  if (answer == "Y" || answer == "y") return YesNo::Yes;
  if (answer == "N" || answer == "n") return YesNo::No;
  return YesNo::Other;
}

void showReenter(Console& console) {
  console.screen.printLine("  ??Reenter");
}

}  // namespace console
