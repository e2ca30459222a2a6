#pragma once

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/step.hpp"

namespace orbek {

// The whole program: title screen, menu and routines until the user leaves.
void runOrbek(console::Console& console);

}  // namespace orbek
