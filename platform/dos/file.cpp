/*
 * Moves bytes for File on top of the host's single transfers and passes the handle from one object
 * to another. Read and Write repeat host::ReadOnce and host::WriteOnce at position_, which
 * advances by what each call moved, so a short transfer continues where it stopped. ReadWholeFile
 * joins open, size and read on a local File, whose destructor closes it on every return.
 */
#include "platform/dos/file.h"

#include <utility>

#include "platform/dos/file_transfer.h"

namespace dos {

File::~File() { Close(); }

// The source is left with kNoHandle, so its destructor closes nothing and the handle keeps a
// single owner.
File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      position_(other.position_),
      host_path_(std::move(other.host_path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The handle held so far would be lost if it were not closed before the new one is taken over.
    Close();
    handle_ = std::exchange(other.handle_, kNoHandle);
    position_ = other.position_;
    host_path_ = std::move(other.host_path_);
  }
  return *this;
}

std::size_t File::Read(void* buffer, std::size_t n, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (!is_open()) {
    if (error != nullptr) *error = Error::kFileNotOpen;
    return 0;
  }
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const host::Transfer t = host::ReadOnce(handle_, position_, out + done, n - done);
    if (t.error != Error::kNone && error != nullptr) *error = t.error;
    // No bytes and no error is the end of the file: asking for 10 with 4 left gives 4, then 0, and
    // returns 4 with kNone.
    if (t.error != Error::kNone || t.moved == 0) break;
    done += t.moved;
    position_ += static_cast<std::int64_t>(t.moved);
  }
  return done;
}

std::size_t File::Write(const void* buffer, std::size_t n, Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (!is_open()) {
    if (error != nullptr) *error = Error::kFileNotOpen;
    return 0;
  }
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const host::Transfer t = host::WriteOnce(handle_, position_, in + done, n - done);
    if (t.error != Error::kNone) {
      if (error != nullptr) *error = t.error;
      break;
    }
    // A write that moves nothing would never end; like the save code's write
    // loops, it takes that for a full disk.
    if (t.moved == 0) {
      if (error != nullptr) *error = Error::kDiskFull;
      break;
    }
    done += t.moved;
    position_ += static_cast<std::int64_t>(t.moved);
  }
  return done;
}

Error ReadWholeFile(std::string_view name, std::string& contents) {
  File f;
  if (Error e = f.Open(name, File::Mode::kRead); e != Error::kNone) return e;
  std::int64_t size = f.Size();
  if (size < 0) return Error::kDiskRead;
  contents.resize(static_cast<std::size_t>(size));
  Error e = Error::kNone;
  std::size_t got = f.Read(contents.data(), contents.size(), &e);
  // Keeps only what arrived, also when the file shrank after its size was taken.
  contents.resize(got);
  return e;
}

}  // namespace dos
