#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// The table on the Screen, then on the Printer when asked; closes a change in assets and goes
// back to the menu.
Step runPayoutStudy(console::Console& console, ZovodaState& state);

}  // namespace zovoda
