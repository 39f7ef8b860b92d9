// libFuzzer entry: any bytes go through the help file check, and whatever it
// accepts is read back the way the viewer reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/helpfile/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolkit::HelpFile file;
  if (file.Load(std::string_view(reinterpret_cast<const char*>(data), size)) != 0) return 0;
  for (const toolkit::HelpIndexEntry& entry : file.Index()) {
    (void)file.Title(entry.topic);
    (void)file.Lines(entry.topic);
    (void)file.CrossRefs(entry.topic);
  }
  return 0;
}
