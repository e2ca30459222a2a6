#pragma once

#include <signal.h>

namespace console {

// While one lives, every signal that would end the program from outside waits (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, the real-time signals, ...), so that it
// never ends the program between a save's temporary file and its rename. The faults a program
// raises itself (SIGSEGV, SIGABRT, ...) are not held, nor SIGKILL, which cannot be.
class HeldSignals {
 public:
  HeldSignals();
  // A signal that came meanwhile is delivered now.
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  // Whether one of them has come meanwhile and waits.
  bool anyWaiting() const;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t held_{};
  sigset_t before_{};
};

}  // namespace console
