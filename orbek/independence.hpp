#pragma once

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/step.hpp"

namespace orbek {

Step planFinancialIndependence(console::Console& console, OrbekState& state);

}  // namespace orbek
