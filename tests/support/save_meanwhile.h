#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/dos/file_lock.h"

// Another program's save, as the code under test meets it: from the start
// of the object the file's lock is held; once the code under test waits for
// that lock (this process then has `handles_when_waiting` handles on the
// file, the lock's own among them), `meanwhile` runs, and the lock is let
// go. Nothing runs when that count is not reached within a few seconds
// (ran() tells). The end of the object waits for all of it.
class SaveMeanwhile {
 public:
  SaveMeanwhile(const std::string& path, int handles_when_waiting, std::function<void()> meanwhile)
      : meanwhile_(std::move(meanwhile)) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    device_ = st.st_dev;
    inode_ = st.st_ino;
    locked_ = lock_.Acquire(path, std::chrono::milliseconds(0)) == dos::FileLock::Result::kLocked;
    thread_ = std::thread([this, handles_when_waiting] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (HandlesOnFile() < handles_when_waiting) {
        if (std::chrono::steady_clock::now() > deadline) {
          lock_.Release();
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      meanwhile_();
      ran_ = true;
      lock_.Release();
    });
  }
  ~SaveMeanwhile() { thread_.join(); }
  SaveMeanwhile(const SaveMeanwhile&) = delete;
  SaveMeanwhile& operator=(const SaveMeanwhile&) = delete;

  bool locked() const { return locked_; }
  bool ran() const { return ran_; }

 private:
  int HandlesOnFile() const {
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) return 0;
    while (const dirent* entry = ::readdir(fds)) {
      struct stat st {};
      const std::string fd = std::string("/proc/self/fd/") + entry->d_name;
      if (entry->d_name[0] != '.' && ::stat(fd.c_str(), &st) == 0 && st.st_dev == device_ &&
          st.st_ino == inode_) {
        ++count;
      }
    }
    ::closedir(fds);
    return count;
  }

  std::function<void()> meanwhile_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  dos::FileLock lock_;
  bool locked_ = false;
  std::atomic<bool> ran_{false};
  std::thread thread_;
};
