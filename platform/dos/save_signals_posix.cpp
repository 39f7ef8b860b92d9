#include <signal.h>

#include <cstring>

#include "platform/dos/save_signals.h"

namespace dos {

namespace {

// Every signal that ends a process by default and is sent from outside it;
// the faults a program makes itself (SEGV, BUS, FPE, ILL) and ABRT are not
// held back, since blocking them does not stop them.
constexpr int kHeld[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE,
                         SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGTSTP, SIGTTIN, SIGTTOU};

}  // namespace

static_assert(sizeof(sigset_t) <= 128, "the saved mask must fit");

SaveSignalHold::SaveSignalHold() {
  sigset_t held;
  sigemptyset(&held);
  for (int sig : kHeld) sigaddset(&held, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&held, sig);
  sigset_t old;
  sigemptyset(&old);
  pthread_sigmask(SIG_BLOCK, &held, &old);
  std::memcpy(saved_, &old, sizeof old);
}

SaveSignalHold::~SaveSignalHold() {
  sigset_t old;
  std::memcpy(&old, saved_, sizeof old);
  // A signal that came during the save is delivered here.
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace dos
