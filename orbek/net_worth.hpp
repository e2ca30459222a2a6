#pragma once

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/step.hpp"

namespace orbek {

// Menu choice 1: the start screen and the five entry screens, each accepted or redone as a
// whole, then the totals. Goes on to the save dialog.
Step enterNetWorth(console::Console& console, OrbekState& state);

// Offers to save the inventory as file 1 or 2, then goes on to the projection.
Step saveNetWorthFile(console::Console& console, OrbekState& state);

// The two file lines "(1) ..." and "(2) ...", the first at the row given, both at column 10.
void printFileChoices(console::Console& console, int row);

// The file-number question of a save: the file lines at row 10 and the question at row 8,
// asked until the answer is 1 or 2.
int askSaveFileNumber(console::Console& console);

}  // namespace orbek
