#pragma once

#include <string_view>

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// The subtitle of the strategies whose figures are plain monthly amounts.
inline constexpr std::string_view kMonthlyAmounts = "Income:  Results below are Monthly Amounts";

// What every strategy entry does first: its code and the three heading texts of its table.
void setStrategy(ZovodaState& state, PayoutStrategy code, std::string_view title,
                 std::string_view subtitle, std::string_view note);

// The strategy entries B, R and C: each sets its code and heading texts, then the table runs.
Step basicStrategy(console::Console& console, ZovodaState& state);
Step reducePayout(console::Console& console, ZovodaState& state);
Step constantDollars(console::Console& console, ZovodaState& state);

// The table on the Screen, then on the Printer when asked; closes a change in assets and goes
// back to the menu.
Step runPayoutStudy(console::Console& console, ZovodaState& state);

}  // namespace zovoda
