#include "orbek/independence_math.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/failure_of.hpp"

namespace {

using orbek::Figure;
using orbek::IndependenceInputs;
using orbek::IndependencePlan;
using test_support::failureOf;

std::string shown(Figure figure) {
  return figure ? std::to_string(*figure) : "none";
}

TEST(IndependenceMath, LifeExpectancyAtTheIndependenceAge) {
  struct Case {
    float age;
    Figure years;
  } const cases[] = {
      {91, 2},
      {150, 2},
      {90, 3},  // floor(24.444... - 20.7 + 0.15)
      {65, 19},
      {55, 27},
      {40, 45},
      // The formula divides by the age.
      {0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orbek::lifeExpectancy(c.age), c.years) << "age " << c.age;
  }
}

TEST(IndependenceMath, CostOfLivingIsRoundedDownToTheCent) {
  struct Case {
    float inflationRate, years;
    float factor, wholeCents;
    float monthlyIncome, inflatedIncome;
  } const cases[] = {
      {5, 10, 1.62889462f, 1.62f, 2000, 3240},
      {5, 20, 2.65329766f, 2.65f, 2000, 5300},
      {0, 10, 1, 1, 1500.75f, 1500},
      // Deflation over the years, and years counted backwards.
      {-10, 2, 0.81f, 0.81f, 1000, 810},
      {4, 0, 1, 1, 1000, 1000},
  };
  for (const Case& c : cases) {
    const orbek::CostOfLiving cost = orbek::costOfLiving(c.inflationRate, c.years);
    EXPECT_EQ(cost.factor, c.factor) << c.inflationRate << " % over " << c.years;
    EXPECT_EQ(cost.wholeCents, c.wholeCents) << c.inflationRate << " % over " << c.years;
    EXPECT_EQ(orbek::inflatedIncome(cost.wholeCents, c.monthlyIncome), c.inflatedIncome)
        << c.inflationRate << " % over " << c.years;
  }
}

TEST(IndependenceMath, ValueOfTheInvestments) {
  struct Case {
    float presentFunds, annualInvestment, returnRate, years;
    float growth, value, whole;
  } const cases[] = {
      {20000, 2000, 8, 20, 4.66095734f, 184743.078f, 184743},
      // At 0 % every yearly investment keeps its dollar.
      {20000, 2000, 0, 20, 1, 60000, 60000},
      {500.5f, 0, 0, 3, 1, 500.5f, 500},
      {1000, 100, 10, 1, 1.1f, 1200, 1200},
  };
  for (const Case& c : cases) {
    const orbek::InvestmentValue v =
        orbek::investmentValue(c.presentFunds, c.annualInvestment, c.returnRate, c.years);
    EXPECT_EQ(v.growth, c.growth) << c.presentFunds << " at " << c.returnRate;
    EXPECT_EQ(v.value, c.value) << c.presentFunds << " at " << c.returnRate;
    EXPECT_EQ(v.whole, c.whole) << c.presentFunds << " at " << c.returnRate;
  }
}

TEST(IndependenceMath, AnnuityRateLeftEmptyIsEight) {
  EXPECT_EQ(orbek::annuityRateUsed(0), 8);
  EXPECT_EQ(orbek::annuityRateUsed(6.5f), 6.5f);
  EXPECT_EQ(orbek::annuityRateUsed(-3), -3);
}

TEST(IndependenceMath, AnnuityPayout) {
  struct Case {
    float funds, annuityRate;
    Figure years;
    float factor;
    Figure monthly;
  } const cases[] = {
      {184743, 8, 19, 9.68393517f, 1528},
      {669112, 7, 23, 11.3504553f, 4746},
      // A rate so near 0 that the discount is 1: the factor is the number of years paid.
      {12000, 0.000001f, 10, 10, 100},
      {12000, 0, 10, 10, 100},
      // No payout without a life expectancy, or for none at all.
      {12000, 8, std::nullopt, 0, std::nullopt},
      {12000, 8, 0, 0, std::nullopt},
      // -200 % divides the discount by zero; at -400 % the discount is -1 and the factor 0.
      {12000, -200, 10, 0, std::nullopt},
      {12000, -400, 10, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const orbek::AnnuityPayout payout = orbek::annuityPayout(c.funds, c.annuityRate, c.years);
    const std::string input =
        std::to_string(c.funds) + " at " + std::to_string(c.annuityRate) + " for " + shown(c.years);
    EXPECT_EQ(payout.factor, c.factor) << input;
    EXPECT_EQ(payout.monthly, c.monthly) << input;
  }
}

IndependenceInputs inputs(float presentAge, float independenceAge, float monthlyIncome,
                          float inflationRate, float presentFunds, float annualInvestment,
                          float returnRate, float annuityRate) {
  return {presentAge,   independenceAge,  monthlyIncome, inflationRate,
          presentFunds, annualInvestment, returnRate,    annuityRate};
}

TEST(IndependenceMath, WholePlans) {
  struct Case {
    const char* name;
    IndependenceInputs in;
    Figure monthly, shortfall, totalWhole, neededNow, rate;
  } const cases[] = {
      {"short of the goal", inputs(45, 65, 2000, 5, 20000, 2000, 8, 8), 1528, 3772, 640377, 97845,
       15.4f},
      {"thirty years", inputs(35, 65, 3000, 4, 10000, 3000, 9, 8), 4481, 5239, 1174552, 47726,
       11.6f},
      // The annuity pays more than needed: no additional funds, no alternative rate.
      {"more than needed", inputs(55, 60, 1000, 4, 500000, 0, 6, 7), 4746, -3536, 170555,
       std::nullopt, std::nullopt},
      // Nothing invested: the annuity pays 0, so no amount scales up to the goal.
      {"no funds", inputs(45, 65, 2000, 5, 0, 0, 8, 8), 0, 5300, 0, std::nullopt, std::nullopt},
      // A small debt pays a monthly -1: the total funds divide by Mp + 1 = 0.
      {"small debt", inputs(64, 65, 1000, 0, -100, 0, 0, 8), -1, 1001, std::nullopt, 100100,
       std::nullopt},
      // An age of 0 has no life expectancy, so nothing that depends on the annuity exists.
      {"age 0", inputs(45, 0, 2000, 5, 20000, 2000, 8, 8), std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt},
      // Investments lost entirely (G = 0) leave nothing to add to now.
      {"all lost", inputs(45, 65, 2000, 0, 20000, 0, -100, 8), 0, 2000, 0, std::nullopt, 3},
  };
  for (const Case& c : cases) {
    const IndependencePlan plan = orbek::planIndependence(c.in);
    EXPECT_EQ(plan.annuity.monthly, c.monthly) << c.name;
    EXPECT_EQ(plan.shortfall, c.shortfall) << c.name;
    EXPECT_EQ(plan.totalFundsWhole, c.totalWhole) << c.name;
    EXPECT_EQ(plan.fundsNeededNow, c.neededNow) << c.name;
    EXPECT_EQ(orbek::alternativeRate(plan), c.rate) << c.name;
  }
}

TEST(IndependenceMath, TheFirstFiguresOfAPlan) {
  const IndependencePlan plan = orbek::planIndependence(inputs(45, 65, 2000, 5, 20000, 2000, 8, 8));
  EXPECT_EQ(plan.years, 20);
  EXPECT_EQ(plan.lifeYears, 19);
  EXPECT_EQ(plan.cost.wholeCents, 2.65f);
  EXPECT_EQ(plan.inflatedIncome, 5300);
  EXPECT_EQ(plan.investments.whole, 184743);
  EXPECT_EQ(*plan.totalFunds, 640377.9375f);
}

// A plan whose figures are set by hand, so that the rate's quadratic can be followed.
IndependencePlan shortOf(float presentFunds, float annualInvestment, float years,
                         float totalFunds) {
  IndependencePlan plan;
  plan.inputs.presentFunds = presentFunds;
  plan.inputs.annualInvestment = annualInvestment;
  plan.years = years;
  plan.shortfall = 1;
  plan.totalFunds = totalFunds;
  return plan;
}

TEST(IndependenceMath, AlternativeRateOfReturn) {
  struct Case {
    IndependencePlan plan;
    Figure rate;
  } const cases[] = {
      // Two years: the quadratic is the growth itself, 1000 at 30 % is 1690.
      {shortOf(1000, 0, 2, 1690), 30},
      // A fraction of 0.02 or more in the second decimal rounds up: x = 3.0023 gives 30.1.
      {shortOf(1000, 0, 2, 1690.6f), 30.1f},
      // One year: the three values lie on a line (Q = 0); its crossing is the rate.
      {shortOf(1000, 0, 1, 1500), 50},
      // Added funds alone over one year do not grow with the rate; no funds at all neither.
      {shortOf(0, 1000, 1, 1500), std::nullopt},
      {shortOf(0, 0, 10, 1500), std::nullopt},
      // A goal below the value at 0 % needs a loss; below any the quadratic reaches, E is
      // clamped at 0 and x is the quadratic's lowest point.
      {shortOf(1000, 0, 2, 900), -5.1f},
      {shortOf(1000, 0, 2, -100), -100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orbek::alternativeRate(c.plan), c.rate)
        << c.plan.inputs.presentFunds << " + " << c.plan.inputs.annualInvestment << " over "
        << c.plan.years << " to " << *c.plan.totalFunds;
  }
}

TEST(IndependenceMath, ValuesBeyondSinglePrecisionOverflow) {
  struct Case {
    IndependenceInputs in;
    const char* message;
  } const cases[] = {
      {inputs(0, 1000, 2000, 100, 0, 0, 8, 8), "Overflow"},
      {inputs(45, 65, 2000, 5, 3e38f, 0, 8, 8), "Overflow"},
      // A negative base has no real power for a fractional number of years.
      {inputs(45, 65.5f, 2000, -150, 0, 0, 8, 8), "Illegal function call"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failureOf([&c] { orbek::planIndependence(c.in); }), c.message)
        << c.in.inflationRate << " over " << c.in.independenceAge - c.in.presentAge;
  }
}

}  // namespace
