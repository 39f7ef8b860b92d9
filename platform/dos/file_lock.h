#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace dos {

// An exclusive lock on a whole file, such as a program takes that must have a
// file to itself while it reads and rewrites it: a second program asking for
// the same lock waits until the first lets go. The lock is advisory: it keeps
// out only programs that ask for it too, and it never stops a read or a write.
// It is held through a handle of its own, so the file may be opened, written
// and closed through other handles meanwhile; it lasts until Release, the end
// of the object or the end of the process.
class FileLock {
 public:
  enum class Result {
    kLocked,       // held now
    kBusy,         // another program held it for the whole wait
    kUnavailable,  // the file cannot be opened for writing, or its file system keeps no locks
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the existing file at `host_path`, asking again every few
  // milliseconds until `wait` has passed.
  Result Acquire(const std::string& host_path, std::chrono::milliseconds wait);
  void Release();
  bool held() const { return handle_ != kNoHandle; }

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;  // the host's handle of the file
};

}  // namespace dos
