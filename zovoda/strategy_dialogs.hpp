/*
 * Declares four strategy menu routines, which take the console and the shared state and return the
 * step to run next.
 */
#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

Step constantPayout(console::Console& console, ZovodaState& state);
Step afterTaxes(console::Console& console, ZovodaState& state);
Step changeInAssets(console::Console& console, ZovodaState& state);
Step changeInflationRate(console::Console& console, ZovodaState& state);

}  // namespace zovoda
