#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/locate_file.h"
#include "platform/dos/record_file.h"
#include "reader/colour_set.h"

namespace installer {

// KWCOLORS.LIB: 76-byte records, record 0 the header, record k set k.
inline constexpr std::string_view kColourLibraryName = "KWCOLORS.LIB";
inline constexpr std::string_view kColourLibraryHeader = "KWCOLORLIB";
inline constexpr std::size_t kLibraryRecordSize = 76;
inline constexpr std::size_t kSetNameCapacity = 28;
inline constexpr std::size_t kSetNameOffset = 0;    // string[28]
inline constexpr std::size_t kSetInUseOffset = 29;  // written as 1, never examined
inline constexpr std::size_t kSetColoursOffset = 30;
using LibraryRecord = std::array<std::uint8_t, kLibraryRecordSize>;

// Where the library is. It starts as the plain name and becomes the full name
// under which a search found it; that holds for the rest of the run, so the
// place lives as long as the run does, not just one colour editor.
struct ColourLibraryPlace {
  std::string name{kColourLibraryName};
};

// A set read from the library: its name (as stored) and its 46 colours.
struct LibrarySet {
  std::string name;
  ColourSet colours{};
};

// The library as one run of the colour editor sees it. Every operation opens
// the file afresh and closes it before it returns, so no handle stays open
// between key presses.
class ColourLibrary {
 public:
  // Asks a yes/no question (the one about creating a missing library).
  using Confirm = std::function<bool(std::string_view question)>;

  enum class Direction { kForward, kBack };
  // Stepping through the sets only reads; adding one writes.
  enum class Access { kRead, kWrite };
  enum class AppendResult {
    kStored,    // the set is the library's last record
    kDeclined,  // the library was found nowhere and the user chose not to create it
    kFailed,    // nothing stored: the library cannot be written, or is no library
  };

  ColourLibrary(ColourLibraryPlace& place, const dos::SearchPlaces& places, Confirm confirm)
      : place_(place), places_(places), confirm_(std::move(confirm)) {}

  // Finds the library (or offers to create it) and opens it, for reading only
  // or for reading and writing. True when it is open and its header is right;
  // the caller closes it. A file that does not start with the header is closed
  // again untouched.
  bool OpenLibrary(Access access = Access::kWrite);
  void CloseLibrary() { file_.Close(); }

  // Steps to the next or previous set and reads it. Nothing when the library
  // is missing, holds no set, or the set cannot be read. A library the user
  // may read but not write serves here as well as any.
  std::optional<LibrarySet> LoadNeighbourSet(Direction direction);

  // Adds a set record at the end of the library (over a partial record that
  // may trail it). A write that fails part-way is cut off again, so the
  // library keeps exactly the records it had.
  AppendResult AppendSet(std::string_view name, const ColourSet& colours);

  // The library's name as it now stands (a full name once a search found it).
  const std::string& name() const { return place_.name; }
  // Why the last open or creation failed (kNone for a file that is no library).
  dos::Error error() const { return error_; }
  std::int16_t set_count() const { return set_count_; }
  std::int16_t current_set() const { return current_set_; }

 private:
  bool CreateLibrary();

  bool declined_ = false;
  dos::Error error_ = dos::Error::kNone;

  ColourLibraryPlace& place_;
  const dos::SearchPlaces& places_;
  Confirm confirm_;
  dos::RecordFile file_{kLibraryRecordSize};
  LibraryRecord buffer_{};
  // -1 for both right after the library was created; 0 before any use.
  std::int16_t set_count_ = 0;
  std::int16_t current_set_ = 0;
};

// The bytes of a set record: the name (cut to 28), the in-use byte, the colours.
LibraryRecord BuildSetRecord(std::string_view name, const ColourSet& colours);

}  // namespace installer
