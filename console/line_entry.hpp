#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace console {

inline constexpr std::size_t kMaxEntryLength = 255;

// Prints the prompt and "? ", lets the user edit one line (Ins, Backspace, Left, Right, Home,
// End, Del, Escape clears) and ends the line on Enter. Escape on an empty entry ends it too,
// with the escape character alone as the answer.
std::string readLine(Console& console, std::string_view prompt);

// Repeats with "Redo from start" (after "Overflow" for values beyond single precision) until
// the line holds one number or nothing; nothing gives 0.
float inputNumber(Console& console, std::string_view prompt);

// Repeats with "Redo from start" while an unquoted comma follows the answer.
std::string inputText(Console& console, std::string_view prompt);

// A text that is printed as typed (a name, a date): the escape character that ends an empty
// entry stands for nothing typed, so no control character reaches the screen or the paper.
std::string inputFreeText(Console& console, std::string_view prompt);

// The parsing of the two entries, apart from the screen; nullopt stands for a redo.
struct NumberEntry {
  std::optional<float> value;
  bool overflow = false;
};
NumberEntry parseNumberEntry(std::string_view line);
std::optional<std::string> parseTextEntry(std::string_view line);

struct ScreenPosition {
  int row;
  int column;
};

// Prints the text as a line at the cursor, in the colours of the moment, and waits for the
// space bar; other keys are discarded.
void waitForSpaceBar(Console& console, std::string_view text);
// The same at `at` in black on white; the colours are `colorsAfter` from then on.
void waitForSpaceBarReversed(Console& console, ScreenPosition at, std::string_view text,
                             Color colorsAfter);

enum class ConfirmResult { Accept, Redo, Leave };

struct TypedConfirm {
  std::string_view question;
  std::string_view prompt;
  int leadIn = 1;        // empty lines before the question the first time
  int repeatLeadIn = 1;  // and before a repeated question
  int linesBetween = 0;  // empty lines between the question and the prompt
};
// Enter alone, "Y" or "y" accept; "N" or "n" redo; anything else asks again.
ConfirmResult confirmEntries(Console& console, const TypedConfirm& confirm);
// Polled keys: Escape leaves, Enter/"Y"/"y" accept, "N"/"n" redo; nothing is echoed.
ConfirmResult confirmEntriesByKey(Console& console, std::string_view question,
                                  std::string_view prompt);

enum class YesNo { Yes, No, Other };
YesNo askYesNo(Console& console, std::string_view prompt);

void showReenter(Console& console);

}  // namespace console
