#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// The whole program, from the title screen to the end.
void runZovoda(console::Console& console);

}  // namespace zovoda
