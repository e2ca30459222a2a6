#pragma once

#include <optional>

namespace orbek {

// A figure that some inputs leave without a value: a division by zero that has no limit. The
// screens print a text in its place.
using Figure = std::optional<float>;

// The answers to the questions, as typed: ages in years, money in dollars, rates in percent a
// year. The annuity rate is the one used (a typed 0 already replaced by 8).
struct IndependenceInputs {
  float presentAge = 0;        // A0
  float independenceAge = 0;   // A
  float monthlyIncome = 0;     // M, in today's dollars
  float inflationRate = 0;     // i
  float presentFunds = 0;      // P
  float annualInvestment = 0;  // C
  float returnRate = 0;        // g
  float annuityRate = 8;       // a
};

// A typed annuity rate of 0 (Enter alone included) stands for the 8 % offered.
float annuityRateUsed(float typed);

// Whole years; 2 from 91 on. None at an age of 0, where the formula divides by zero.
Figure lifeExpectancy(float age);

struct CostOfLiving {
  float factor;      // F, the dollar's inflation over the years
  float wholeCents;  // Fc, F rounded down to the cent
};
CostOfLiving costOfLiving(float inflationRate, float years);

// MI: today's monthly income in inflated dollars, rounded down to the dollar.
float inflatedIncome(float wholeCents, float monthlyIncome);

struct InvestmentValue {
  float growth;  // G over the years
  float value;   // V
  float whole;   // VI, V rounded down to the dollar
};
// At a rate of return of 0 each yearly investment keeps its dollar: V = P + C n.
InvestmentValue investmentValue(float presentFunds, float annualInvestment, float returnRate,
                                float years);

struct AnnuityPayout {
  float discount = 0;      // v
  float lifeDiscount = 0;  // w
  float factor = 0;        // D, the annuity factor: Y = VI v / D
  float yearly = 0;        // Y
  Figure monthly;          // Mp, rounded down to the dollar
};
// The payout of an annuity bought with `funds` for the years of a life expectancy. A rate so
// near 0 that the factor comes out 0 takes the factor's limit there, the number of years paid.
// No monthly payout exists without a life expectancy, for one of 0 years, at -200 % (the
// discount divides by zero) or where a negative discount leaves the factor 0.
AnnuityPayout annuityPayout(float funds, float annuityRate, Figure years);

struct IndependencePlan {
  IndependenceInputs inputs;
  float years = 0;   // n
  Figure lifeYears;  // L
  CostOfLiving cost{};
  float inflatedIncome = 0;  // MI
  InvestmentValue investments{};
  AnnuityPayout annuity;
  Figure shortfall;        // X: monthly income still needed; below 0 when the annuity pays more
  Figure totalFunds;       // T, unrounded; none when Mp + 1 is 0
  Figure totalFundsWhole;  // TI
  Figure fundsNeededNow;   // NI; only when X is 0 or more, none when Mp or G is 0

  // The additional-income lines are shown only when something is missing.
  bool fallsShort() const { return shortfall && *shortfall >= 0; }
};
IndependencePlan planIndependence(const IndependenceInputs& inputs);

// The rate of return, in percent with one decimal, that reaches the total funds without
// additional investment, from a quadratic through the values at 0, 10 and 20 %. Where the three
// values lie on a line, the line's crossing; none where they do not rise with the rate.
Figure alternativeRate(const IndependencePlan& plan);

}  // namespace orbek
