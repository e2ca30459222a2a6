#pragma once

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/step.hpp"

namespace orbek {

// The financial position report: the screen pass with its pauses, the printer question and, on
// request, the printer pass. Returns the main menu.
Step printFinancialPosition(console::Console& console, const OrbekState& state);

}  // namespace orbek
