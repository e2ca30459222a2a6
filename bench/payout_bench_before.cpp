// The engine and the table into the screen model once more, with the files of before the table
// was brought to its floor (bench/before): the figures to hold today's against, in one run.
#include "bench/payout_household.hpp"

namespace {

void basicRun100YearsBefore(benchmark::State& bench) {
  engineAlone(bench, PayoutStrategy::Basic);
}
BENCHMARK(basicRun100YearsBefore);

void afterTaxRun100YearsBefore(benchmark::State& bench) {
  engineAlone(bench, PayoutStrategy::AfterTaxes);
}
BENCHMARK(afterTaxRun100YearsBefore);

void basicRun100YearsOnScreenBefore(benchmark::State& bench) {
  onScreen(bench, PayoutStrategy::Basic);
}
BENCHMARK(basicRun100YearsOnScreenBefore);

void afterTaxRun100YearsOnScreenBefore(benchmark::State& bench) {
  onScreen(bench, PayoutStrategy::AfterTaxes);
}
BENCHMARK(afterTaxRun100YearsOnScreenBefore);

}  // namespace
