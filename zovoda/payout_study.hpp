#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// The strategy entries B, R and C: each sets its code and heading texts, then the table runs.
Step basicStrategy(console::Console& console, ZovodaState& state);
Step reducePayout(console::Console& console, ZovodaState& state);
Step constantDollars(console::Console& console, ZovodaState& state);

// The table on the Screen, then on the Printer when asked; closes a change in assets and goes
// back to the menu.
Step runPayoutStudy(console::Console& console, ZovodaState& state);

}  // namespace zovoda
