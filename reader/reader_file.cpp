/*
 * Opens the reader's executable for changes, reads records from it and gives it its new stamp at
 * the end.
 */
#include "reader/reader_file.h"

namespace installer {

dos::Error ReaderFile::Open(std::string_view path) {
  dos::Error e = file_.Open(path, dos::File::Mode::kReadWrite);
  // CloseWithStamp needs the old time of day, so a file without a readable stamp is not kept open.
  if (e == dos::Error::kNone && !dos::GetStamp(file_, opened_stamp_)) {
    file_.Close();
    return dos::Error::kDiskRead;
  }
  return e;
}

bool ReaderFile::ReadArea(std::int64_t position, std::span<std::uint8_t> record) {
  if (file_.Seek(position) != dos::Error::kNone) return false;
  dos::Error e = dos::Error::kNone;
  return file_.Read(record.data(), record.size(), &e) == record.size() && e == dos::Error::kNone;
}

bool ReaderFile::CloseWithStamp(std::time_t now) {
  if (!file_.is_open()) return true;
  // Stamped while still open; the close is tried even if this fails.
  bool stamped = dos::SetStamp(file_, dos::TodayWithTimeOf(opened_stamp_, now));
  bool closed = file_.Close() == dos::Error::kNone;
  return stamped && closed;
}

}  // namespace installer
