#include "tagutil/conversion.h"

#include <cstdint>

#include "platform/dos/name_resolution.h"
#include "platform/dos/text_file.h"
#include "tagutil/halt.h"
#include "tagutil/tag_file.h"

namespace tagutil {
namespace {

constexpr std::string_view kNotFound = " not found.";
constexpr int kNotFoundCode = 1;

bool Exists(const std::string& name) { return dos::PathExists(dos::ResolveName(name)); }

void RequireInput(const std::string& input, std::ostream& console) {
  if (!Exists(input)) Halt(console, kNotFoundCode, input + std::string(kNotFound));
}

}  // namespace

void ConvertToTags(const std::string& input, const std::string& output, std::ostream& console) {
  RequireInput(input, console);
  dos::TextReader text;
  if (dos::Error e = text.Open(input); e != dos::Error::kNone) Halt(console, IoErrorCode(e));

  TagFile tags;
  std::int64_t pointer = 0;
  if (TagStatus s = tags.Open(output, pointer); s != TagStatus::kOk) Halt(console, s);

  std::string_view line;
  while (text.ReadLine(line, kTagLineMax)) {
    if (line.empty()) continue;
    if (TagStatus s = tags.Append(line); s != TagStatus::kOk) Halt(console, s);
  }
  if (text.error() != dos::Error::kNone) {
    // The lines read before the failure stay in the tag file.
    if (TagStatus s = tags.Flush(); s != TagStatus::kOk) Halt(console, s);
    Halt(console, IoErrorCode(text.error()));
  }
  if (TagStatus s = tags.Close(pointer); s != TagStatus::kOk) Halt(console, s);
  if (dos::Error e = text.Close(); e != dos::Error::kNone) Halt(console, IoErrorCode(e));
}

void ExtractTags(const std::string& input, const std::string& output, std::ostream& console) {
  RequireInput(input, console);
  dos::TextWriter text;
  dos::Error opened = Exists(output) ? text.Append(output) : text.Create(output);
  if (opened != dos::Error::kNone) Halt(console, IoErrorCode(opened));

  TagFile tags;
  std::int64_t pointer = 0;
  if (TagStatus s = tags.Open(input, pointer); s != TagStatus::kOk) Halt(console, s);

  std::string_view line;
  for (std::int64_t k = 1; k <= tags.line_count(); ++k) {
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
