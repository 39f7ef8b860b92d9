#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/error.h"

namespace dos {

// A DOS file handle: byte-addressed, positioned reads and writes, no
// buffering of its own. Names are DOS-style and resolved with
// ResolveName. A file without any write bit counts as read-only, also for root,
// and cannot be opened for writing.
class File {
 public:
  enum class Mode {
    kRead,       // existing file, reading only
    kReadWrite,  // existing file, reading and writing, nothing truncated
    kCreate,     // new or truncated file, reading and writing
  };

  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens the file; on failure the file stays closed and the DOS error is returned.
  Error Open(std::string_view name, Mode mode);
  Error Close();
  bool is_open() const { return handle_ != kNoHandle; }
  const std::string& host_path() const { return host_path_; }

  Error Seek(std::int64_t offset);
  std::int64_t Position() const { return position_; }
  // Size in bytes, or -1 when it cannot be had.
  std::int64_t Size() const;

  // Reads up to n bytes at the current position; returns how many arrived
  // (fewer at the end of the file, 0 on an error, which `error` then tells).
  std::size_t Read(void* buffer, std::size_t n, Error* error = nullptr);
  // Writes n bytes at the current position; returns how many were written.
  std::size_t Write(const void* buffer, std::size_t n, Error* error = nullptr);
  // Gives the n bytes from the current position their room on the disk
  // ahead of a large write that extends the file, where the host can do so
  // without changing the file's size or contents: the write then needs no
  // room found for it page by page. Best effort, nothing reported (the
  // write itself tells of a full disk); room not written stays the file's
  // past its end until it is next written or cut.
  void Reserve(std::size_t n);
  Error Truncate();
  // Puts the file's written bytes on the disk.
  Error Sync();

  // The host's handle (a descriptor or a HANDLE), for the host's own calls.
  std::intptr_t handle() const { return handle_; }

  // False once the name the file was opened under leads to another file (or
  // to none): the file was moved away or replaced while it was open.
  bool StillAtItsName() const;

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;
  std::int64_t position_ = 0;
  std::string host_path_;
};

// True when the file is read-only: it has the read-only attribute, or on a
// POSIX host no write bit at all.
bool IsReadOnly(const std::string& host_path);

// Reads a whole file into memory; returns the error of the first failing step.
Error ReadWholeFile(std::string_view name, std::string& contents);

}  // namespace dos
