#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/stamp.h"

namespace installer {

// KW.EXE as kwqinst holds it: opened once for reading and writing, kept open
// for the run, and closed after the store on Quit with today's date and the
// old time of day as its stamp.
class ReaderFile {
 public:
  dos::Error Open(std::string_view path);
  bool is_open() const { return file_.is_open(); }
  dos::File& file() { return file_; }

  // Seek to the position and read exactly the record's length. Writes go
  // through a dos::FilePatch on file(), which can put the old bytes back.
  bool ReadArea(std::int64_t position, std::span<std::uint8_t> record);

  // Closes the file, stamping it with `now`'s date and the time of day it had
  // when it was opened. False when the stamp or the close failed.
  bool CloseWithStamp(std::time_t now);

 private:
  dos::File file_;
  dos::Stamp opened_stamp_;
};

}  // namespace installer
