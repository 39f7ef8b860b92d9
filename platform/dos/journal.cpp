/*
 * Makes a save of several places all or nothing by way of a rollback journal. Transaction collects
 * patches and replacements; Commit reads the old bytes, writes them through FormatJournal, makes
 * the changes and removes the journal, and PutBack reverses them when a step fails. After a crash,
 * RecoverInterruptedSave takes the lock and RecoverJournalLocked parses the journal and restores
 * from it. Both ways back share PutBackRuns and PutBackWhole. The order is what counts: the
 * journal must exist before the first change and go after the last one.
 */
#include "platform/dos/journal.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/dos/file_lock.h"
#include "platform/dos/file_patch.h"
#include "platform/dos/journal_file.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/save_name.h"
#include "platform/dos/save_signals.h"
#include "platform/dos/stamp.h"

namespace dos {

namespace {

constexpr std::string_view kMagic = "QPJRNL01";
constexpr std::string_view kJournalSuffix = "-journal";
// A save in another program takes milliseconds; one that holds the lock
// longer than this has hung, and the journal is left to it.
constexpr std::chrono::milliseconds kLockWait{10000};

// The common reflected CRC-32, one table step per byte; "123456789" gives 0xCBF43926. The table is
// built on the first call.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Appends the low byte first, whatever the host's byte order: Put(out, 0x1234, 2) adds 34 12. Bits
// above the given width are dropped, so the value must fit.
void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Get(std::uint64_t& value, int bytes) {
    // at_ never passes the end, so this subtraction cannot wrap. Adding a length read from the
    // journal to at_ instead could overflow and let a bad length through.
    if (bytes_.size() - at_ < static_cast<std::size_t>(bytes)) return false;
    value = 0;
    for (int i = 0; i < bytes; ++i) {
      // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
      // higher bytes of the value.
      value |= static_cast<std::uint64_t>(
                   static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(i)]))
               << (8 * i);
    }
    at_ += static_cast<std::size_t>(bytes);
    return true;
  }
  bool Take(std::string& out, std::uint64_t size) {
    if (bytes_.size() - at_ < size) return false;
    out.assign(bytes_.substr(at_, static_cast<std::size_t>(size)));
    at_ += static_cast<std::size_t>(size);
    return true;
  }
  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// How the journal names a file: by its name alone when it lies beside the
// journal, which lets the folder be moved with its files.
std::string NameInJournal(const std::string& journal, const std::string& host_path) {
  return DirectoryOf(host_path) == DirectoryOf(journal) ? BaseNameOf(host_path) : host_path;
}

// The reverse of NameInJournal: a bare name is looked for in the folder where the journal lies
// now, and a name with a folder in it is used as it stands.
std::string HostPathOf(const std::string& journal, const std::string& name) {
  if (BaseNameOf(name) != name) return name;
  return JoinPath(DirectoryOf(journal), name);
}

Error WriteRun(File& file, std::int64_t position, std::string_view bytes) {
  Error error = Error::kNone;
  if (file.Seek(position) != Error::kNone) return Error::kDiskWrite;
  // A short write that reports no error still counts as a disk error, so kNone means that the
  // whole run was accepted. Nothing is synced here; the callers do that after their last run.
  if (file.Write(bytes.data(), bytes.size(), &error) != bytes.size() || error != Error::kNone) {
    return error == Error::kNone ? Error::kDiskWrite : error;
  }
  return Error::kNone;
}

// Restores the runs of one file and can be repeated: runs that already hold their old bytes are
// skipped, so a second attempt after a partial one does no harm.
bool PutBackRuns(File& file, const std::vector<std::pair<std::int64_t, std::string>>& old) {
  bool ok = true;
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    // A run the save never reached is left untouched: writing it could only
    // meet the fault that stopped the save once more.
    if (ReadBytesAt(file, it->first, it->second.size()) == it->second) continue;
    // The write stands before "&& ok" so that one failed run does not keep the remaining runs from
    // being restored.
    ok = WriteRun(file, it->first, it->second) == Error::kNone && ok;
  }
  ok = file.Sync() == Error::kNone && ok;
  // Read back: the old bytes are only back when the disk gives them again.
  for (const auto& [position, bytes] : old) {
    ok = ok && ReadBytesAt(file, position, bytes.size()) == bytes;
  }
  return ok;
}

// A file that was new in the save has no old contents to return to, so undoing it means removing
// it.
bool PutBackWhole(const std::string& host_path, bool existed, const std::string& old) {
  if (!existed) return RemoveFileAt(host_path);
  return ReplaceFile(host_path, old).ok();
}

// A whole-file save cut off by a kill leaves its new file beside the file
// (IsLeftSaveFile tells its name); the journal tells that such a save was
// under way, and the file is only one that was made after the journal (a
// user's older "NAME.backup" stays).
void RemoveLeftTemporaries(const std::string& host_path, const Stamp& journal_made) {
  const std::string base = BaseNameOf(host_path);
  const std::string folder = DirectoryOf(host_path);
  for (const std::string& name : DirectoryEntries(folder)) {
    if (!IsLeftSaveFile(name, base)) continue;
    const std::string path = JoinPath(folder, name);
    Stamp made;
    // A file whose stamp cannot be read is kept, as is one older than the journal. An equal stamp
    // counts as made by the save, and the file is removed.
    if (!StampOfPlainFile(path, made) || made < journal_made) continue;
    (void)RemoveFileAt(path);
  }
}

std::string ListNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Gives "A", "A and B" or "A, B and C".
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::string JournalPathFor(const std::string& reader_host_path) {
  return reader_host_path + std::string(kJournalSuffix);
}

// A single kBytes entry for "KW.EXE" with 3 old bytes takes 1+2+6+24+4+3 = 40 bytes, and the
// journal 8+4+40+4 = 56. ParseJournal must read the fields in this same order and width.
std::string FormatJournal(const std::vector<JournalEntry>& entries) {
  std::string out(kMagic);
  Put(out, entries.size(), 4);
  for (const JournalEntry& e : entries) {
    Put(out, static_cast<std::uint8_t>(e.kind), 1);
    Put(out, e.name.size(), 2);
    out += e.name;
    if (e.kind == JournalEntry::Kind::kBytes) {
      Put(out, e.id, 8);
      Put(out, static_cast<std::uint64_t>(e.size), 8);
      Put(out, static_cast<std::uint64_t>(e.position), 8);
    } else {
      Put(out, e.existed ? 1 : 0, 1);
    }
    Put(out, e.old_bytes.size(), 4);
    out += e.old_bytes;
  }
  // The checksum is worked out before Put appends it, so it covers the magic, the count and the
  // entries but not itself.
  Put(out, Crc32(out), 4);
  return out;
}

// On false, `entries` may hold those parsed before the bad one, so a caller must not use them.
bool ParseJournal(std::string_view bytes, std::vector<JournalEntry>& entries) {
  entries.clear();
  // The smallest journal has no entries: 8 bytes of magic, 4 of count and 4 of checksum. With
  // those 16 present, cutting off the last 4 below cannot wrap.
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic) return false;
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader crc_reader(bytes.substr(body.size()));
  std::uint64_t crc = 0;
  // The checksum is compared before any length or count is used, so a journal that was cut off is
  // turned away here and not halfway through its entries.
  if (!crc_reader.Get(crc, 4) || crc != Crc32(body)) return false;
  Reader in(body.substr(kMagic.size()));
  std::uint64_t count = 0;
  if (!in.Get(count, 4)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    JournalEntry e;
    std::uint64_t kind = 0, name_length = 0, length = 0;
    if (!in.Get(kind, 1) || !in.Get(name_length, 2) || !in.Take(e.name, name_length)) return false;
    if (e.name.empty()) return false;
    if (kind == static_cast<std::uint64_t>(JournalEntry::Kind::kBytes)) {
      std::uint64_t size = 0, position = 0;
      if (!in.Get(e.id, 8) || !in.Get(size, 8) || !in.Get(position, 8)) return false;
      e.kind = JournalEntry::Kind::kBytes;
      e.size = static_cast<std::int64_t>(size);
      e.position = static_cast<std::int64_t>(position);
      // The fields are stored unsigned; a value with the top bit set becomes a negative size or
      // offset, which no file can have.
      if (e.size < 0 || e.position < 0) return false;
    } else if (kind == static_cast<std::uint64_t>(JournalEntry::Kind::kWholeFile)) {
      std::uint64_t existed = 0;
      if (!in.Get(existed, 1) || existed > 1) return false;
      e.kind = JournalEntry::Kind::kWholeFile;
      e.existed = existed == 1;
    } else {
      return false;
    }
    if (!in.Get(length, 4) || !in.Take(e.old_bytes, length)) return false;
    entries.push_back(std::move(e));
  }
  // Bytes left over after the counted entries make the journal invalid too.
  return in.done();
}

// journal_path_ is built from the member, as the parameter has been moved from by then. This
// relies on reader_host_path_ being declared first.
Transaction::Transaction(std::string reader_host_path)
    : reader_host_path_(std::move(reader_host_path)),
      journal_path_(JournalPathFor(reader_host_path_)) {}

// Keeps a pointer to the file, which must stay open and in place until Commit has returned. An
// empty list of runs is dropped, so it does not make the transaction count as having work.
void Transaction::Patch(File& file, std::vector<std::pair<std::int64_t, std::string>> runs) {
  if (!runs.empty()) patches_.push_back({&file, std::move(runs), {}});
}

void Transaction::Replace(std::string name, std::string contents) {
  replaces_.push_back({std::move(name), {}, std::move(contents), false, {}});
}

// Runs in four steps: read the old bytes, write the journal, make the changes, remove the journal.
// A failure in the first two returns without PutBack, since no target has changed; a later one
// calls PutBack first.
Transaction::Result Transaction::Commit() {
  Result result;
  if (empty()) return result;
  SaveSignalHold hold;
  // Returns a copy of `result` at once, so put_back and replace must be set before this is called.
  auto fail = [&](Error error, std::string failed) {
    result.error = error;
    result.failed = std::move(failed);
    return result;
  };

  // The old bytes of every place, before anything changes.
  std::vector<JournalEntry> entries;
  for (PatchPlan& p : patches_) {
    p.old.clear();
    // The id and size are taken before the save changes anything; recovery compares them to tell
    // whether the name still belongs to the same file.
    const std::uint64_t id = FileIdOf(*p.file);
    const std::int64_t size = p.file->Size();
    for (const auto& [position, bytes] : p.runs) {
      std::string old = ReadBytesAt(*p.file, position, bytes.size());
      // A run must lie wholly within the file as it is: one that reaches past the end reads short
      // and stops the save. Patches therefore never change a file's size, which lets recovery
      // insist on an equal size.
      if (old.size() != bytes.size()) return fail(Error::kDiskRead, p.file->host_path());
      entries.push_back({JournalEntry::Kind::kBytes,
                         NameInJournal(journal_path_, p.file->host_path()), id, size, position,
                         true, old});
      p.old.push_back(std::move(old));
    }
  }
  for (ReplacePlan& r : replaces_) {
    // Resolved once and kept, so that the journal entry and PutBack mean the same host file.
    r.host_path = ResolveName(r.name);
    r.existed = PathExists(r.host_path);
    r.old.clear();
    if (r.existed) {
      if (Error e = ReadWholeFile(r.host_path, r.old); e != Error::kNone) return fail(e, r.name);
    }
    entries.push_back({JournalEntry::Kind::kWholeFile, NameInJournal(journal_path_, r.host_path), 0,
                       0, 0, r.existed, r.old});
  }
  if (Error e = CreateJournalFile(journal_path_, FormatJournal(entries)); e != Error::kNone) {
    return fail(e, journal_path_);
  }
  result.journal_written = true;

  // The changes, each file synced before the journal may go.
  for (PatchPlan& p : patches_) {
    for (const auto& [position, bytes] : p.runs) {
      if (Error e = WriteRun(*p.file, position, bytes); e != Error::kNone) {
        // No whole file has been replaced yet, hence 0. PutBack still goes through every patch,
        // and those not yet written are skipped because their bytes already match.
        result.put_back = PutBack(0);
        return fail(e, p.file->host_path());
      }
    }
    if (p.file->Sync() != Error::kNone) {
      result.put_back = PutBack(0);
      return fail(Error::kDiskWrite, p.file->host_path());
    }
  }
  for (std::size_t i = 0; i < replaces_.size(); ++i) {
    const SaveResult saved = ReplaceFile(replaces_[i].name, replaces_[i].contents);
    // If the second replacement (i = 1) fails, PutBack(1) restores just the first; when the
    // outcome is kDamaged, PutBack(2) restores the second as well.
    if (!saved.ok()) {
      result.replace = saved;
      // A file the failed save damaged is put back from the journal's copy too.
      result.put_back = PutBack(saved.outcome == SaveOutcome::kDamaged ? i + 1 : i);
      return fail(saved.error, replaces_[i].name);
    }
  }
  // The commit: without the journal nothing undoes the save any more.
  if (!RemoveJournalFile(journal_path_)) {
    // A journal left behind would make the next start undo a save reported as done, so the save is
    // taken back instead. PutBack then tries the removal again and returns false if that fails
    // too.
    result.put_back = PutBack(replaces_.size());
    return fail(Error::kDiskWrite, journal_path_);
  }
  return result;
}

// Restores every patch and the first `replaces_done` replacements, going on after a failure so
// that as much as possible is put back. Needs the old bytes that Commit gathered, one for each
// run.
bool Transaction::PutBack(std::size_t replaces_done) {
  bool ok = true;
  for (std::size_t i = 0; i < patches_.size(); ++i) {
    PatchPlan& p = patches_[i];
    std::vector<std::pair<std::int64_t, std::string>> old;
    for (std::size_t k = 0; k < p.runs.size(); ++k) old.emplace_back(p.runs[k].first, p.old[k]);
    ok = PutBackRuns(*p.file, old) && ok;
  }
  for (std::size_t i = 0; i < replaces_done; ++i) {
    ok = PutBackWhole(replaces_[i].host_path, replaces_[i].existed, replaces_[i].old) && ok;
  }
  // Kept when a place could not be put back: the next start tries again.
  return ok && RemoveJournalFile(journal_path_);
}

// The caller must hold the lock: without it, the journal of a save still running elsewhere would
// look like one left by a crash.
Recovery RecoverJournalLocked(const std::string& reader_host_path) {
  const std::string journal = JournalPathFor(reader_host_path);
  const std::string shown = BaseNameOf(journal);
  std::string bytes;
  switch (ReadJournalFile(journal, bytes)) {
    case JournalRead::kAbsent: return {};
    case JournalRead::kRead: break;
    case JournalRead::kNotRegular:
      return {Recovery::Outcome::kFailed,
              shown + " is not a regular file; remove it, then start again"};
    case JournalRead::kFailed:
      return {Recovery::Outcome::kFailed,
              shown + " cannot be read; the save it holds is not undone"};
  }
  std::vector<JournalEntry> entries;
  if (!ParseJournal(bytes, entries)) {
    // Cut off while it was written: nothing had been changed yet.
    if (!RemoveJournalFile(journal)) {
      return {Recovery::Outcome::kFailed,
              shown + " (left by a save that changed nothing) cannot be removed"};
    }
    return {Recovery::Outcome::kDiscarded,
            shown + ": a save cut off before it changed anything; its journal is removed"};
  }

  // Signals are held from here until the return, so a catchable one cannot break off the rollback
  // between two files.
  SaveSignalHold hold;
  Stamp journal_made;
  // The stamp is read while the journal still exists. If it cannot be read, temporaries are left
  // in place, as nothing would tell them from the user's own files.
  const bool journal_stamped = StampOfPlainFile(journal, journal_made);
  std::vector<std::string> names;
  std::vector<std::string> failures;
  std::vector<std::string> foreign;
  std::size_t i = 0;
  while (i < entries.size()) {
    const JournalEntry& first = entries[i];
    const std::string host = HostPathOf(journal, first.name);
    // A file with several runs, and so several entries, is named once in the note.
    if (std::find(names.begin(), names.end(), BaseNameOf(host)) == names.end()) {
      names.push_back(BaseNameOf(host));
    }
    if (first.kind == JournalEntry::Kind::kWholeFile) {
      if (journal_stamped) RemoveLeftTemporaries(host, journal_made);
      if (!PutBackWhole(host, first.existed, first.old_bytes)) failures.push_back(BaseNameOf(host));
      ++i;
      continue;
    }
    // The runs of one file stand together.
    std::size_t end = i;
    std::vector<std::pair<std::int64_t, std::string>> old;
    // The first entry always matches itself, so `end` moves at least one on and the outer loop
    // cannot stall. Grouping the runs lets the file be opened, checked and synced once.
    while (end < entries.size() && entries[end].kind == JournalEntry::Kind::kBytes &&
           entries[end].name == first.name) {
      old.emplace_back(entries[end].position, entries[end].old_bytes);
      ++end;
    }
    File file;
    const bool opened = file.Open(host, File::Mode::kReadWrite) == Error::kNone;
    // Ids are compared only when both are known (not 0); the size must match in either case. A
    // file with an equal id but another length is left alone too.
    if (opened && ((first.id != 0 && FileIdOf(file) != 0 && FileIdOf(file) != first.id) ||
                   file.Size() != first.size)) {
      // Another file took the name since: the old bytes are not its bytes.
      foreign.push_back(BaseNameOf(host));
    } else if (!opened || !PutBackRuns(file, old)) {
      failures.push_back(BaseNameOf(host));
    }
    i = end;
  }
  // One failed file keeps the whole journal. The next start goes through every entry again,
  // including the files restored this time.
  if (!failures.empty()) {
    return {Recovery::Outcome::kFailed,
            shown + ": a save cut off by a crash could not be undone in " + ListNames(failures) +
                "; the journal is kept for the next start"};
  }
  if (!RemoveJournalFile(journal)) {
    return {Recovery::Outcome::kFailed,
            shown + ": the save cut off by a crash is undone, but the journal cannot be removed"};
  }
  std::string note = shown + ": a save cut off by a crash is undone; " + ListNames(names) +
                     (names.size() == 1 ? " is" : " are") + " as before it";
  // A file left alone is not a failure: its old bytes have no place to go back to, so the journal
  // is removed all the same.
  if (!foreign.empty()) {
    note += " (" + ListNames(foreign) + " left alone: another file has the name now)";
  }
  return {Recovery::Outcome::kUndone, note};
}

Recovery RecoverInterruptedSave(const std::string& reader_host_path) {
  std::string bytes;
  const std::string journal = JournalPathFor(reader_host_path);
  // The usual case costs one look at the folder, and no lock.
  if (!PathExists(journal) && ReadJournalFile(journal, bytes) == JournalRead::kAbsent) return {};
  FileLock lock;
  // Only a lock still busy after kLockWait stops the recovery; where locking is unavailable, the
  // rollback goes ahead without it.
  switch (lock.Acquire(reader_host_path, kLockWait)) {
    case FileLock::Result::kLocked:
    case FileLock::Result::kUnavailable: break;
    case FileLock::Result::kBusy:
      return {Recovery::Outcome::kFailed,
              BaseNameOf(reader_host_path) + " is being saved by another program; try again"};
  }
  // The journal is read afresh under the lock. If the program waited for has finished and removed
  // its journal meanwhile, this finds none and reports kNothing.
  return RecoverJournalLocked(reader_host_path);
}

}  // namespace dos
