#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/ending_signals_posix.h"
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

void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  RemovePendingFiles();
  TakeDefaultAction(sig);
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
  ForEachEndingSignal(install);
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
