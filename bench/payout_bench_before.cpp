// The table into the screen model once more, with the libraries as they were before numberToText
// was rewritten (see number_text_before.cpp): the figures to hold today's against, in one run.
#include "bench/payout_household.hpp"

namespace {

void basicRun100YearsOnScreenBefore(benchmark::State& bench) {
  onScreen(bench, PayoutStrategy::Basic);
}
BENCHMARK(basicRun100YearsOnScreenBefore);

void afterTaxRun100YearsOnScreenBefore(benchmark::State& bench) {
  onScreen(bench, PayoutStrategy::AfterTaxes);
}
BENCHMARK(afterTaxRun100YearsOnScreenBefore);

}  // namespace
