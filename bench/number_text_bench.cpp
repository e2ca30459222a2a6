#include <benchmark/benchmark.h>

#include <array>

#include "console/number_text.hpp"
#include "tests/support/number_text_reference.hpp"

namespace {

// Values of every form a report prints: zero, fractions without a leading zero, whole amounts,
// amounts rounded to 7 digits, and both directions of the E form.
constexpr std::array<float, 16> kValues{
    0.0f,       0.5f,        -0.5f,       0.05f,      1.0f / 3.0f, 1.1f,
    1025.0f,    123456.7f,   1234567.0f,  1234567.8f, 12345678.0f, 10000000.0f,
    0.1234567f, 0.01234567f, 0.00000015f, -1234.5f,
};

template <typename Text>
void overTable(benchmark::State& state, Text text) {
  for (auto _ : state) {
    for (float value : kValues) benchmark::DoNotOptimize(text(value));
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(kValues.size()));
}

void numberToTextOverTable(benchmark::State& state) {
  overTable(state, console::numberToText);
}
BENCHMARK(numberToTextOverTable);

// The same values in a buffer of their own, as printNumber takes them.
void numberTextOverTable(benchmark::State& state) {
  overTable(state, [](float value) { return console::NumberText(value); });
}
BENCHMARK(numberTextOverTable);

// The plain code of before: snprintf and strings.
void numberToTextOverTableBefore(benchmark::State& state) {
  overTable(state, test_support::referenceNumberToText);
}
BENCHMARK(numberToTextOverTableBefore);

}  // namespace
