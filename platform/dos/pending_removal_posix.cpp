#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/pending_removal.h"

namespace dos {
namespace {

// A save has one such name at a time; a few slots leave room for nesting.
constexpr int kSlots = 8;

struct Slot {
  volatile sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};

// A signal handler reaches only what lives outside every object.
Slot slots[kSlots];
bool handlers_installed = false;

constexpr int kEndingSignals[] = {
    SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
    SIGXCPU, SIGXFSZ, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGSYS,  SIGTRAP,
};

void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  RemovePendingFiles();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  errno = saved_errno;
}

void InstallHandlers() {
  if (handlers_installed) return;
  handlers_installed = true;
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigfillset(&action.sa_mask);
  auto install = [&action](int sig) {
    struct sigaction previous {};
    if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL &&
        (previous.sa_flags & SA_SIGINFO) == 0) {
      sigaction(sig, &action, nullptr);
    }
  };
  for (int sig : kEndingSignals) install(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig);
}

// The slots change with every signal held off, so a handler sees each one
// either empty or whole.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

void PendingRemoval::Register(const std::string& path) {
  Release();
  if (path.empty() || path.size() >= PATH_MAX) return;
  SignalsHeld held;
  InstallHandlers();
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].used) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].used = 1;
    slot_ = i;
    return;
  }
}

PendingRemoval::~PendingRemoval() { Release(); }

void PendingRemoval::Release() {
  if (slot_ < 0) return;
  SignalsHeld held;
  slots[slot_].used = 0;
  slot_ = -1;
}

void RemovePendingFiles() {
  for (Slot& slot : slots) {
    if (!slot.used) continue;
    unlink(slot.path);
    slot.used = 0;
  }
}

}  // namespace dos
