// Whole-process start: ORBEK and zovoda run headless with no keys, which ends them at their
// first key wait, against /bin/true in the same run. Each iteration is one fork, exec and wait;
// the peak memory is the child's (wait4's maximum resident set). A fork, not posix_spawn: a
// child that shares the parent's memory until its exec is charged the parent's peak.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

void startProgram(benchmark::State& bench, const char* program) {
  std::string folder = (std::filesystem::temp_directory_path() / "talloway-start-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return bench.SkipWithError("no scratch folder");
  // No keys: standard input is empty and not a terminal, so the program runs headless.
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  std::string name = program;
  char* arguments[] = {name.data(), nullptr};
  long peak = 0;
  for (auto _ : bench) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(nothing, STDIN_FILENO);
      ::dup2(nothing, STDOUT_FILENO);
      if (::chdir(folder.c_str()) == 0) ::execve(program, arguments, environ);
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) {
      bench.SkipWithError("cannot start the program");
      break;
    }
    peak = std::max(peak, usage.ru_maxrss);
  }
  ::close(nothing);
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
