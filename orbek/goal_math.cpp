#include "orbek/goal_math.hpp"

#include <cmath>

#include "orbek/rate_fit_math.hpp"

namespace orbek {

namespace {

// The year counts of a plan: to the goal, and from each new source or obligation to its end.
struct YearCounts {
  float toGoal;
  float salary;
  float inheritance;
  float obligation;
};

YearCounts yearCounts(const GoalPlan& plan) {
  return {plan.yearsToGoal, float(double(plan.goalYear) - plan.salaryIncreaseYear),
          float(double(plan.goalYear) - plan.inheritanceYear),
          float(double(plan.obligationEndYear) - plan.obligationStartYear)};
}

float power(const Growth& growth, float count) {
  return float(std::pow(growth.factor, double(count)));
}

// What a dollar of each amount of the plan grows to by the goal year.
struct GrowthTerms {
  float grownNow;          // funds invested now
  float grownInheritance;  // the inheritance
  float yearly;            // the annual investment
  float salary;            // the salary increase
  float obligations;       // the obligations
};

GrowthTerms growthTerms(const GoalPlan& plan, const Growth& growth) {
  const YearCounts years = yearCounts(plan);
  return {power(growth, years.toGoal), power(growth, years.inheritance),
          annuityFactor(years.toGoal, growth), annuityFactor(years.salary, growth),
          annuityFactor(years.obligation, growth)};
}

std::optional<float> finite(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// An amount of 0 adds nothing, even where its factor is beyond the range of numbers.
double times(float amount, float factor) {
  return amount == 0 ? 0.0 : double(amount) * factor;
}

float toWholeDollar(double value) {
  return float(std::floor(value + 0.5));
}

}  // namespace

Growth expectedGrowth(const GoalPlan& plan) {
  const float r = float(double(plan.returnPercent) / 100);
  return {1.0 + r, r, 0};
}

float annuityFactor(float count, const Growth& growth) {
  if (count < 1) return 1;
  const double growthOverYears = std::pow(growth.factor, double(count)) - 1;
  if (growth.reciprocal != 0) return float(growthOverYears * growth.reciprocal);
  // A rate too small to move the growth factor is a rate of 0.
  if (growth.factor == 1.0) return count;
  return float(growthOverYears / growth.rate);
}

float levelAtGrowth(const GoalPlan& plan, const Growth& growth) {
  const GrowthTerms terms = growthTerms(plan, growth);
  return float(times(plan.currentInvestments, terms.grownNow) +
               times(plan.annualInvestment, terms.yearly) +
               times(plan.salaryIncrease, terms.salary) +
               (times(plan.inheritance, terms.grownInheritance) -
                times(plan.obligation, terms.obligations)));
}

std::optional<float> requiredInvestment(const GoalPlan& plan) {
  const GrowthTerms terms = growthTerms(plan, expectedGrowth(plan));
  if (terms.yearly == 0) return std::nullopt;
  const float required = float(
      ((double(plan.investmentGoal) - times(plan.currentInvestments, terms.grownNow)) +
       ((times(plan.obligation, terms.obligations) - times(plan.salaryIncrease, terms.salary)) -
        times(plan.inheritance, terms.grownInheritance))) /
      terms.yearly);
  return finite(toWholeDollar(required));
}

std::optional<float> requiredReturn(const GoalPlan& plan) {
  const YearCounts years = yearCounts(plan);
  // The level without growth: plain sums over the year counts, with no floor of one payment.
  const float f0 =
      float(1.001 * (double(plan.annualInvestment) * years.toGoal + plan.currentInvestments +
                     double(plan.salaryIncrease) * years.salary +
                     (double(plan.inheritance) - double(plan.obligation) * years.obligation)));
  const float f1 = levelAtGrowth(plan, kGrowthAt10);
  const float f2 = levelAtGrowth(plan, kGrowthAt20);
  const auto rate = fittedRate(f0, f1, f2, plan.investmentGoal,
                               [](double value) { return double(float(value)); });
  if (!rate) return std::nullopt;
  return finite(float(*rate));
}

GoalOutcome projectGoal(const GoalPlan& plan) {
  GoalOutcome outcome;
  outcome.projectedLevel = levelAtGrowth(plan, expectedGrowth(plan));
  outcome.shownLevel = toWholeDollar(outcome.projectedLevel);
  outcome.reached = outcome.projectedLevel >= plan.investmentGoal;
  if (!outcome.reached) {
    outcome.requiredInvestment = requiredInvestment(plan);
    outcome.requiredReturn = requiredReturn(plan);
  }
  return outcome;
}

InflationTable inflationTable(float shownLevel, float yearsToGoal) {
  InflationTable table{};
  float inflation = 0;
  for (InflationRow& row : table) {
    row.percent = float(std::floor(100.0 * inflation + 0.5));
    row.value = toWholeDollar(shownLevel / std::pow(1.0 + inflation, double(yearsToGoal)));
    inflation = float(double(inflation) + double(0.02f));
  }
  return table;
}

}  // namespace orbek
