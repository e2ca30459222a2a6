#pragma once

#include <string_view>

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

// The entries of the strategy menu. B, R, C, P and T set the strategy's code and the headings of
// its table (P and T after their dialogs) and go on to the table; the change in assets and the
// inflation change prepare the data of a later run.
namespace zovoda {

Step basicStrategy(console::Console& console, ZovodaState& state);
Step reducePayout(console::Console& console, ZovodaState& state);
Step constantDollars(console::Console& console, ZovodaState& state);
// Constant payout: the required monthly payout, then the run.
Step constantPayout(console::Console& console, ZovodaState& state);
// Income after taxes: the tax dialog, then the run.
Step afterTaxes(console::Console& console, ZovodaState& state);
// Moves the year, the ages and the benefits to a year of change and goes on to the income and
// principal page, whose entry ends in a run from that year.
Step changeInAssets(console::Console& console, ZovodaState& state);
// A new inflation rate, then the interest page alone.
Step changeInflationRate(console::Console& console, ZovodaState& state);

// The two typed pages of the tax choices, each asked again until it is accepted.
void enterTaxChoices(console::Console& console, TaxChoices& tax);

// The taxable share of the pension for an answer to its question: "d" or "D" the default 90 %,
// any other text the percentage it starts with (0 when it starts with no number). A percentage
// beyond single precision throws RunTimeFailure("Overflow").
float pensionTaxShare(std::string_view answer);

}  // namespace zovoda
