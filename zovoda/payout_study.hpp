#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

Step basicStrategy(console::Console& console, ZovodaState& state);
Step reducePayout(console::Console& console, ZovodaState& state);
Step constantDollars(console::Console& console, ZovodaState& state);
Step runPayoutStudy(console::Console& console, ZovodaState& state);

}  // namespace zovoda
