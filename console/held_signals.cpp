#include "console/held_signals.hpp"

#include <initializer_list>

namespace console {

HeldSignals::HeldSignals() {
  sigset_t& held = held_;
  sigfillset(&held);
  // Faults of the program itself, and signals that stop, continue or only tell.
  for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGCHLD,
                           SIGCONT, SIGWINCH, SIGURG, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigdelset(&held, signalNumber);
  }
  ::sigprocmask(SIG_BLOCK, &held, &before_);
}

bool HeldSignals::anyWaiting() const {
  sigset_t waiting;
  if (::sigpending(&waiting) != 0) return false;
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (sigismember(&held_, signalNumber) == 1 && sigismember(&waiting, signalNumber) == 1 &&
        sigismember(&before_, signalNumber) != 1) {
      return true;
    }
  }
  return false;
}

HeldSignals::~HeldSignals() {
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace console
