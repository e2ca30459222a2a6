#pragma once

#include <optional>
#include <string_view>

#include "zovoda/zovoda_state.hpp"

namespace report {

// A strategy of zovoda's menu as the command line names it.
struct StrategyName {
  std::string_view name;   // on the command line and in the files: "constant-dollars"
  std::string_view label;  // for a person: "Constant dollars"
  zovoda::PayoutStrategy code;
};

// B, R, C, P and T, in the order of the comparison.
inline constexpr StrategyName kStrategies[] = {
    {"basic", "Basic", zovoda::PayoutStrategy::Basic},
    {"reduce", "Reduce payout", zovoda::PayoutStrategy::ReducePayout},
    {"constant-dollars", "Constant dollars", zovoda::PayoutStrategy::ConstantDollars},
    {"constant-payout", "Constant payout", zovoda::PayoutStrategy::ConstantPayout},
    {"after-tax", "After taxes", zovoda::PayoutStrategy::AfterTaxes},
};

std::optional<StrategyName> strategyNamed(std::string_view name);
const StrategyName& strategyOf(zovoda::PayoutStrategy code);

}  // namespace report
