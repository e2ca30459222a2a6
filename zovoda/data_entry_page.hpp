#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/line_entry.hpp"
#include "zovoda/percent_answer_math.hpp"
#include "zovoda/step.hpp"

// What the data-entry pages share: their questions, headings and accept step.
namespace zovoda::entry {

inline constexpr const char* kCorrect = "Are above data correct (Return/n)?";
inline constexpr const char* kCorrectIndented = "      Are above data correct (Return/n)?";
inline constexpr const char* kAcceptLowerKey = "       Press Return key to accept.";
inline constexpr const char* kAccept = "       Press Return Key to accept.";

// Clears the screen and places the cursor where the page begins.
void startPage(console::Console& console, int row, int column);
// A heading in black on white, then the working colours again.
void printReversed(console::Console& console, std::string_view text);

// Every question after a page's first, and every question asked again, stands after one empty
// line.
float numberAfterLine(console::Console& console, std::string_view prompt);
std::string textAfterLine(console::Console& console, std::string_view prompt);

// The letter in either case and nothing else.
bool isLetter(std::string_view answer, char lowerCase);

// The key-style accept step at row 22, column 6.
console::ConfirmResult acceptAtFoot(console::Console& console, std::string_view acceptLine);
// Where a page goes unless it was accepted: Escape ends the entry with the incomplete-file
// warning, "n" shows the page again.
std::optional<Step> unlessAccepted(console::ConfirmResult answer, Step page);

}  // namespace zovoda::entry
