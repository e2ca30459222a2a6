#include "orbek/goal_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using orbek::annuityFactor;
using orbek::GoalPlan;
using orbek::projectGoal;

// 1993 to 2003, 10000 invested now, a goal of 40000, 1000 a year at 5 %; no new income and
// no obligations, their years at the current year as the entry pages leave them.
GoalPlan tenYearPlan(float goal = 40000) {
  GoalPlan plan;
  plan.goalYear = 2003;
  plan.yearsToGoal = 10;
  plan.currentInvestments = 10000;
  plan.investmentGoal = goal;
  plan.annualInvestment = 1000;
  plan.returnPercent = 5;
  plan.salaryIncreaseYear = 1993;
  plan.inheritanceYear = 1993;
  plan.obligationStartYear = 1993;
  return plan;
}

TEST(GoalMath, MissedGoalGivesTheYearlyInvestmentAndTheRateThatReachIt) {
  const orbek::GoalOutcome outcome = projectGoal(tenYearPlan());
  EXPECT_EQ(outcome.shownLevel, 28867.0f);
  EXPECT_FALSE(outcome.reached);
  EXPECT_EQ(outcome.requiredInvestment, std::optional<float>(1885.0f));
  EXPECT_EQ(outcome.requiredReturn, std::optional<float>(9.5f));
}

TEST(GoalMath, ReachedGoalGivesNoAdvice) {
  const orbek::GoalOutcome outcome = projectGoal(tenYearPlan(20000));
  EXPECT_EQ(outcome.shownLevel, 28867.0f);
  EXPECT_TRUE(outcome.reached);
  EXPECT_FALSE(outcome.requiredInvestment);
  EXPECT_FALSE(outcome.requiredReturn);
}

TEST(GoalMath, InflationTableOfTheTenYearPlan) {
  const orbek::InflationTable table = orbek::inflationTable(28867, 10);
  const float values[] = {28867, 23681, 19502, 16119, 13371, 11129, 9294};
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].percent, float(2 * i)) << "row " << i;
    EXPECT_EQ(table[i].value, values[i]) << "row " << i;
  }
}

TEST(GoalMath, AnnuityFactor) {
  struct Case {
    float count;
    float returnPercent;
    float expected;
  };
  const Case cases[] = {
      // Counts below 1 are one payment with no growth, whatever the rate.
      {0, 5, 1},
      {-3, 5, 1},
      {0.5f, 0, 1},
      {1, 5, 1},
      {2, 5, 2.05f},
      {10, 5, float((std::pow(1.05, 10) - 1) / 0.05f)},
      // At 0 % every payment keeps its dollar.
      {10, 0, 10},
      {1, 0, 1},
      // A rate too small to move a double counts as 0 as well.
      {10, 1e-15f, 10},
  };
  for (const Case& c : cases) {
    GoalPlan plan;
    plan.returnPercent = c.returnPercent;
    EXPECT_EQ(annuityFactor(c.count, orbek::expectedGrowth(plan)), c.expected)
        << c.count << " years at " << c.returnPercent << " %";
  }
  // The fixed growths of the rate fit multiply instead of dividing.
  EXPECT_EQ(annuityFactor(10, orbek::kGrowthAt10), float((std::pow(1.1, 10) - 1) * 10));
  EXPECT_EQ(annuityFactor(10, orbek::kGrowthAt20), float((std::pow(1.2, 10) - 1) * 5));
  EXPECT_EQ(annuityFactor(0, orbek::kGrowthAt20), 1.0f);
}

TEST(GoalMath, NewIncomeInTheGoalYearCountsOnceWithoutGrowth) {
  GoalPlan plan = tenYearPlan();
  const float base = projectGoal(plan).projectedLevel;
  plan.salaryIncrease = 500;
  plan.salaryIncreaseYear = 2003;
  EXPECT_EQ(projectGoal(plan).projectedLevel, float(double(base) + 500));
  plan.salaryIncrease = 0;
  plan.inheritance = 7000;
  plan.inheritanceYear = 2003;
  EXPECT_EQ(projectGoal(plan).projectedLevel, float(double(base) + 7000));
}

TEST(GoalMath, NewIncomeAndObligationsOverTheirYears) {
  // A salary increase from 1998 is five payments, an inheritance in 1995 grows eight years,
  // and obligations from 1996 to 2000 take four payments grown to 2000, their end year.
  GoalPlan plan = tenYearPlan(60000);
  plan.salaryIncrease = 2000;
  plan.salaryIncreaseYear = 1998;
  plan.inheritance = 5000;
  plan.inheritanceYear = 1995;
  plan.obligation = 3000;
  plan.obligationStartYear = 1996;
  plan.obligationEndYear = 2000;
  const float grownNow = float(std::pow(1.05, 10));
  const float grownInheritance = float(std::pow(1.05, 8));
  const float yearly = float((std::pow(1.05, 10) - 1) / 0.05f);
  const float salary = float((std::pow(1.05, 5) - 1) / 0.05f);
  const float obligations = float((std::pow(1.05, 4) - 1) / 0.05f);
  const float level = float(10000.0 * grownNow + 1000.0 * yearly + 2000.0 * salary +
                            (5000.0 * grownInheritance - 3000.0 * obligations));
  const orbek::GoalOutcome outcome = projectGoal(plan);
  EXPECT_EQ(outcome.projectedLevel, level);
  EXPECT_EQ(outcome.shownLevel, std::floor(level + 0.5f));
  EXPECT_FALSE(outcome.reached);
  const float required =
      float(((60000 - 10000.0 * grownNow) +
             ((3000.0 * obligations - 2000.0 * salary) - 5000.0 * grownInheritance)) /
            yearly);
  EXPECT_EQ(outcome.requiredInvestment, std::optional<float>(std::floor(required + 0.5f)));
}

TEST(GoalMath, ZeroRateUsesThePlainSums) {
  // 10000 + 10 payments of 1000 = 20000, short of 40000: the yearly amount is the missing
  // 30000 over 10 payments.
  GoalPlan plan = tenYearPlan();
  plan.returnPercent = 0;
  const orbek::GoalOutcome outcome = projectGoal(plan);
  EXPECT_EQ(outcome.projectedLevel, 20000.0f);
  EXPECT_EQ(outcome.requiredInvestment, std::optional<float>(3000.0f));
  // The fit does not depend on the expected rate.
  EXPECT_EQ(outcome.requiredReturn, std::optional<float>(9.5f));
}

TEST(GoalMath, FitWithoutCurvature) {
  // One year with an obligation of one payment as large as the funds: the levels at 0, 10 and
  // 20 % lie on a line (A2 = 0), and the rate is where that line meets the goal.
  struct Case {
    float funds;
    float goal;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {1000, 150, 15.0f},          // 0, 100, 200: rising, met at x = 1.5
      {-1000, 150, std::nullopt},  // 0, -100, -200: falling, never met
      {0, 150, std::nullopt},      // all 0: flat, never met
  };
  for (const Case& c : cases) {
    GoalPlan plan;
    plan.goalYear = 1994;
    plan.yearsToGoal = 1;
    plan.returnPercent = 5;
    plan.currentInvestments = c.funds;
    plan.investmentGoal = c.goal;
    plan.salaryIncreaseYear = 1993;
    plan.inheritanceYear = 1993;
    plan.obligation = c.funds;
    plan.obligationStartYear = 1993;
    plan.obligationEndYear = 1994;
    EXPECT_EQ(orbek::requiredReturn(plan), c.expected) << "funds " << c.funds;
  }
}

TEST(GoalMath, GoalBelowTheFitsLowestPointTakesThatPoint) {
  // 10000 shrinking at -50 % misses a goal of 9000, while the levels at 0, 10 and 20 %
  // (10010, 25937, 61917) curve up from above it: D comes out below 0, is taken as 0, and
  // the rate is the lowest point of the curve, x = B / A2 = -0.294.
  GoalPlan plan = tenYearPlan(9000);
  plan.annualInvestment = 0;
  plan.returnPercent = -50;
  const orbek::GoalOutcome outcome = projectGoal(plan);
  EXPECT_FALSE(outcome.reached);
  EXPECT_EQ(outcome.requiredReturn, std::optional<float>(-2.9f));
}

TEST(GoalMath, AmountsOfZeroAddNothingWhateverTheirGrowth) {
  // Over 1007 years at 100 % every factor is beyond the range of numbers; with only the
  // annual investment set, the unused amounts must not turn the level into an undefined one.
  GoalPlan plan;
  plan.goalYear = 3000;
  plan.yearsToGoal = 1007;
  plan.returnPercent = 100;
  plan.investmentGoal = 1000;
  EXPECT_EQ(projectGoal(plan).projectedLevel, 0.0f);
  plan.annualInvestment = 1;
  EXPECT_TRUE(std::isinf(projectGoal(plan).projectedLevel));
}

TEST(GoalMath, NoYearlyAmountHelpsWhenTheAnnuityFactorIsZero) {
  // At -200 % the growth factor is -1; over an even count of years it comes back to 1.
  GoalPlan plan = tenYearPlan();
  plan.returnPercent = -200;
  EXPECT_EQ(annuityFactor(10, orbek::expectedGrowth(plan)), 0.0f);
  EXPECT_FALSE(orbek::requiredInvestment(plan));
}

}  // namespace
