#include "tagutil/conversion.h"

#include <cstdint>

#include "platform/dos/file_lock.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/new_file.h"
#include "platform/dos/same_file.h"
#include "platform/dos/text_file.h"
#include "tagutil/halt.h"
#include "tagutil/tag_file.h"

namespace tagutil {
namespace {

constexpr std::string_view kNotFound = " not found.";
constexpr int kNotFoundCode = 1;
// DOS refuses a second opening of a file that is open for writing with a
// sharing violation; a run that reads the file it writes meets the same.
constexpr std::string_view kBothInAndOut = " is both input and output.";
constexpr std::string_view kSameFile = " are the same file.";
constexpr int kSameFileCode = 32;
constexpr std::string_view kInUse = " is in use by another program.";
constexpr int kInUseCode = static_cast<int>(TagStatus::kInUse);

bool Exists(const std::string& name) { return dos::PathExists(dos::ResolveName(name)); }

void RequireInput(const std::string& input, std::ostream& console) {
  if (!Exists(input)) Halt(console, kNotFoundCode, input + std::string(kNotFound));
}

// Reading the file that is being appended to would feed the run its own lines.
void RefuseSameFile(const std::string& input, const std::string& output, std::ostream& console) {
  if (!dos::SameFile(dos::ResolveName(input), dos::ResolveName(output))) return;
  if (input == output) Halt(console, kSameFileCode, input + std::string(kBothInAndOut));
  Halt(console, kSameFileCode, input + " and " + output + std::string(kSameFile));
}

void OpenTags(TagFile& tags, const std::string& name, std::int64_t& pointer,
              std::chrono::milliseconds lock_wait, std::ostream& console) {
  TagStatus s = tags.Open(name, pointer, lock_wait);
  if (s == TagStatus::kInUse) Halt(console, kInUseCode, name + std::string(kInUse));
  if (s != TagStatus::kOk) Halt(console, s);
}

// The text output of an extraction, locked before its end is looked for, so
// that two runs into one file both land after each other's lines. A new one
// is made empty and exclusively: a run never empties a file another just made.
void OpenTextOutput(dos::TextWriter& text, dos::FileLock& lock, const std::string& name,
                    std::chrono::milliseconds lock_wait, std::ostream& console) {
  std::string path = dos::ResolveName(name);
  if (!dos::PathExists(path)) {
    dos::Error error = dos::Error::kNone;
    dos::NewFile made = dos::CreateNewFile(path, {}, &error);
    if (made == dos::NewFile::kCannotCreate || made == dos::NewFile::kWriteFailed) {
      Halt(console, IoErrorCode(error));
    }
  }
  if (lock.Acquire(path, lock_wait) == dos::FileLock::Result::kBusy) {
    Halt(console, kInUseCode, name + std::string(kInUse));
  }
  if (dos::Error e = text.Append(name); e != dos::Error::kNone) Halt(console, IoErrorCode(e));
}

}  // namespace

void ConvertToTags(const std::string& input, const std::string& output, std::ostream& console,
                   std::chrono::milliseconds lock_wait) {
  RequireInput(input, console);
  RefuseSameFile(input, output, console);
  dos::TextReader text;
  if (dos::Error e = text.Open(input); e != dos::Error::kNone) Halt(console, IoErrorCode(e));

  TagFile tags;
  std::int64_t pointer = 0;
  OpenTags(tags, output, pointer, lock_wait, console);

  const bool read = text.ForEachLine(kTagLineMax, [&tags, &console](std::string_view line) {
    if (line.empty()) return;
    if (TagStatus s = tags.AppendReadable(line); s != TagStatus::kOk) Halt(console, s);
  });
  if (!read) {
    // The lines read before the failure stay in the tag file.
    if (TagStatus s = tags.Flush(); s != TagStatus::kOk) Halt(console, s);
    Halt(console, IoErrorCode(text.error()));
  }
  if (TagStatus s = tags.Close(pointer); s != TagStatus::kOk) Halt(console, s);
  if (dos::Error e = text.Close(); e != dos::Error::kNone) Halt(console, IoErrorCode(e));
}

void ExtractTags(const std::string& input, const std::string& output, std::ostream& console,
                 std::chrono::milliseconds lock_wait) {
  RequireInput(input, console);
  RefuseSameFile(input, output, console);
  // Declared first: let go of only after the text file is closed.
  dos::FileLock text_lock;
  dos::TextWriter text;
  OpenTextOutput(text, text_lock, output, lock_wait, console);

  TagFile tags;
  std::int64_t pointer = 0;
  OpenTags(tags, input, pointer, lock_wait, console);

  std::string_view line;
  const std::int64_t lines = tags.line_count();
  for (std::int64_t k = 1; k <= lines; ++k) {
    if (TagStatus s = tags.ReadLine(k, line); s != TagStatus::kOk) {
      // The lines extracted before the failure stay in the text file.
      text.Close();
      Halt(console, s);
    }
    if (!text.WriteLine(line)) Halt(console, IoErrorCode(text.error()));
  }
  // The text must be on disk before the tag file records this run: a failed
  // write leaves the tag file as it was.
  if (dos::Error e = text.Flush(); e != dos::Error::kNone) Halt(console, IoErrorCode(e));
  if (TagStatus s = tags.Close(pointer); s != TagStatus::kOk) {
    text.Close();
    Halt(console, s);
  }
  if (dos::Error e = text.Close(); e != dos::Error::kNone) Halt(console, IoErrorCode(e));
}

}  // namespace tagutil
