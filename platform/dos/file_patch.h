#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/file.h"

namespace dos {

// Runs of bytes written into an open file in place, each after what it
// replaces was read, so that a failure part-way (or a later step that fails)
// can put the file back as it was.
class FilePatch {
 public:
  explicit FilePatch(File& file) : file_(file) {}

  // Keeps the bytes at `position` that `bytes` replace, then writes them;
  // false when either fails (a run that was written in part is put back too).
  bool Write(std::int64_t position, std::string_view bytes);
  // Writes every run in turn, then syncs the file; false on the first failure.
  bool WriteAll(const std::vector<std::pair<std::int64_t, std::string>>& runs);
  bool Sync() { return file_.Sync() == Error::kNone; }
  // Writes back, last first, what the runs replaced, and syncs.
  void PutBack();

  bool empty() const { return replaced_.empty(); }

 private:
  File& file_;
  std::vector<std::pair<std::int64_t, std::string>> replaced_;
};

// The `size` bytes at `position`; empty when they cannot all be read.
std::string ReadBytesAt(File& file, std::int64_t position, std::size_t size);
// True when all of `bytes` were written at `position`.
bool WriteBytesAt(File& file, std::int64_t position, std::string_view bytes);

}  // namespace dos
