#pragma once

#include <array>
#include <string>

#include "orbek/goal_math.hpp"

namespace orbek {

// Indices of the net worth inventory: amounts of items 1 to 24 and 26 to 37, the stored totals
// at 25 and 38, and the growth factor of item k at k + 40.
inline constexpr int kInventorySize = 81;
inline constexpr int kTotalAssets = 25;
inline constexpr int kTotalLiabilities = 38;
inline constexpr int kGrowthFactorOffset = 40;

using NetWorthInventory = std::array<float, kInventorySize>;

// Every program-wide value of ORBEK; it lives as long as the run.
struct OrbekState {
  NetWorthInventory netWorthInventory{};
  // 1 ("ONE") or 2 ("TWO"); 0 until a net worth file is read or saved in this run.
  int currentNetWorthFile = 0;
  float currentYear = 0;
  std::string reportName;
  // The values of the last goal plan; they last for the run.
  GoalPlan goalPlan;
};

}  // namespace orbek
