#include "tagutil/halt.h"

#include "platform/dos/program_exit.h"
#include "platform/dos/visible_text.h"

namespace tagutil {

void Halt(std::ostream& console, int code, std::string_view line) {
  // The line may repeat names from the command line: their controls are shown.
  if (!line.empty()) console << dos::VisibleText(line) << '\n';
  console << "Error " << code << " halting!\n";
  console.flush();
  throw dos::ProgramExit{code};
}

void Halt(std::ostream& console, TagStatus status) {
  std::string_view line;
  switch (status) {
    case TagStatus::kIncompatible: line = "Incompatible tag file."; break;
    case TagStatus::kGeneralError: line = "General file error."; break;
    case TagStatus::kCannotCreate:
    case TagStatus::kInUse:  // its line names the file; the caller writes it
    case TagStatus::kOk: break;
  }
  Halt(console, static_cast<int>(status), line);
}

int IoErrorCode(dos::Error error) {
  if (error == dos::Error::kDiskFull) return static_cast<int>(dos::Error::kDiskWrite);
  // A file refused on purpose (a planted link, a FIFO) is one that may not be used.
  if (dos::IsRefusal(error)) return static_cast<int>(dos::Error::kAccessDenied);
  return static_cast<int>(error);
}

}  // namespace tagutil
