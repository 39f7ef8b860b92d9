#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_lock.h"
#include "platform/dos/line_scan.h"
#include "platform/dos/page_buffer.h"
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

// How long a run waits for another one that has the same file open.
inline constexpr std::chrono::milliseconds kLockWait{10'000};

// Outcomes of the tag file operations; the number is the program's error code.
enum class TagStatus : int {
  kOk = 0,
  kCannotCreate = 2,    // neither opened nor created
  kInUse = 33,          // another run kept it locked for the whole wait (DOS's lock violation)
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
  // The file is locked from here until Close (or the end of the object), so
  // that runs on one file follow each other; another run's lock is waited for
  // up to `lock_wait`. A new file appears with its header in place, so a run
  // never meets it empty.
  TagStatus Open(std::string_view name, std::int64_t& pointer,
                 std::chrono::milliseconds lock_wait = kLockWait);

  // Tag lines in the file, appended ones included.
  std::int64_t line_count() const { return lines_ + static_cast<std::int64_t>(pending_count()); }

  // Tag line k; a number past either end wraps to the other end, and a file
  // without lines gives an empty text. kIncompatible when it cannot be read.
  // `text` stays valid until the next call on the file.
  TagStatus ReadLine(std::int64_t k, std::string_view& text);
  // Adds a line after the last one.
  TagStatus Append(std::string_view text);
  // The same for a line whose bytes may be read up to 64 bytes from its
  // start (a line from dos::TextReader): its record is filled in place, in
  // a few instructions whatever its length.
  TagStatus AppendReadable(std::string_view text) {
    // (A char store may alias any member: the record's place is taken and
    // the next one set before the record is filled.)
    char* const record = next_;
    if (record == limit_) return AppendToFullBlock(text);
    next_ = record + kTagRecordSize;
    const std::size_t length = text.size() < kTagLineMax ? text.size() : kTagLineMax;
    dos::CopyZeroPadded63(record + 1, text.data(), length);
    record[0] = static_cast<char>(length);
    return TagStatus::kOk;
  }
  // Writes out the lines appended so far.
  TagStatus Flush();
  // Writes the header back with the given tag pointer, closes the file and
  // lets go of the lock.
  TagStatus Close(std::int64_t pointer);

 private:
  // Records per block transfer: 2 MiB at a time.
  static constexpr std::size_t kBlockRecords = 32768;

  // AppendReadable when the block has no room: before the first append
  // (when there is no block yet), once it is full, or after a failed write.
  TagStatus AppendToFullBlock(std::string_view text);
  // No records pending: the whole block (if there is one yet) is room.
  void EmptyBlock();
  // Appended records not yet written.
  std::size_t pending_count() const {
    return static_cast<std::size_t>(next_ - pending_.data()) / kTagRecordSize;
  }
  // Record k from disk into the read block; false when it is not there.
  bool LoadBlock(std::int64_t k);

  // Open the file, then read the header once the lock is held.
  TagStatus OpenExisting(std::int64_t& pointer, std::chrono::milliseconds lock_wait);

  dos::FileLock lock_;  // declared first: let go only after the file is closed
  dos::RecordFile file_{kTagRecordSize};
  TagRecord header_{};
  std::int64_t lines_ = 0;   // in the file, not counting those pending
  dos::PageBuffer pending_;  // room for a block of appended records
  char* next_ = nullptr;     // where the next one goes in it
  char* limit_ = nullptr;    // its end; next_ too once a write has failed
  dos::PageBuffer block_;    // records read ahead
  std::int64_t block_first_ = 0;
  std::int64_t block_count_ = 0;
  bool failed_ = false;  // a write has failed; nothing more is written
};

}  // namespace tagutil
