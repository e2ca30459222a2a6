#pragma once

#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

// The later pages of a data entry (income and principal, interest, other data) and the save
// question.
namespace zovoda {

Step enterIncomeAndPrincipal(console::Console& console, ZovodaState& state);
Step enterInterestRates(console::Console& console, ZovodaState& state);
Step enterOtherInputData(console::Console& console, ZovodaState& state);
Step offerToSave(console::Console& console, ZovodaState& state);

// The rate, as a fraction, of an answer to an interest question: "i" or "I" is inflation-based
// (5 % + half the inflation rate), any other text the percentage it starts with (0 when it
// starts with no number). An empty answer is no rate: the question is asked again. A percentage
// beyond single precision throws RunTimeFailure("Overflow").
std::optional<float> interestRate(std::string_view answer, float inflationPercent);

}  // namespace zovoda
