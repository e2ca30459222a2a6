/*
 * Does the arithmetic of the independence plan without any input or output. planIndependence calls
 * the smaller functions in order, each using earlier results: years, life expectancy, inflation,
 * investments, annuity, then what is missing. Calculations run in double, and results pass through
 * storedSingle at fixed points, often before rounding down, so moving one of those calls can
 * change a printed dollar. Empty figures mark results that do not exist, and alternativeRate works
 * from the finished plan.
 */
#include "orbek/independence_math.hpp"

#include <cmath>

#include "console/run_time_failure.hpp"
#include "console/single_precision.hpp"
#include "orbek/rate_fit_math.hpp"

namespace orbek {

namespace {

using console::RunTimeFailure;
namespace failure = console::failure;

// A negative base has no real power for a fractional exponent.
double power(double base, double exponent) {
  // A base of -0.5 with exponent 2.5 fails here, where std::pow would give NaN; with exponent 2 it
  // passes and gives 0.25.
  if (base < 0 && exponent != std::floor(exponent)) {
    throw RunTimeFailure(failure::kIllegalFunctionCall);
  }
  return std::pow(base, exponent);
}

}  // namespace

float annuityRateUsed(float typed) {
  return typed == 0 ? 8.0f : typed;
}

Figure lifeExpectancy(float age) {
  // The formula gives 19 at age 65 (33.85 - 14.95 + 0.15 = 19.05), but at 100 it would fall to -1,
  // so high ages get a fixed value.
  if (age > 90) return 2.0f;
  if (age == 0) return std::nullopt;
  const double a = age;
  return console::storedSingle(std::floor(2200 / a - 0.23 * a + 0.15));
}

CostOfLiving costOfLiving(float inflationRate, float years) {
  // At 4 % over 10 years the factor is about 1.48024; 148.02 rounds down to 148, giving 1.48.
  const float factor = console::storedSingle(power(1 + double(inflationRate) / 100, years));
  return {factor, console::storedSingle(std::floor(100 * double(factor)) / 100)};
}

float inflatedIncome(float wholeCents, float monthlyIncome) {
  // The product becomes a single before it is rounded down, so a tiny error just below a whole
  // dollar does not always cost that dollar.
  const float product = console::storedSingle(double(wholeCents) * double(monthlyIncome));
  return console::storedSingle(std::floor(double(product)));
}

InvestmentValue investmentValue(float presentFunds, float annualInvestment, float returnRate,
                                float years) {
  const double g = returnRate;
  const float growth = console::storedSingle(power(1 + g / 100, years));
  const double P = presentFunds;
  const double C = annualInvestment;
  // With 10000 present, 1000 a year and 10 % over 2 years, growth is 1.21 and the value about
  // 12100 + 2100 = 14200. A rate of 0 needs its own branch because the formula divides by it.
  const float value =
      g == 0 ? console::storedSingle(P + C * double(years))
             : console::storedSingle(double(growth) * P + (double(growth) - 1) * C * 100 / g);
  return {growth, value, console::storedSingle(std::floor(double(value)))};
}

AnnuityPayout annuityPayout(float funds, float annuityRate, Figure years) {
  const double ra = double(annuityRate) / 100;
  const double half = ra / 2 + 1;
  // Returns with the monthly figure empty, which is what callers test.
  if (!years || *years == 0 || half == 0) return {};
  AnnuityPayout payout;
  // With 100000 at 8 % for 19 years: discount 0.9615, lifeDiscount 0.4746, factor 9.684, yearly
  // about 9929, monthly 827.
  payout.discount = console::storedSingle(1 / half);
  payout.lifeDiscount = console::storedSingle(power(payout.discount, *years));
  const double w = payout.lifeDiscount;
  const double paidOff = 1 - w * w;
  payout.factor = paidOff == 0 ? 0.0f : console::storedSingle(paidOff / ra);
  if (payout.factor == 0) {
    // A discount of -1 or below: no rate near 0, so no limit to take.
    if (payout.discount <= 0) return payout;
    payout.factor = *years;
  }
  payout.yearly =
      console::storedSingle(double(funds) * double(payout.discount) / double(payout.factor));
  payout.monthly = console::storedSingle(std::floor(double(payout.yearly) / 12));
  return payout;
}

IndependencePlan planIndependence(const IndependenceInputs& inputs) {
  IndependencePlan plan;
  plan.inputs = inputs;
  plan.years = console::storedSingle(double(inputs.independenceAge) - double(inputs.presentAge));
  plan.lifeYears = lifeExpectancy(inputs.independenceAge);
  plan.cost = costOfLiving(inputs.inflationRate, plan.years);
  plan.inflatedIncome = inflatedIncome(plan.cost.wholeCents, inputs.monthlyIncome);
  plan.investments =
      investmentValue(inputs.presentFunds, inputs.annualInvestment, inputs.returnRate, plan.years);
  const double VI = plan.investments.whole;
  plan.annuity = annuityPayout(plan.investments.whole, inputs.annuityRate, plan.lifeYears);
  // Leaves the shortfall and all later figures empty, so fallsShort() is false.
  if (!plan.annuity.monthly) return plan;

  const double Mp = *plan.annuity.monthly;
  const double MI = plan.inflatedIncome;
  plan.shortfall = console::storedSingle(MI - Mp);
  if (Mp + 1 != 0) {
    // Scales the investments by needed over paid income. Needing 2960 where 100000 pays 827 gives
    // 2960 * 100000 / 828, about 357488.
    plan.totalFunds = console::storedSingle(MI * VI / (Mp + 1));
    plan.totalFundsWhole = console::storedSingle(std::floor(double(*plan.totalFunds)));
  }
  if (plan.fallsShort()) {
    // Dividing by the growth as well turns the missing amount at the chosen age into money
    // invested today.
    const double perDollar = Mp * double(plan.investments.growth);
    if (perDollar != 0) {
      plan.fundsNeededNow =
          console::storedSingle(std::floor(double(*plan.shortfall) * VI / perDollar));
    }
  }
  return plan;
}

Figure alternativeRate(const IndependencePlan& plan) {
  if (!plan.fallsShort() || !plan.totalFunds) return std::nullopt;
  const double P = plan.inputs.presentFunds;
  const double C = plan.inputs.annualInvestment;
  const double n = plan.years;
  const double T = *plan.totalFunds;
  const double growth10 = power(1.1, n);
  const double growth20 = power(1.2, n);
  // The value at a rate of 0, where nothing grows. The factors 10 and 5 below are 100 / 10 and 100
  // / 20 from the formula in investmentValue.
  const double y0 = console::storedSingle(C * n + P);
  const double y1 = console::storedSingle(P * growth10 + C * 10 * (growth10 - 1));
  const double y2 = console::storedSingle(P * growth20 + C * 5 * (growth20 - 1));
  const auto rate =
      fittedRate(y0, y1, y2, T, [](double value) { return double(console::storedSingle(value)); });
  if (!rate) return std::nullopt;
  return float(*rate);
}

}  // namespace orbek
