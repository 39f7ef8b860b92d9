#include "reader/main_config.h"

#include "reader/main_record.h"

namespace installer {

namespace {

struct KnownVersion {
  std::int64_t file_size;
  std::size_t main_length;
};

// The version of a configuration file is told by its size alone.
constexpr KnownVersion kKnownVersions[] = {
    {849, kMainRecordLength803},
    {875, kMainRecordLength829},
    {877, kMainRecordSize},
};

}  // namespace

std::optional<std::size_t> MainRecordLengthForFileSize(std::int64_t size) {
  for (const KnownVersion& v : kKnownVersions) {
    if (v.file_size == size) return v.main_length;
  }
  return std::nullopt;
}

std::string ConfigFileContents(std::span<const std::uint8_t> main_record,
                               std::span<const std::uint8_t> screen_record) {
  std::string contents;
  contents.reserve(kConfigFileSize);
  contents.append(reinterpret_cast<const char*>(main_record.data()), main_record.size());
  contents.append(reinterpret_cast<const char*>(screen_record.data()), screen_record.size());
  return contents;
}

}  // namespace installer
