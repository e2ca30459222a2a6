#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// One routine of the program; it returns the routine that follows.
Step runStep(Step step, console::Console& console, ZovodaState& state);

// The whole program, from the title screen to the end.
void runZovoda(console::Console& console);

}  // namespace zovoda
