#pragma once

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/step.hpp"

namespace orbek {

// Menu choice 2: asks for file 1 or 2, reads it whole into the inventory and makes it the
// current file. Goes on to the projection.
Step chooseNetWorthFile(console::Console& console, OrbekState& state);

// Asks for the year and name of the report, explains growth factors and asks whether to
// change them; goes on to their edit pages or straight to the report.
Step startProjection(console::Console& console, OrbekState& state);

// The five edit pages, one field per item, then the save question. Goes on to the report.
Step editGrowthFactors(console::Console& console, OrbekState& state);

// The key-by-key field on a row, typed from column 34. Returns the present factor when the
// text stands for no number or for 0.
float enterGrowthFactor(console::Console& console, int row, float present);

// Writes the whole inventory to the current file; when there is none yet in this run it asks
// for one, which then stays the current file.
void saveGrowthFactors(console::Console& console, OrbekState& state);

}  // namespace orbek
