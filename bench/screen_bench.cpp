/*
 * Times filling the screen with text, dumping it, and the two together, so that the share of each
 * can be told apart. The item rates count character cells, 25 x 80 = 2000 an iteration.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "console/screen.hpp"
#include "console/terminal/headless.hpp"

namespace {

using console::Screen;

const std::string kLine(Screen::kColumns, 'x');

// 25 lines of 80 characters: the last line ends below the foot of the text window, so the
// window scrolls.
void fill(Screen& screen) {
  screen.clear();
  for (int row = 0; row < Screen::kRows; ++row) screen.printLine(kLine);
}

void fillScreen(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    fill(screen);
    benchmark::DoNotOptimize(screen.revision());
  }
  state.SetItemsProcessed(state.iterations() * Screen::kRows * Screen::kColumns);
}
BENCHMARK(fillScreen);

void dumpScreen(benchmark::State& state) {
  Screen screen;
  // Filled once ahead of the loop, so that only the dump is timed.
  fill(screen);
  for (auto _ : state) benchmark::DoNotOptimize(console::screenDump(screen));
  state.SetItemsProcessed(state.iterations() * Screen::kRows * Screen::kColumns);
}
BENCHMARK(dumpScreen);

void fillAndDumpScreen(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    fill(screen);
    benchmark::DoNotOptimize(console::screenDump(screen));
  }
  // A cell filled and dumped counts as one item, not two.
  state.SetItemsProcessed(state.iterations() * Screen::kRows * Screen::kColumns);
}
BENCHMARK(fillAndDumpScreen);

}  // namespace
