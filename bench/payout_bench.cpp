#include "bench/payout_household.hpp"

namespace {

// Counts rows and keeps the figures alive, so that the engine's work is measured alone.
class CountingSink : public zovoda::PayoutSink {
 public:
  void header() override {}
  void row(const zovoda::PayoutRun& run) override {
    ++rows;
    benchmark::DoNotOptimize(run.T);
  }
  void insufficientAssets() override {}
  void from70() override {}
  void closingBalances(const zovoda::PayoutRun& run) override { benchmark::DoNotOptimize(run.S); }
  long rows = 0;
};

void engineAlone(benchmark::State& bench, PayoutStrategy strategy) {
  const ZovodaState state = householdOver100Years(strategy);
  CountingSink sink;
  for (auto _ : bench) benchmark::DoNotOptimize(zovoda::simulatePayout(state, sink));
  bench.SetItemsProcessed(sink.rows);
}

void basicRun100Years(benchmark::State& bench) {
  engineAlone(bench, PayoutStrategy::Basic);
}
BENCHMARK(basicRun100Years);

void afterTaxRun100Years(benchmark::State& bench) {
  engineAlone(bench, PayoutStrategy::AfterTaxes);
}
BENCHMARK(afterTaxRun100Years);

void basicRun100YearsOnScreen(benchmark::State& bench) {
  onScreen(bench, PayoutStrategy::Basic);
}
BENCHMARK(basicRun100YearsOnScreen);

void afterTaxRun100YearsOnScreen(benchmark::State& bench) {
  onScreen(bench, PayoutStrategy::AfterTaxes);
}
BENCHMARK(afterTaxRun100YearsOnScreen);

}  // namespace
