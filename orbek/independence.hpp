#pragma once

#include "console/console.hpp"
#include "orbek/orbek_state.hpp"
#include "orbek/step.hpp"

namespace orbek {

// Menu choice 4: asks for the ages, income, inflation, funds and rates, shows what the
// investments and an annuity bought with them provide at the chosen age and, on request,
// prints it with the rate of return that would do without additional funds. The values last
// only for this run of the routine. Goes back to the menu.
Step planFinancialIndependence(console::Console& console, OrbekState& state);

}  // namespace orbek
