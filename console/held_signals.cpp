#include "console/held_signals.hpp"

#include <initializer_list>

namespace console {

HeldSignals::HeldSignals() {
  sigset_t held;
  sigfillset(&held);
  // Faults of the program itself, and signals that stop, continue or only tell.
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGCHLD,
                           SIGCONT, SIGWINCH, SIGURG, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigdelset(&held, signalNumber);
  }
  ::sigprocmask(SIG_BLOCK, &held, &before_);
}

HeldSignals::~HeldSignals() {
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace console
