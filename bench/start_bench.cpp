// Whole-process start: ORBEK and zovoda run headless with no keys, which ends them at their
// first key wait, against /bin/true in the same run. Each iteration is one fork, exec and wait;
// the peak memory is the child's (wait4's maximum resident set).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/child_process.hpp"

namespace {

void startProgram(benchmark::State& bench, const char* program) {
  std::string folder = (std::filesystem::temp_directory_path() / "talloway-start-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return bench.SkipWithError("no scratch folder");
  // No keys: standard input is empty and not a terminal, so the program runs headless.
  std::string name = program;
  char* arguments[] = {name.data(), nullptr};
  long peak = 0;
  for (auto _ : bench) {
    const ChildEnd end = runChild(arguments, folder.c_str());
    if (end.status == 127 || end.status < 0) {
      bench.SkipWithError("cannot start the program");
      break;
    }
    peak = std::max(peak, end.peakKilobytes);
  }
  std::filesystem::remove_all(folder);
  bench.counters["peak_kB"] = double(peak);
}

void startTrue(benchmark::State& bench) {
  startProgram(bench, "/bin/true");
}
void startOrbek(benchmark::State& bench) {
  startProgram(bench, ORBEK_PATH);
}
void startZovoda(benchmark::State& bench) {
  startProgram(bench, ZOVODA_PATH);
}

BENCHMARK(startTrue)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(startOrbek)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(startZovoda)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
