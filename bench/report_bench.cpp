#include <benchmark/benchmark.h>

#include "report/comparison.hpp"

namespace {

// A married couple of 65 and 62 with all three balances, a pension keeping pace and real estate
// growing faster: every engine path of the comparison runs.
zovoda::ZovodamentRecord household() {
  zovoda::ZovodamentRecord record;
  record.dataState = zovoda::kOrdinaryData;
  record.zovodamentYear = 1993;
  record.zovodamentAge = 65;
  record.spouseAge = 62;
  record.maritalStatus = zovoda::kMarried;
  record.ssStartCode = 5;
  record.spouseSsStartCode = 5;
  record.ssMonthly = 1000;
  record.spouseSsMonthly = 500;
  record.pensionMonthly = 1250;
  record.realEstateMonthly = 350;
  record.otherMonthly = 75;
  record.iraBalance = 60000;
  record.savingsBalance = 40000;
  record.stocksBalance = 30000;
  record.inflationPercent = 4;
  record.iraRate = 0.07f;
  record.savingsRate = 0.06f;
  record.dividendRate = 0.03f;
  record.pensionCola = zovoda::kPensionKeepsPace;
  record.realEstateGrowth = zovoda::kRealEstateGrowsFaster;
  record.realEstateGrowthPercent = 1;
  return record;
}

// `compare --span 40 --payout 3500` without output: the five runs of 41 rows each and their
// summaries.
void compareFiveStrategies40Years(benchmark::State& bench) {
  const zovoda::ZovodamentRecord record = household();
  for (auto _ : bench) {
    for (const report::StrategyRun& run : report::runStrategies(record, 40, 3500.0f)) {
      const report::ComparisonRow row = report::summarize(run.strategy, run.table);
      benchmark::DoNotOptimize(row.totalReceived);
    }
  }
  bench.SetItemsProcessed(bench.iterations() * 5 * 41);
}
BENCHMARK(compareFiveStrategies40Years);

}  // namespace
