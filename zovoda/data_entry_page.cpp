/*
 * Holds the small screen and answer helpers from which the data-entry pages are built. A page
 * starts with startPage, asks its questions, and passes the result of its accept question to
 * unlessAccepted to learn whether to go on.
 */
#include "zovoda/data_entry_page.hpp"

#include "console/number_text.hpp"
#include "console/single_precision.hpp"

namespace zovoda::entry {

void startPage(console::Console& console, int row, int column) {
  console.screen.clear();
  console.screen.locate(row, column);
}

void printReversed(console::Console& console, std::string_view text) {
  console.screen.setColor(0, 7);
  console.screen.printLine(text);
  console.screen.setColor(7, 1);
}

float numberAfterLine(console::Console& console, std::string_view prompt) {
  console.screen.endLine();
  return console::inputNumber(console, prompt);
}

std::string textAfterLine(console::Console& console, std::string_view prompt) {
  console.screen.endLine();
  return console::inputText(console, prompt);
}

bool isLetter(std::string_view answer, char lowerCase) {
  // Needs a lower-case letter: 'n' - 'a' + 'A' is 'N'. The size test comes first, so an empty
  // answer is never indexed.
  return answer.size() == 1 && (answer[0] == lowerCase || answer[0] == lowerCase - 'a' + 'A');
}

console::ConfirmResult acceptAtFoot(console::Console& console, std::string_view acceptLine) {
  console.screen.locate(22, 6);
  return console::confirmEntriesByKey(console, kCorrect, acceptLine);
}

std::optional<Step> unlessAccepted(console::ConfirmResult answer, Step page) {
  if (answer == console::ConfirmResult::Leave) return Step::IncompleteFileWarning;
  if (answer == console::ConfirmResult::Redo) return page;
  // No value means accepted, and the caller then picks the next step itself.
  return std::nullopt;
}

}  // namespace zovoda::entry
