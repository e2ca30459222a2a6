#pragma once

#include <array>
#include <optional>

namespace orbek {

// The values of one goal plan, in single precision. The current year is the program-wide one
// of OrbekState; the plan keeps the year count derived from it.
struct GoalPlan {
  float goalYear = 0;
  float yearsToGoal = 0;
  float currentInvestments = 0;  // dollars
  float investmentGoal = 0;      // dollars
  float annualInvestment = 0;    // dollars, invested at the end of every year
  float returnPercent = 0;       // percent a year
  float salaryIncrease = 0;      // dollars a year, invested from its start year on
  float salaryIncreaseYear = 0;
  float inheritance = 0;  // dollars, invested once
  float inheritanceYear = 0;
  float obligation = 0;  // dollars a year, withdrawn
  float obligationStartYear = 0;
  // Kept from one plan to the next: it is asked only when there are obligations.
  float obligationEndYear = 0;
};

// A yearly growth factor g and how (g - 1) divides the annuity factor: by the rate itself at
// the expected rate, as a multiplication at the fixed growths of the rate fit.
struct Growth {
  double factor;
  float rate;         // r at the expected rate
  double reciprocal;  // 1 / (g - 1) at a fixed growth, 0 at the expected rate
};
Growth expectedGrowth(const GoalPlan& plan);
inline constexpr Growth kGrowthAt10{1.1, 0.0f, 10};
inline constexpr Growth kGrowthAt20{1.2, 0.0f, 5};

// The value in the goal year of 1 dollar invested at the end of each of `count` years. A count
// below 1 is one payment with no growth; at a rate of 0 every payment keeps its dollar, so the
// factor is the number of payments.
float annuityFactor(float count, const Growth& growth);

// The investment level in the goal year when everything grows by `growth`.
float levelAtGrowth(const GoalPlan& plan, const Growth& growth);

struct GoalOutcome {
  float projectedLevel = 0;  // unrounded
  float shownLevel = 0;      // to the whole dollar
  bool reached = false;
  // Both only when the goal is missed, and each only where a finite figure exists.
  std::optional<float> requiredInvestment;  // to the whole dollar
  std::optional<float> requiredReturn;      // percent, one decimal
};
GoalOutcome projectGoal(const GoalPlan& plan);

// The yearly investment that reaches the goal at the expected rate; none when the annuity
// factor of the goal year is 0 (no yearly amount then makes a difference).
std::optional<float> requiredInvestment(const GoalPlan& plan);

// The rate, in percent with one decimal, at which a quadratic through the levels at 0, 10 and
// 20 percent reaches the goal. Where the three levels lie on a line, the line's crossing; none
// where the line does not rise to the goal.
std::optional<float> requiredReturn(const GoalPlan& plan);

// What the level in the goal year is worth in today's dollars at 0 to 12 percent inflation.
struct InflationRow {
  float percent;
  float value;
};
using InflationTable = std::array<InflationRow, 7>;
InflationTable inflationTable(float shownLevel, float yearsToGoal);

}  // namespace orbek
