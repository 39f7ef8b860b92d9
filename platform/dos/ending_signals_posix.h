#pragma once

// The signals that end a process, for the POSIX host's handlers that must
// clean up first (the terminal's restore, the removal of pending files).

#include <signal.h>

namespace dos {

// The signals whose default action ends the process, SIGKILL aside, which
// cannot be caught; the real-time signals come on top (ForEachEndingSignal).
inline constexpr int kEndingSignals[] = {
    // Sent by the user or by another process.
    SIGINT,
    SIGQUIT,
    SIGTERM,
    SIGHUP,
    SIGUSR1,
    SIGUSR2,
    SIGALRM,
    SIGVTALRM,
    SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
    // A limit of ulimit reached.
    SIGXCPU,
    SIGXFSZ,
    // The reader of the output has gone.
    SIGPIPE,
    // Crashes, and abort() after an uncaught exception.
    SIGABRT,
    SIGSEGV,
    SIGBUS,
    SIGFPE,
    SIGILL,
    SIGSYS,
    SIGTRAP,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Calls `f` for every ending signal: the table, then the real-time signals,
// whose default action ends the process too.
template <typename F>
void ForEachEndingSignal(F f) {
  for (int sig : kEndingSignals) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

// From inside the handler of `sig` (all signals blocked): lets the signal
// take its default action now, so that the process ends (or stops) as the
// signal asks and its parent sees which signal it was. Async-signal-safe.
inline void TakeDefaultAction(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

}  // namespace dos
