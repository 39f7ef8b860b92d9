#include <windows.h>

#include <algorithm>
#include <thread>

#include "platform/dos/file_lock.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

constexpr std::chrono::milliseconds kPoll{5};

// Windows locks are enforced: a locked byte cannot be read or written through
// any other handle. The lock is therefore taken on one byte far beyond any
// real file's end, which every program that asks for it contends for and no
// read or write ever touches.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFFu;
constexpr DWORD kLockOffsetLow = 0;

bool TryLock(HANDLE h, DWORD& refusal) {
  OVERLAPPED at{};
  at.Offset = kLockOffsetLow;
  at.OffsetHigh = kLockOffsetHigh;
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
  refusal = GetLastError();
  return false;
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Acquire(const std::string& host_path, std::chrono::milliseconds wait) {
  Release();
  HANDLE h = OpenShared(host_path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return Result::kUnavailable;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    DWORD refusal = 0;
    if (TryLock(h, refusal)) {
      handle_ = reinterpret_cast<std::intptr_t>(h);
      return Result::kLocked;
    }
    if (refusal != ERROR_LOCK_VIOLATION && refusal != ERROR_IO_PENDING) {
      CloseHandle(h);
      return Result::kUnavailable;
    }
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      CloseHandle(h);
      return Result::kBusy;
    }
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kPoll, deadline - now));
  }
}

void FileLock::Release() {
  if (handle_ == kNoHandle) return;
  // Closing the handle gives the lock back.
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
}

}  // namespace dos
