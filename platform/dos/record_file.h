#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/file.h"

namespace dos {

// A file of fixed-size records, numbered from 0, as DOS typed files are.
class RecordFile {
 public:
  explicit RecordFile(std::size_t record_size) : record_size_(record_size) {}

  Error Open(std::string_view name, File::Mode mode) { return file_.Open(name, mode); }
  Error Close() { return file_.Close(); }
  bool is_open() const { return file_.is_open(); }
  std::size_t record_size() const { return record_size_; }

  // Whole records in the file; a trailing partial record does not count.
  std::int64_t RecordCount() const;
  // Reads record k whole; false when it is not there or the read fails.
  bool ReadRecord(std::int64_t k, void* record);
  // Writes record k whole (k may be the record count, which appends).
  bool WriteRecord(std::int64_t k, const void* record);

  // Block transfers for sequential work: up to `count` whole records from
  // record k on; returns how many whole records arrived (0 on an error, which
  // `error` then tells).
  std::size_t ReadRecords(std::int64_t k, void* records, std::size_t count, Error* error = nullptr);
  // Writes `count` records from record k on in one transfer; false when not
  // all of them were written (`error` tells why).
  bool WriteRecords(std::int64_t k, const void* records, std::size_t count, Error* error = nullptr);

  File& file() { return file_; }

 private:
  std::size_t record_size_;
  File file_;
};

}  // namespace dos
