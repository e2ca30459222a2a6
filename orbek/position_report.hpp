#pragma once

#include <string_view>

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/projection_math.hpp"
#include "orbek/step.hpp"

namespace orbek {

// The financial position report: the screen pass with its pauses, the printer question and, on
// request, the printer pass. Returns the main menu.
Step printFinancialPosition(console::Console& console, const OrbekState& state);

// An item line: label, shown factor, current amount and projections. It adds the projections to
// the totals; on the Screen an empty line follows it (double spacing).
void printPositionLine(console::OutputDevice& device, console::Destination destination,
                       std::string_view label, const ProjectionRow& row, ColumnTotals& totals);
// A total line: label and four figures, no factor, nothing added to the totals.
void printPositionLine(console::OutputDevice& device, std::string_view label,
                       const LineFigures& figures);

}  // namespace orbek
