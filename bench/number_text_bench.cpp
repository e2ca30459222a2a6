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

// Whole amounts as a payout table shows them, of 1 to 7 digits.
constexpr std::array<float, 16> kWholeAmounts{
    0.0f,      7.0f,    42.0f,  316.0f,     2200.0f,    9548.0f, 63800.0f, 260000.0f,
    511200.0f, 1025.0f, -40.0f, 1234567.0f, 9999999.0f, 900.0f,  31000.0f, 150917.0f,
};

template <typename Text>
void overTable(benchmark::State& state, Text text, const std::array<float, 16>& values = kValues) {
  for (auto _ : state) {
    for (float value : values) benchmark::DoNotOptimize(text(value));
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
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

// The same by the general rounding alone, as before whole numbers had a path of their own.
void numberTextOverTableByRounding(benchmark::State& state) {
  overTable(state, console::NumberText::byRounding);
}
BENCHMARK(numberTextOverTableByRounding);

void numberTextOverWholeAmounts(benchmark::State& state) {
  overTable(
      state, [](float value) { return console::NumberText(value); }, kWholeAmounts);
}
BENCHMARK(numberTextOverWholeAmounts);

void numberTextOverWholeAmountsByRounding(benchmark::State& state) {
  overTable(state, console::NumberText::byRounding, kWholeAmounts);
}
BENCHMARK(numberTextOverWholeAmountsByRounding);

// The plain code of before: snprintf and strings.
void numberToTextOverTableBefore(benchmark::State& state) {
  overTable(state, test_support::referenceNumberToText);
}
BENCHMARK(numberToTextOverTableBefore);

}  // namespace
