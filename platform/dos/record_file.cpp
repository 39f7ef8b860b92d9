/*
 * Maps record numbers to byte offsets (k times the record size) and moves whole records through
 * one File. Every transfer seeks first, so none depends on where the last one left the position.
 * The single-record calls report only success or failure, while the block calls can also hand back
 * an Error.
 */
#include "platform/dos/record_file.h"

namespace dos {
namespace {

// Writes this large are given their room first.
constexpr std::size_t kReserveFrom = std::size_t{1} << 20;

}  // namespace

std::int64_t RecordFile::RecordCount() const {
  std::int64_t size = file_.Size();
  if (size < 0) return 0;
  // Integer division drops a partial tail: 1000 bytes of 128-byte records count as 7. The record
  // size must not be 0.
  return size / static_cast<std::int64_t>(record_size_);
}

bool RecordFile::ReadRecord(std::int64_t k, void* record) {
  if (k < 0 || file_.Seek(k * static_cast<std::int64_t>(record_size_)) != Error::kNone) {
    return false;
  }
  return file_.Read(record, record_size_) == record_size_;
}

bool RecordFile::WriteRecord(std::int64_t k, const void* record) {
  if (k < 0 || file_.Seek(k * static_cast<std::int64_t>(record_size_)) != Error::kNone) {
    return false;
  }
  return file_.Write(record, record_size_) == record_size_;
}

std::size_t RecordFile::ReadRecords(std::int64_t k, void* records, std::size_t count,
                                    Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (k < 0 || file_.Seek(k * static_cast<std::int64_t>(record_size_)) != Error::kNone) {
    if (error != nullptr) *error = Error::kDiskRead;
    return 0;
  }
  Error e = Error::kNone;
  std::size_t got = file_.Read(records, count * record_size_, &e);
  if (error != nullptr) *error = e;
  // Fewer bytes without an error is no failure: 300 bytes of 128-byte records return 2, and the 44
  // left over go uncounted.
  return e == Error::kNone ? got / record_size_ : 0;
}

bool RecordFile::WriteRecords(std::int64_t k, const void* records, std::size_t count,
                              Error* error) {
  if (error != nullptr) *error = Error::kNone;
  if (k < 0 || file_.Seek(k * static_cast<std::int64_t>(record_size_)) != Error::kNone) {
    if (error != nullptr) *error = Error::kDiskWrite;
    return false;
  }
  // A block of records (a megabyte or more) gets its room in one piece.
  if (count * record_size_ >= kReserveFrom) file_.Reserve(count * record_size_);
  Error e = Error::kNone;
  std::size_t put = file_.Write(records, count * record_size_, &e);
  // A short write that set no error becomes kDiskWrite, so false never comes with kNone.
  if (e == Error::kNone && put != count * record_size_) e = Error::kDiskWrite;
  if (error != nullptr) *error = e;
  return e == Error::kNone;
}

}  // namespace dos
