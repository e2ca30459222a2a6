#include "zovoda/market_path_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/failure_of.hpp"
#include "tests/support/households.hpp"
#include "tests/zovoda/payout_testing.hpp"
#include "zovoda/income_tax_math.hpp"
#include "zovoda/payout_math.hpp"

namespace {

using test_support::PayoutRecorder;
using zovoda::MarketFigures;
using zovoda::MarketYear;
using zovoda::PayoutRun;
using zovoda::PayoutStrategy;
using zovoda::ZovodamentRecord;
using zovoda::ZovodaState;

ZovodaState stateOf(const ZovodamentRecord& record, PayoutStrategy strategy, float timeSpan,
                    zovoda::TaxLaw law) {
  ZovodaState state;
  state.record = record;
  state.timeSpan = timeSpan;
  state.strategy = strategy;
  state.normalizationYear = zovoda::kStartNormalizationYear;
  state.maxBenefit = zovoda::kStartMaxBenefit;
  state.requiredPayout = 4200;
  state.tax = {zovoda::kTaxByFormula, 0, zovoda::kDefaultPensionTaxShare, 0};
  state.law = law;
  return state;
}

std::vector<MarketYear> yearsOf(const ZovodamentRecord& record, PayoutStrategy strategy,
                                const std::vector<MarketFigures>& figures) {
  std::vector<MarketYear> years;
  zovoda::marketYears(record, strategy, figures.data(), figures.size(), years);
  return years;
}

struct Household {
  std::string name;
  ZovodamentRecord record;
};

std::vector<Household> households() {
  ZovodamentRecord pending = test_support::kMarriedOf1993;
  pending.dataState = zovoda::kChangeInAssetsPending;
  ZovodamentRecord intermediate = test_support::kSingleAt65;
  intermediate.pensionCola = zovoda::kPensionIntermediate;
  intermediate.pensionColaPercent = 2;
  intermediate.realEstateMonthly = 400;
  intermediate.realEstateGrowth = zovoda::kRealEstateGrowsFaster;
  intermediate.realEstateGrowthPercent = 1.5f;
  return {{"married of 1993", test_support::kMarriedOf1993},
          {"single at 60", test_support::kSingleAt60},
          {"intermediate growth", intermediate},
          {"change in assets pending", pending}};
}

// The plan's inflation, stocks keeping pace and the record's rates, year after year, give the
// payout table within a dollar, under either law: the path multiplies its yearly factors where
// the plan takes a power, and rounds the stock factor of its own.
TEST(MarketPath, TheConstantPathGivesThePayoutTableWithinADollar) {
  constexpr float kSpan = 40;
  for (const zovoda::TaxLaw law : {zovoda::TaxLaw::Of1993, zovoda::TaxLaw::Of2026})
    for (const Household& household : households()) {
      for (const PayoutStrategy strategy :
           {PayoutStrategy::Basic, PayoutStrategy::ReducePayout, PayoutStrategy::ConstantDollars,
            PayoutStrategy::ConstantPayout, PayoutStrategy::AfterTaxes}) {
        const ZovodaState state = stateOf(household.record, strategy, kSpan, law);
        PayoutRecorder plan, path;
        const PayoutRun planLast = zovoda::simulatePayout(state, plan);
        const std::vector<MarketYear> years = yearsOf(
            household.record, strategy,
            std::vector<MarketFigures>(std::size_t(kSpan), zovoda::planFigures(household.record)));
        const PayoutRun pathLast = zovoda::simulatePayout(state, path, zovoda::PathMarket(years));
        const std::string where = household.name + ", strategy " + std::to_string(int(strategy)) +
                                  (law == zovoda::TaxLaw::Of2026 ? ", 2026 law" : "");
        ASSERT_EQ(path.kinds(), plan.kinds()) << where;
        const std::vector<PayoutRun> planRows = plan.rows(), pathRows = path.rows();
        ASSERT_EQ(pathRows.size(), std::size_t(kSpan) + 1) << where;
        for (std::size_t k = 0; k < planRows.size(); ++k) {
          const PayoutRun &a = planRows[k], &b = pathRows[k];
          const std::string year = where + ", year " + std::to_string(k);
          EXPECT_EQ(b.y, a.y) << year;
          for (const auto field :
               {&PayoutRun::P, &PayoutRun::SS, &PayoutRun::Ms, &PayoutRun::Mk, &PayoutRun::Mi,
                &PayoutRun::R, &PayoutRun::O, &PayoutRun::X, &PayoutRun::T}) {
            EXPECT_LE(std::fabs(double(b.*field) - a.*field), 1) << year;
          }
        }
        for (const auto balance : {&PayoutRun::S, &PayoutRun::K, &PayoutRun::I}) {
          EXPECT_LE(std::fabs(std::floor(pathLast.*balance) - std::floor(planLast.*balance)), 1)
              << where;
        }
      }
    }
}

// Year by year: a crash halves the stock, a year of high inflation moves the incomes, benefits
// and the prices the tax follows, and the next year's growth builds on it.
TEST(MarketPath, EachYearTakesItsOwnFigures) {
  const ZovodamentRecord& record = test_support::kMarriedOf1993;
  const std::vector<MarketFigures> figures{{0.10, -0.5, 0.08, 0.09, 0.02},
                                           {0.02, 0.2, 0.03, 0.04, 0.01}};
  const std::vector<MarketYear> nominal = yearsOf(record, PayoutStrategy::Basic, figures);
  EXPECT_EQ(nominal[0].f, 1.1f);
  EXPECT_EQ(nominal[0].d, 1);
  EXPECT_EQ(nominal[0].stock, 0.5f);
  EXPECT_EQ(nominal[0].savingsRate, 0.08f);
  EXPECT_EQ(nominal[0].iraRate, 0.09f);
  EXPECT_EQ(nominal[0].dividendRate, 0.02f);
  EXPECT_EQ(nominal[1].stock, 1.2f);
  EXPECT_EQ(nominal[1].benefitGrowth, double(1.1f) * double(1.02f));
  EXPECT_EQ(nominal[1].priceLevel, 1.1 * 1.02);
  // Real estate keeping pace, the fixed pension in dollars that stay.
  EXPECT_EQ(nominal[1].gR, 1.02f);
  EXPECT_EQ(nominal[1].gP, 1);

  const std::vector<MarketYear> real = yearsOf(record, PayoutStrategy::ConstantDollars, figures);
  EXPECT_EQ(real[0].f, 1);
  EXPECT_EQ(real[0].d, float(1 / 1.1));
  EXPECT_EQ(real[0].stock, float(0.5 * double(float(1 / 1.1))));
  EXPECT_EQ(real[1].benefitGrowth, 1);
  EXPECT_EQ(real[1].priceLevel, 1.1 * 1.02);

  const std::vector<MarketFigures> noPrices{{-1, 0, 0, 0, 0}};
  EXPECT_EQ(
      test_support::failureOf([&] { yearsOf(record, PayoutStrategy::ConstantPayout, noPrices); }),
      "Division by zero");
}

}  // namespace
