#include "report/stress_runs.hpp"

#include "report/stress_documents.hpp"
#include "zovoda/income_tax_math.hpp"

namespace report {

zovoda::StressSetup stressSetup(const StressRequest& request,
                                const zovoda::ZovodamentRecord& record) {
  zovoda::StressSetup setup;
  setup.record = record;
  setup.timeSpan = request.timeSpan;
  setup.law = request.law.laws.front();
  setup.threads = request.threads;
  zovoda::PathSource& source = setup.source;
  source.kind = request.kind;
  source.paths = request.paths;
  source.model = request.model;
  source.block = request.block;
  source.seed = request.seed;
  return setup;
}

std::vector<zovoda::StressStrategy> stressStrategies(const StressRequest& request,
                                                     std::optional<float> payout) {
  std::vector<zovoda::StressStrategy> strategies;
  for (const StrategyName& name : request.strategies) {
    zovoda::StressStrategy strategy;
    strategy.strategy = name.code;
    strategy.requiredPayout = payout.value_or(0);
    strategy.tax = {zovoda::kTaxByFormula, 0, zovoda::kDefaultPensionTaxShare, 0,
                    request.law.stateTaxPercent};
    strategy.floor = request.floor;
    strategies.push_back(strategy);
  }
  return strategies;
}

std::optional<nlohmann::ordered_json> stressDocument(const StressRequest& request,
                                                     const zovoda::ZovodamentRecord& record) {
  const zovoda::StressSetup setup = stressSetup(request, record);
  std::optional<float> payout = request.payout;
  std::optional<float> solved;
  if (request.solveSuccess) {
    solved = zovoda::solvePayout(setup, *request.solveSuccess / 100);
    if (!solved) return std::nullopt;
    payout = solved;
  }
  const std::vector<zovoda::StrategyStress> results =
      zovoda::runStress(setup, stressStrategies(request, payout));
  return stressJson(StressReport{request, setup.record, results, solved, 0});
}

}  // namespace report
