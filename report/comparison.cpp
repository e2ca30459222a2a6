#include "report/comparison.hpp"

#include "zovoda/income_tax_math.hpp"

namespace report {

ComparisonRow summarize(const StrategyName& strategy, const PayoutTable& table) {
  ComparisonRow summary;
  summary.strategy = strategy;
  summary.failure = table.failure;
  if (!table.rows.empty()) {
    summary.firstYearTotal = table.rows.front().total;
    summary.lastYearTotal = table.rows.back().total;
  }
  for (const PayoutRow& row : table.rows) {
    summary.totalReceived += 12 * double(row.total);
    if (!row.balances) continue;
    summary.closing = *row.balances;
    if (!summary.iraEmptyYear && row.balances->ira <= 0) summary.iraEmptyYear = row.year;
    if (!summary.savingsAndStockEmptyYear && row.balances->savings <= 0 &&
        row.balances->stock <= 0) {
      summary.savingsAndStockEmptyYear = row.year;
    }
  }
  return summary;
}

std::vector<StrategyRun> runStrategies(const zovoda::ZovodamentRecord& record, float timeSpan,
                                       std::optional<float> requiredPayout,
                                       const std::vector<zovoda::TaxLaw>& laws,
                                       float stateTaxPercent) {
  std::vector<StrategyRun> runs;
  for (const StrategyName& strategy : kStrategies) {
    PayoutInputs inputs;
    inputs.record = record;
    inputs.strategy = strategy.code;
    inputs.timeSpan = timeSpan;
    if (strategy.code == zovoda::PayoutStrategy::ConstantPayout) {
      if (!requiredPayout) continue;
      inputs.requiredPayout = *requiredPayout;
    }
    inputs.tax = {zovoda::kTaxByFormula, 0, zovoda::kDefaultPensionTaxShare, 0, stateTaxPercent};
    for (zovoda::TaxLaw law : laws) {
      inputs.law = law;
      runs.push_back({strategy, runPayoutTable(inputs), law});
    }
  }
  return runs;
}

}  // namespace report
