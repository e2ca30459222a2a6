#include <benchmark/benchmark.h>

#include <array>

#include "console/number_text.hpp"

namespace {

// Values of every form a report prints: zero, fractions without a leading zero, whole amounts,
// amounts rounded to 7 digits, and both directions of the E form.
constexpr std::array<float, 16> kValues{
    0.0f,       0.5f,        -0.5f,       0.05f,      1.0f / 3.0f, 1.1f,
    1025.0f,    123456.7f,   1234567.0f,  1234567.8f, 12345678.0f, 10000000.0f,
    0.1234567f, 0.01234567f, 0.00000015f, -1234.5f,
};

void numberToTextOverTable(benchmark::State& state) {
  for (auto _ : state) {
    for (float value : kValues) benchmark::DoNotOptimize(console::numberToText(value));
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(kValues.size()));
}
BENCHMARK(numberToTextOverTable);

}  // namespace
