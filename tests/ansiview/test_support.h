#pragma once

#include <string>
#include <string_view>

#include "tests/support/scratch_dir.h"

namespace ansiview_test {

// An anonymous in-memory file standing in for a console or a message stream.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int fd() const { return fd_; }
  std::string Contents() const;

 private:
  int fd_;
};

// The tests' one scratch directory (the current one while it lives).
using ::ScratchDir;

// A pseudo-terminal pair: the test plays the user at `master`.
class Pty {
 public:
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  int master() const { return master_; }
  int slave() const { return slave_; }
  void CloseMaster();
  // Types `keys` at the terminal and waits (a bounded while) until its reader
  // can have them; the terminal passes input on asynchronously.
  void Press(std::string_view keys) const;
  // Bytes the terminal holds for its reader; the line discipline is made
  // non-canonical for the look, so an unfinished line counts too.
  int PendingInput() const;
  // Bytes the terminal sent back towards the user (echo), without waiting.
  std::string DrainMaster() const;
  // Whether the terminal is in raw, unechoed mode right now.
  bool IsRaw() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace ansiview_test
