#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/error.h"
#include "platform/dos/file.h"
#include "platform/dos/replace_file.h"

namespace dos {

// A save that changes more than one place (areas of one file, several
// files) is all or nothing through a rollback journal beside the reader's
// executable. Before the first byte changes, the old bytes of every place
// are written to the journal and synced; then the changes are written and
// synced, and only then is the journal removed. A program that finds a
// complete journal when it opens the executable puts the old bytes back
// (RecoverInterruptedSave): the save that was cut off is undone as a whole.
//
// The journal is the executable's own name with "-journal" behind it
// ("KW.EXE-journal"). It holds, after a header, one entry per place:
//   "QPJRNL01"                         8 bytes
//   u32 entry count
//   per entry:
//     u8  kind (1: bytes in place, 2: whole file)
//     u16 name length, name            the file's name beside the journal
//     kind 1: u64 file id, i64 file size, i64 position, u32 length, old bytes
//     kind 2: u8 existed (0/1), u32 length, old contents
//   u32 CRC-32 of everything before it
// All numbers are little-endian. A journal whose checksum does not match was
// cut off while it was written, before anything else changed, and is only
// removed.

// The journal of the executable at `reader_host_path`.
std::string JournalPathFor(const std::string& reader_host_path);

// The bytes of a journal: parsed back by ParseJournal.
struct JournalEntry {
  enum class Kind : std::uint8_t { kBytes = 1, kWholeFile = 2 };
  Kind kind = Kind::kBytes;
  std::string name;       // beside the journal, or a full host path
  std::uint64_t id = 0;   // kBytes: the file's id when written (0 unknown)
  std::int64_t size = 0;  // kBytes: the file's size when written
  std::int64_t position = 0;
  bool existed = true;  // kWholeFile: false when the file was new
  std::string old_bytes;
};
std::string FormatJournal(const std::vector<JournalEntry>& entries);
// False when the bytes are not a whole journal (cut off, damaged, foreign).
bool ParseJournal(std::string_view bytes, std::vector<JournalEntry>& entries);

// One save. The places are named first; Commit writes them all or none.
class Transaction {
 public:
  // `reader_host_path` is the executable the journal goes beside.
  explicit Transaction(std::string reader_host_path);

  // Bytes written in place into an open file (which stays the caller's).
  void Patch(File& file, std::vector<std::pair<std::int64_t, std::string>> runs);
  // A whole file (a DOS name) written anew as ReplaceFile writes it.
  void Replace(std::string name, std::string contents);

  struct Result {
    Error error = Error::kNone;
    std::string failed;            // the name of the file whose write failed
    SaveResult replace;            // how the failed whole-file write ended, when it was one
    bool put_back = true;          // false when the old bytes could not all be put back
    bool journal_written = false;  // false: failed before anything changed
    bool ok() const { return error == Error::kNone; }
  };
  // Every place written or, on a failure, every place as it was (the
  // journal is then kept only when putting back failed, for the next start).
  // Catchable signals wait until it returns.
  Result Commit();

  bool empty() const { return patches_.empty() && replaces_.empty(); }

 private:
  struct PatchPlan {
    File* file;
    std::vector<std::pair<std::int64_t, std::string>> runs;
    std::vector<std::string> old;
  };
  struct ReplacePlan {
    std::string name;
    std::string host_path;
    std::string contents;
    bool existed = false;
    std::string old;
  };
  bool PutBack(std::size_t replaces_done);

  std::string reader_host_path_;
  std::string journal_path_;
  std::vector<PatchPlan> patches_;
  std::vector<ReplacePlan> replaces_;
};

// What the opening of an executable found of an interrupted save.
struct Recovery {
  enum class Outcome {
    kNothing,    // no journal
    kUndone,     // a complete journal: the old bytes are back, the journal gone
    kDiscarded,  // a journal cut off before any change: removed
    kFailed,     // the old bytes could not be put back; the journal is kept
  };
  Outcome outcome = Outcome::kNothing;
  std::string note;  // one line for the user, "" for kNothing
};

// Looks for the journal of the executable and rolls it back, holding the
// executable's lock meanwhile (a save still running in another program is
// waited for).
Recovery RecoverInterruptedSave(const std::string& reader_host_path);
// The same for a caller that holds the executable's lock already.
Recovery RecoverJournalLocked(const std::string& reader_host_path);

}  // namespace dos
