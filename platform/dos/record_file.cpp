#include "platform/dos/record_file.h"

namespace dos {

std::int64_t RecordFile::RecordCount() const {
  std::int64_t size = file_.Size();
  if (size < 0) return 0;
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

}  // namespace dos
