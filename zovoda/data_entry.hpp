#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

Step enterZovodamentBasics(console::Console& console, ZovodaState& state);
Step enterSpouseSocialSecurity(console::Console& console, ZovodaState& state);
Step enterIncomeAndPrincipal(console::Console& console, ZovodaState& state);
Step enterInterestRates(console::Console& console, ZovodaState& state);
Step enterOtherInputData(console::Console& console, ZovodaState& state);
Step offerToSave(console::Console& console, ZovodaState& state);

}  // namespace zovoda
