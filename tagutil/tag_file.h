#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/record_file.h"

namespace tagutil {

// KW.TAG: 64-byte records. Record 0 is the header, records 1 to n the tag
// lines; a trailing partial record does not count.
inline constexpr std::size_t kTagRecordSize = 64;
using TagRecord = std::array<std::uint8_t, kTagRecordSize>;

// Header offsets.
inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::string_view kMagic = "KWTAG";
inline constexpr std::size_t kVersionOffset = 5;
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kPointerOffset = 7;
inline constexpr std::int16_t kNewFilePointer = -1;

// A tag line record: a length byte (0 to 55), then the characters, then zeros.
inline constexpr std::size_t kTagLineMax = 55;

// Outcomes of the tag file operations; the number is the program's error code.
enum class TagStatus : int {
  kOk = 0,
  kCannotCreate = 2,    // neither opened nor created
  kGeneralError = 101,  // a write, the reopen after creation or the close failed
  kIncompatible = 547,  // not a tag file, or a record that cannot be read
};

// The header of a new tag file: magic, version 1, tag pointer -1, zeros.
TagRecord NewTagHeader();

// One open tag file. Appended lines are collected and written in blocks, and
// lines are read in blocks, so that long files go fast; the records land
// where the one-record-at-a-time operations would put them.
class TagFile {
 public:
  TagFile() = default;
  TagFile(const TagFile&) = delete;
  TagFile& operator=(const TagFile&) = delete;

  // Opens an existing tag file, or creates one when the name does not exist.
  // On success `pointer` is the advanced tag pointer: the stored one plus one,
  // 0 after the last line (or when it would no longer fit in 16 bits).
  TagStatus Open(std::string_view name, std::int64_t& pointer);

  // Tag lines in the file, appended ones included.
  std::int64_t line_count() const { return lines_; }

  // Tag line k; a number past either end wraps to the other end, and a file
  // without lines gives an empty text. kIncompatible when it cannot be read.
  // `text` stays valid until the next call on the file.
  TagStatus ReadLine(std::int64_t k, std::string_view& text);
  // Adds a line after the last one.
  TagStatus Append(std::string_view text);
  // Writes out the lines appended so far.
  TagStatus Flush();
  // Writes the header back with the given tag pointer and closes the file.
  TagStatus Close(std::int64_t pointer);

 private:
  // Record k from disk into the read block; false when it is not there.
  bool LoadBlock(std::int64_t k);

  dos::RecordFile file_{kTagRecordSize};
  TagRecord header_{};
  std::int64_t lines_ = 0;
  std::vector<std::uint8_t> pending_;  // room for a block of appended records
  std::size_t pending_count_ = 0;      // appended records not yet written
  std::vector<std::uint8_t> block_;    // records read ahead
  std::int64_t block_first_ = 0;
  std::int64_t block_count_ = 0;
  bool failed_ = false;  // a write has failed; nothing more is written
};

}  // namespace tagutil
