#include "reader/colour_library.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/dos/host_text.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/new_file.h"
#include "reader/record_bytes.h"

namespace installer {

namespace {

// Sets are counted in 16 bits; a library beyond that shows its first 32767.
std::int16_t ClampedSetCount(std::int64_t records) {
  std::int64_t sets = records - 1;
  return static_cast<std::int16_t>(
      std::min<std::int64_t>(sets, std::numeric_limits<std::int16_t>::max()));
}

bool StartsWithHeader(const LibraryRecord& record) {
  return std::memcmp(record.data(), kColourLibraryHeader.data(), kColourLibraryHeader.size()) == 0;
}

}  // namespace

LibraryRecord BuildSetRecord(std::string_view name, const ColourSet& colours) {
  LibraryRecord record{};
  SetString(record, kSetNameOffset, kSetNameCapacity, name);
  record[kSetInUseOffset] = 1;
  std::copy(colours.begin(), colours.end(), record.begin() + kSetColoursOffset);
  return record;
}

bool ColourLibrary::CreateLibrary() {
  set_count_ = -1;
  // Created under the name as it stands: a library found nowhere is made in
  // the current directory. It appears with its header or not at all: a
  // library left empty by a full disk would refuse every later insert.
  buffer_.fill(0);
  std::copy(kColourLibraryHeader.begin(), kColourLibraryHeader.end(), buffer_.begin());
  const std::string_view header(reinterpret_cast<const char*>(buffer_.data()), buffer_.size());
  switch (dos::CreateNewFile(dos::ResolveName(place_.name), header, &error_)) {
    case dos::NewFile::kCreated: break;
    case dos::NewFile::kExists: error_ = dos::Error::kAccessDenied; return false;
    case dos::NewFile::kCannotCreate:
    case dos::NewFile::kWriteFailed: return false;
  }
  if (error_ = file_.Open(place_.name, dos::File::Mode::kReadWrite); error_ != dos::Error::kNone) {
    return false;
  }
  current_set_ = -1;
  return true;
}

bool ColourLibrary::OpenLibrary(Access access) {
  declined_ = false;
  error_ = dos::Error::kNone;
  std::string found = place_.name;
  if (dos::LocateFile(place_.name, found, places_)) {
    place_.name = found;
  } else {
    std::string question = "Create " + dos::ShownName(place_.name) + " ?";
    if (!confirm_ || !confirm_(question)) {
      declined_ = true;
      return false;
    }
  }

  const auto mode = access == Access::kRead ? dos::File::Mode::kRead : dos::File::Mode::kReadWrite;
  dos::Error opened = file_.Open(place_.name, mode);
  if (opened == dos::Error::kFileNotFound || opened == dos::Error::kPathNotFound) {
    return CreateLibrary();
  }
  // A library that cannot be opened as asked (read-only, for writing) is left alone.
  if (opened != dos::Error::kNone) {
    error_ = opened;
    return false;
  }

  if (!file_.ReadRecord(0, buffer_.data()) || !StartsWithHeader(buffer_)) {
    file_.Close();
    return false;
  }
  set_count_ = ClampedSetCount(file_.RecordCount());
  return true;
}

std::optional<LibrarySet> ColourLibrary::LoadNeighbourSet(Direction direction) {
  if (!OpenLibrary(Access::kRead) || set_count_ < 1) {
    CloseLibrary();
    return std::nullopt;
  }
  if (current_set_ < 1) {
    current_set_ = 1;  // the first step always lands on set 1, whatever the direction
  } else {
    current_set_ = static_cast<std::int16_t>(direction == Direction::kForward ? current_set_ + 1
                                                                              : current_set_ - 1);
  }
  if (current_set_ > set_count_) current_set_ = 1;
  if (current_set_ == 0) current_set_ = set_count_;

  bool read = file_.ReadRecord(current_set_, buffer_.data());
  bool closed = file_.Close() == dos::Error::kNone;
  if (!read || !closed) return std::nullopt;

  LibrarySet set;
  set.name = GetString(buffer_, kSetNameOffset, kSetNameCapacity);
  std::copy(buffer_.begin() + kSetColoursOffset, buffer_.end(), set.colours.begin());
  return set;
}

ColourLibrary::AppendResult ColourLibrary::AppendSet(std::string_view name,
                                                     const ColourSet& colours) {
  if (!OpenLibrary(Access::kWrite))
    return declined_ ? AppendResult::kDeclined : AppendResult::kFailed;
  buffer_ = BuildSetRecord(name, colours);
  dos::File& file = file_.file();
  const std::int64_t old_size = file.Size();
  bool stored = old_size >= 0 && file_.WriteRecord(file_.RecordCount(), buffer_.data());
  if (!stored && old_size >= 0) {
    // A full disk may have taken part of the record: the library keeps its old end.
    if (file.Seek(old_size) == dos::Error::kNone) (void)file.Truncate();
  }
  stored = file_.Close() == dos::Error::kNone && stored;
  return stored ? AppendResult::kStored : AppendResult::kFailed;
}

}  // namespace installer
