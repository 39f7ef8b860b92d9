// Any file as KWCOLORS.LIB. A file without the header is refused untouched.
// A library is stepped through forwards once round and back again: every set
// read is the record's name (at most 28 characters) and colours, the steps
// wrap at both ends, and an added set lands as a whole record right after the
// last whole one, the records before it unchanged.
#include <algorithm>
#include <cstdlib>

#include "reader/colour_library.h"
#include "reader/record_bytes.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using installer::ColourLibrary;
using installer::kLibraryRecordSize;

constexpr int kMostSetsWalked = 40;

void CheckSet(const std::optional<installer::LibrarySet>& set, const std::string& file,
              std::int16_t number) {
  if (!set || set->name.size() > installer::kSetNameCapacity) std::abort();
  const std::size_t at = static_cast<std::size_t>(number) * kLibraryRecordSize;
  installer::LibraryRecord record;
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), kLibraryRecordSize, record.begin());
  if (set->name !=
          installer::GetString(record, installer::kSetNameOffset, installer::kSetNameCapacity) ||
      !std::equal(set->colours.begin(), set->colours.end(),
                  record.begin() + installer::kSetColoursOffset)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterFuzzScratch();
  const std::string file = AsString(data, size);
  ScratchDir::Write("KWCOLORS.LIB", file);
  installer::ColourLibraryPlace place;
  const dos::SearchPlaces places;
  ColourLibrary library(place, places, [](std::string_view) { return false; });

  const bool open = library.OpenLibrary();
  library.CloseLibrary();
  const bool headed =
      size >= kLibraryRecordSize && file.starts_with(installer::kColourLibraryHeader);
  if (open != headed) std::abort();
  if (!open) {
    if (ScratchDir::Read("KWCOLORS.LIB") != file) std::abort();
    return 0;
  }
  const auto sets = static_cast<std::int16_t>(size / kLibraryRecordSize - 1);
  if (library.set_count() != sets) std::abort();

  if (sets > 0) {
    const std::int16_t walk = std::min<std::int16_t>(sets, kMostSetsWalked);
    for (std::int16_t step = 0; step <= walk; ++step) {
      auto set = library.LoadNeighbourSet(ColourLibrary::Direction::kForward);
      const auto expected = static_cast<std::int16_t>(step % sets + 1);
      if (library.current_set() != expected) std::abort();
      CheckSet(set, file, expected);
    }
    for (int step = 0; step < 2; ++step) {
      const auto expected =
          static_cast<std::int16_t>(library.current_set() == 1 ? sets : library.current_set() - 1);
      auto set = library.LoadNeighbourSet(ColourLibrary::Direction::kBack);
      if (library.current_set() != expected) std::abort();
      CheckSet(set, file, expected);
    }
  } else if (library.LoadNeighbourSet(ColourLibrary::Direction::kForward)) {
    std::abort();
  }

  installer::ColourSet colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint8_t>(i * 7);
  library.AppendSet(file.substr(0, 40), colours);
  const std::string after = ScratchDir::Read("KWCOLORS.LIB");
  const std::size_t whole = (size / kLibraryRecordSize) * kLibraryRecordSize;
  const installer::LibraryRecord added = installer::BuildSetRecord(file.substr(0, 40), colours);
  if (after != file.substr(0, whole) + std::string(added.begin(), added.end())) {
    std::abort();
  }
  return 0;
}
