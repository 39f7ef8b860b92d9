#pragma once

#include <string>

namespace dos {

// A file that exists under a name only for a moment (the new contents of a
// save before they take the old file's place, the first name of a new file)
// and must not outlive the process: should a signal end the process while
// the name is registered, the name is removed before the process ends.
// Registering installs, once, a handler on every signal whose default action
// ends the process and that is neither ignored nor handled already; a program
// with handlers of its own (the terminal's restore, a deferral of signals
// during a save) calls RemovePendingFiles() from them.
class PendingRemoval {
 public:
  PendingRemoval() = default;
  explicit PendingRemoval(const std::string& path) { Register(path); }
  ~PendingRemoval();
  PendingRemoval(const PendingRemoval&) = delete;
  PendingRemoval& operator=(const PendingRemoval&) = delete;

  // Registers `path` in place of the name registered before, if any.
  void Register(const std::string& path);
  // The name has become the file's own (or was removed): nothing to remove.
  void Release();

 private:
  int slot_ = -1;
};

// Removes every registered name now; async-signal-safe.
void RemovePendingFiles();

}  // namespace dos
