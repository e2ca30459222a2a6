// The interactive backend on a pseudo terminal of its own: the break check a payout table makes
// at every row, and a key wait with a key already typed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "console/screen.hpp"
#include "console/terminal/ncurses_terminal.hpp"

namespace {

// Standard input and output moved to the slave side of a new 80x25 pseudo terminal while it
// lives; the master side stands for the user's terminal and is read empty at the end.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo terminal");
    }
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(master_, TIOCSWINSZ, &size);
    std::cout.flush();
    std::fflush(stdout);
    savedInput_ = ::dup(STDIN_FILENO);
    savedOutput_ = ::dup(STDOUT_FILENO);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(slave);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    std::fflush(stdout);
    ::dup2(savedInput_, STDIN_FILENO);
    ::dup2(savedOutput_, STDOUT_FILENO);
    ::close(savedInput_);
    ::close(savedOutput_);
    drain();
    ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  void type(char key) const { [[maybe_unused]] const ssize_t n = ::write(master_, &key, 1); }
  // What the program drew; a full buffer would block its writes.
  void drain() const {
    char buffer[4096];
    while (::read(master_, buffer, sizeof buffer) > 0) {
    }
  }

 private:
  int master_ = -1;
  int savedInput_ = -1;
  int savedOutput_ = -1;
};

void checkBreakWithNothingWaiting(benchmark::State& state) {
  ::setenv("TERM", "xterm-256color", 0);
  PseudoTerminal pty;
  console::Screen screen;
  console::NcursesTerminal terminal(screen);
  for (auto _ : state) terminal.checkBreak();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(checkBreakWithNothingWaiting);

// The screen does not change between waits, so after the first no cell is drawn again.
void waitKeyWithAKeyTyped(benchmark::State& state) {
  ::setenv("TERM", "xterm-256color", 0);
  PseudoTerminal pty;
  console::Screen screen;
  screen.printLine("TALLOWAY");
  console::NcursesTerminal terminal(screen);
  for (auto _ : state) {
    pty.type('x');
    benchmark::DoNotOptimize(terminal.waitKey());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(waitKeyWithAKeyTyped);

}  // namespace
