#include "report/input_documents.hpp"

#include "report/comparison.hpp"
#include "report/documents.hpp"
#include "report/net_worth_table.hpp"

namespace report {

nlohmann::ordered_json payoutDocument(const PayoutInputs& inputs) {
  return payoutJson(inputs, runPayoutTable(inputs));
}

nlohmann::ordered_json comparisonDocument(const zovoda::ZovodamentRecord& record, float timeSpan,
                                          std::optional<float> requiredPayout,
                                          const LawSetting& law) {
  std::vector<ComparisonRow> rows;
  for (const StrategyRun& run :
       runStrategies(record, timeSpan, requiredPayout, law.laws, law.stateTaxPercent)) {
    rows.push_back(summarize(run.strategy, run.table));
    rows.back().law = run.law;
  }
  return comparisonJson(record, timeSpan, requiredPayout, rows, law);
}

nlohmann::ordered_json netWorthDocument(const std::string& file,
                                        const orbek::NetWorthInventory& inventory) {
  return netWorthJson(file, inventory, netWorthLines(inventory));
}

}  // namespace report
