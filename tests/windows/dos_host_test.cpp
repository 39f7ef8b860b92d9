// The Windows host of the file layer: names, attributes, whole-file saves,
// new files, locks, the same-file test and stamps, on real files.
#include <windows.h>
// windows.h names ReplaceFileW ReplaceFile; the ReplaceFile tested is ours.
#undef ReplaceFile

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/dos/file.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/host_path.h"
#include "platform/dos/host_text.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/new_file.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/same_file.h"
#include "platform/dos/save_name.h"
#include "platform/dos/stamp.h"
#include "platform/dos/temp_beside.h"
#include "platform/dos/wide_name.h"
#include "tests/support/left_save_file.h"
#include "tests/support/scratch_dir.h"

namespace {

using Mode = dos::File::Mode;

// ASSERT_TRUE returns from this helper and not from the test that calls it, so after a failure
// here the caller still runs on.
void MakeReadOnly(const std::string& name) {
  ASSERT_TRUE(SetFileAttributesW(dos::WideName(name).c_str(), FILE_ATTRIBUTE_READONLY));
}

TEST(WindowsFile, NamesMatchInAnyCaseAndReadOnlyIsTheAttribute) {
  // The tests use bare file names and list ".", so they count on the scratch folder being the
  // current one for as long as dir lives.
  ScratchDir dir;
  ScratchDir::Write("kw.exe", "MZ");
  dos::File f;
  ASSERT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kNone);
  EXPECT_EQ(f.Write("XY", 2), 2u);
  f.Close();
  EXPECT_EQ(ScratchDir::Read("kw.exe"), "XY");

  // The name as the folder spells it.
  EXPECT_EQ(dos::ResolveName("KW.EXE"), "kw.exe");
  // A name with no file behind it comes back as it was given.
  EXPECT_EQ(dos::ResolveName("MISSING.CFG"), "MISSING.CFG");
  MakeReadOnly("kw.exe");
  EXPECT_TRUE(dos::IsReadOnly("KW.EXE"));
  EXPECT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kAccessDenied);
  EXPECT_EQ(f.Open("KW.EXE", Mode::kCreate), dos::Error::kAccessDenied);
  // A save can put a new file under the name without writing to the old one, so the attribute has
  // to be honoured here as well as in Open. The next line checks that the refusal left the
  // contents alone.
  EXPECT_EQ(dos::ReplaceFile("KW.EXE", "new").error, dos::Error::kAccessDenied);
  EXPECT_EQ(ScratchDir::Read("kw.exe"), "XY");
  EXPECT_EQ(f.Open("KW.EXE", Mode::kRead), dos::Error::kNone);
  f.Close();
  // DeleteFileW refuses a read-only file, so the attribute is taken off before the scratch folder
  // goes.
  SetFileAttributesW(L"kw.exe", FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFile, OpenFailuresCarryTheirDosErrors) {
  ScratchDir dir;
  CreateDirectoryW(L"folder", nullptr);
  dos::File f;
  // DOS tells a missing file in an existing folder from a missing folder. The two rows after this
  // one expect the second error with either kind of slash.
  EXPECT_EQ(f.Open("MISSING.CFG", Mode::kReadWrite), dos::Error::kFileNotFound);
  EXPECT_EQ(f.Open("NODIR\\KW.TAG", Mode::kRead), dos::Error::kPathNotFound);
  EXPECT_EQ(f.Open("NODIR/KW.TAG", Mode::kCreate), dos::Error::kPathNotFound);
  // Only files are opened: a folder, a device.
  EXPECT_EQ(f.Open("folder", Mode::kRead), dos::Error::kNotRegularFile);
  // Windows opens NUL without complaint, so the refusal has to come from a check of what was
  // opened.
  EXPECT_EQ(f.Open("NUL", Mode::kRead), dos::Error::kNotRegularFile);
  EXPECT_EQ(f.Open("NUL", Mode::kReadWrite), dos::Error::kNotRegularFile);
  EXPECT_EQ(f.Open("", Mode::kRead), dos::Error::kFileNotFound);
  // The same object went through every failed open above, and none may leave it holding a handle.
  EXPECT_FALSE(f.is_open());
}

TEST(WindowsFile, PositionedReadsWritesTruncateAndSize) {
  ScratchDir dir;
  dos::File f;
  ASSERT_EQ(f.Open("DATA.BIN", Mode::kCreate), dos::Error::kNone);
  EXPECT_EQ(f.Write("abcdef", 6), 6u);
  ASSERT_EQ(f.Seek(2), dos::Error::kNone);
  char two[2] = {};
  EXPECT_EQ(f.Read(two, 2), 2u);
  EXPECT_EQ(std::string(two, 2), "cd");
  EXPECT_EQ(f.Position(), 4);
  // Truncate cuts at the current position. The seek to 2 and the read of two bytes left it at 4,
  // so "ef" goes and "abcd" stays.
  EXPECT_EQ(f.Truncate(), dos::Error::kNone);
  EXPECT_EQ(f.Size(), 4);
  char rest[8] = {};
  EXPECT_EQ(f.Read(rest, 8), 0u);  // at the end: nothing, and no error
  f.Close();
  // A create empties an existing file but keeps the file.
  ASSERT_EQ(f.Open("data.bin", Mode::kCreate), dos::Error::kNone);
  EXPECT_EQ(f.Size(), 0);
}

// The folder names of users whose language CP437 cannot write, and one it
// can, with the UTF-16 each must reach the disk as.
struct UnicodeName {
  // The form in which the dos functions take and give names.
  const char* utf8;
  const wchar_t* wide;
  // CP437 bytes, with one '?' for each character the code page lacks, however many UTF-8 bytes or
  // UTF-16 units it takes. The mail box is four bytes and two units, yet one '?'.
  const char* shown;  // on the DOS screens
};
// A \x escape swallows every hex digit after it. These literals work because the letter that
// follows is r or l; before a letter from a to f the string would have to be split.
constexpr UnicodeName kUnicodeNames[] = {
    {"J\xc3\xb6rg M\xc3\xbcller", L"J\u00f6rg M\u00fcller", "J\x94rg M\x81ller"},
    {"\xd0\xa0\xd0\xb0\xd0\xb1\xd0\xbe\xd1\x87\xd0\xb8\xd0\xb9",
     L"\u0420\u0430\u0431\u043e\u0447\u0438\u0439", "???????"},
    {"\xe6\xbc\xa2\xe5\xad\x97 \xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf",
     L"\u6f22\u5b57 \u30c7\u30fc\u30bf", "?? ???"},
    // Beyond the first plane: a surrogate pair, one character.
    {"Post \xf0\x9f\x93\xae", L"Post \U0001F4EE", "Post ?"},
};

TEST(WindowsFile, UnicodeNamesAreOpenedByTheirRealName) {
  ScratchDir dir;
  for (const UnicodeName& n : kUnicodeNames) {
    const std::string folder = n.utf8;
    ASSERT_TRUE(dos::MakeDirectory(folder)) << folder;
    EXPECT_TRUE(dos::MakeDirectory(folder)) << "an existing folder counts as made";
    // Asks Windows with the literal UTF-16 name, independently of WideName. Two conversions wrong
    // in matching ways would pass a round trip but not this.
    EXPECT_NE(GetFileAttributesW(n.wide), INVALID_FILE_ATTRIBUTES) << folder;
    const std::string file = folder + "\\kw.exe";
    dos::File f;
    ASSERT_EQ(f.Open(file, Mode::kCreate), dos::Error::kNone) << folder;
    EXPECT_EQ(f.Write("MZ", 2), 2u);
    f.Close();
    // Found in another case, and told as the folder spells it.
    EXPECT_EQ(dos::ResolveName(folder + "\\KW.EXE"), file);
    std::string back;
    EXPECT_EQ(dos::ReadWholeFile(folder + "\\KW.EXE", back), dos::Error::kNone);
    EXPECT_EQ(back, "MZ");
    // Saved under the upper-case name and read back under the original one, so a save that made a
    // second file would show.
    EXPECT_TRUE(dos::ReplaceFile(folder + "\\KW.EXE", "new").ok());
    EXPECT_EQ(dos::ReadWholeFile(file, back), dos::Error::kNone);
    EXPECT_EQ(back, "new");
    EXPECT_EQ(dos::NarrowName(n.wide), folder);
    EXPECT_EQ(dos::WideName(folder), n.wide);
    EXPECT_EQ(dos::ShownName(folder), n.shown);
  }
  // One level is made at a time; a missing parent is a failure and is not created.
  EXPECT_FALSE(dos::MakeDirectory("NODIR\\SUB"));
}

TEST(WindowsFile, NamesThatAreNoValidUnicodeStillRoundTrip) {
  // A lone surrogate is a name Windows allows: it survives the trip through
  // UTF-8 and back, so such a file still opens.
  const std::wstring lone = L"A\xd800Z";
  // A strict encoder would put U+FFFD in place of the lone surrogate, and the name that came back
  // would belong to no file.
  EXPECT_EQ(dos::WideName(dos::NarrowName(lone)), lone);
  // A byte that starts no UTF-8 sequence stands for itself.
  EXPECT_EQ(dos::Utf16Of("\xe9t\xc3"), L"\u00e9t\u00c3");
  // Decoded loosely, C0 AF gives 0x2F, a path separator that was not visible as one in the bytes.
  // Each byte has to stand for itself instead.
  EXPECT_EQ(dos::Utf16Of("\xc0\xaf"), L"\u00c0\u00af");  // an overlong '/' is no '/'
}

TEST(WindowsFile, LongPathsOpen) {
  ScratchDir dir;
  std::string path = dir.path();
  // Each level adds 61 characters, so six add 366 and take the path past the 260 of MAX_PATH,
  // while every single name stays well below the 255 a component may have.
  for (int i = 0; i < 6; ++i) {
    path += "\\" + std::string(60, static_cast<char>('a' + i));
    ASSERT_TRUE(CreateDirectoryW(dos::WideName(path).c_str(), nullptr)) << path.size();
  }
  path += "\\KW.TAG";
  // Guards the test itself: with a shorter path the lines below would pass without proving
  // anything about long ones.
  ASSERT_GT(path.size(), 300u);
  dos::File f;
  ASSERT_EQ(f.Open(path, Mode::kCreate), dos::Error::kNone);
  EXPECT_EQ(f.Write("tag", 3), 3u);
  f.Close();
  std::string back;
  EXPECT_EQ(dos::ReadWholeFile(path, back), dos::Error::kNone);
  EXPECT_EQ(back, "tag");
  EXPECT_TRUE(dos::ReplaceFile(path, "new").ok());
  EXPECT_EQ(dos::ReadWholeFile(path, back), dos::Error::kNone);
  EXPECT_EQ(back, "new");
}

TEST(WindowsFile, StillAtItsNameSeesAReplacement) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "old");
  dos::File f;
  // Windows lets a file be renamed away under an open handle only if that handle shares deletion,
  // so the save below also depends on how Open shares the file.
  ASSERT_EQ(f.Open("KW.EXE", Mode::kRead), dos::Error::kNone);
  EXPECT_TRUE(f.StillAtItsName());
  // The file stays open while another program saves over its name.
  ASSERT_TRUE(dos::ReplaceFile("KW.EXE", "new").ok());
  // The handle still belongs to the old file, while the name now leads to the new one.
  EXPECT_FALSE(f.StillAtItsName());
}

TEST(WindowsReplaceFile, ReplacesWholeAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  ScratchDir::Write("KWMAIN.CFG", "old contents");
  dos::SaveResult saved = dos::ReplaceFile("kwmain.cfg", "new");
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.outcome, dos::SaveOutcome::kReplaced);
  EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), "new");
  // A file that was not there is made.
  EXPECT_TRUE(dos::ReplaceFile("FRESH.CFG", "x").ok());
  EXPECT_EQ(ScratchDir::Read("FRESH.CFG"), "x");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++entries;
  }
  // KWMAIN.CFG and FRESH.CFG. A temporary file or backup left by either save would make it three.
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(dos::ReplaceFile("NODIR\\X.CFG", "x").error, dos::Error::kPathNotFound);
}

// ReplaceFileW and the moves after it, made to fail as Windows can fail them.
// Each error leaves the files as the documentation of ReplaceFileW says.
struct PlacingFault {
  const char* what;
  // Any other value is what GetLastError gives after the failed call. The two name flags below
  // then say what the call had already done on disk.
  DWORD replace_error;   // 0: the real ReplaceFileW
  bool moved_to_backup;  // the replaced file is under the backup name when it fails
  // This and backup_moves steer FaultyMove alone. The moves FaultyReplace makes to set the scene
  // go straight to Windows.
  bool temp_moves;       // a move of the new file succeeds
  bool backup_moves;     // a move of the backup back succeeds
  // "old" and "new" stand for the test's two byte strings, not for literal contents.
  const char* left;      // what KWMAIN.CFG holds afterwards ("" for nothing)
  dos::SaveOutcome outcome;
  bool new_took_name = false;  // the new file is under the name when it fails
};

// The hooks are plain functions with no argument for a context, so the row in force reaches them
// through this pointer. It must be set before the save that uses them.
const PlacingFault* g_fault = nullptr;

BOOL FaultyReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup) {
  if (g_fault->replace_error == 0) {
    return ReplaceFileW(replaced, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                        nullptr);
  }
  if (g_fault->moved_to_backup) MoveFileExW(replaced, backup, 0);
  if (g_fault->new_took_name) MoveFileExW(replacement, replaced, MOVEFILE_REPLACE_EXISTING);
  // Set last, because a MoveFileExW above may change the thread's last error.
  SetLastError(g_fault->replace_error);
  return FALSE;
}

BOOL FaultyMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  // The source name tells the two moves apart: the backup has ".old" in its name, and anything
  // else counts as the new file. The search covers the whole path it is given, so a folder with
  // ".old" in its name would mislead it.
  const bool of_backup = std::wstring_view(from).find(L".old") != std::wstring_view::npos;
  if (!(of_backup ? g_fault->backup_moves : g_fault->temp_moves)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return MoveFileExW(from, to, flags);
}

// Every file of the folder with its contents.
std::map<std::wstring, std::string> FolderContents() {
  // The map sorts by name, which callers rely on when they take the first entry or compare lists
  // of names.
  std::map<std::wstring, std::string> files;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"*", &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // The search also returns "." and "..", which are dropped here with any other folder.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    std::string bytes;
    // The result of the read is not looked at, so a file that cannot be read still appears under
    // its name and is counted.
    dos::ReadWholeFile(dos::NarrowName(found.cFileName), bytes);
    files[found.cFileName] = bytes;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return files;
}

TEST(WindowsReplaceFile, EveryFailureOfThePlacingLeavesOneWholeCopy) {
  using Outcome = dos::SaveOutcome;
  // Length and letter both differ from the new bytes, so a cut or mixed file equals neither
  // string.
  const std::string old_bytes(3000, 'o');
  const std::string new_bytes(2000, 'n');
  // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 is the case where the name stands empty, because the old
  // file is already under the backup name. If the new file can move in, the save succeeds; if only
  // the backup can move, the old file returns; if neither can, the save reports kDamaged.
  const PlacingFault faults[] = {
      {"replaced", 0, false, true, true, "new", Outcome::kReplaced},
      {"old file not removed, a move takes over", ERROR_UNABLE_TO_REMOVE_REPLACED, false, true,
       true, "new", Outcome::kReplaced},
      {"old file not removed, no move either", ERROR_UNABLE_TO_REMOVE_REPLACED, false, false, false,
       "old", Outcome::kUnchanged},
      {"new file not moved, both kept their names", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, false,
       false, "old", Outcome::kUnchanged},
      {"new file not moved, old file gone to the backup", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true,
       true, false, "new", Outcome::kReplaced},
      {"new file not moved, the backup put back", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false,
       true, "old", Outcome::kUnchanged},
      {"nothing can take the name again", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, false, false,
       "", Outcome::kDamaged},
      {"a sharing violation", ERROR_SHARING_VIOLATION, false, false, false, "old",
       Outcome::kUnchanged},
      {"the new file took the name before the call failed", ERROR_UNABLE_TO_REMOVE_REPLACED, false,
       false, false, "new", Outcome::kReplaced, true},
  };
  dos::FilePlacing& placing = dos::Placing();
  // Placing() gives a reference to the table of calls that ReplaceFile goes through, so a copy is
  // kept to put back after each row.
  const dos::FilePlacing real = placing;
  for (const PlacingFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    // A new folder for each row, so files left by one fault are not counted in the next.
    ScratchDir dir;
    ScratchDir::Write("KWMAIN.CFG", old_bytes);
    g_fault = &fault;
    placing.replace = FaultyReplace;
    placing.move = FaultyMove;
    const dos::SaveResult saved = dos::ReplaceFile("KWMAIN.CFG", new_bytes);
    // Put back before any check, since a failing ASSERT leaves the test at once and later tests
    // would run with the faulty calls.
    placing = real;
    EXPECT_EQ(saved.outcome, fault.outcome);
    EXPECT_EQ(saved.ok(), fault.outcome == Outcome::kReplaced);
    const auto files = FolderContents();
    const std::string left = fault.left;
    if (left.empty()) {
      // Both copies stay, whole, under the names the failed calls left.
      EXPECT_EQ(files.count(L"KWMAIN.CFG"), 0u);
      ASSERT_EQ(files.size(), 2u);
      std::vector<std::string> kept;
      for (const auto& [name, bytes] : files) kept.push_back(bytes);
      // The names are made up by the save and differ from run to run, so the contents are
      // compared. 'n' sorts before 'o', which puts the new bytes first.
      std::sort(kept.begin(), kept.end());
      EXPECT_EQ(kept, (std::vector<std::string>{new_bytes, old_bytes}));
    } else {
      // One file, the one told, and nothing beside it.
      ASSERT_EQ(files.size(), 1u);
      EXPECT_EQ(files.begin()->first, L"KWMAIN.CFG");
      EXPECT_EQ(files.begin()->second, left == "new" ? new_bytes : old_bytes);
    }
  }
}

// Calls of one kind that fail: `count` of them from the call `from` on
// (counted from 0 in each save).
struct CallFault {
  // A negative start means no call fails, whatever the count.
  int from = -1;
  int count = 0;
  // The counter moves on for calls that succeed too. With from 1 and count 1, call 0 passes, call
  // 1 fails and call 2 passes again.
  bool Fails(int& calls) const {
    const int n = calls++;
    return from >= 0 && n >= from && n < from + count;
  }
};
// Stands for "every call" by being far more than one save makes: with from 0 it covers calls 0 to
// 999.
constexpr int kAlways = 1000;

// The writing of a save made to fail: the new file beside the old one, a
// file that was not there, and a file of two hard links written in place.
struct WritingFault {
  const char* what;
  bool exists;
  bool linked;  // KWMAIN.CFG has a second name, COPY.CFG
  // Each kind of call has its own schedule and its own counter, so a row can fail one step and
  // leave the others working.
  CallFault write, set_end, flush;
  bool move_fails;
  dos::SaveOutcome outcome;
  dos::Error error;
  const char* left;  // "old", "new", "" (no file) or nullptr (not told)
};

const WritingFault* g_writing = nullptr;
// CallFault counts from the start of a save, so the test sets these to zero before each row.
int g_writes = 0, g_set_ends = 0, g_flushes = 0;

BOOL FaultyWrite(HANDLE file, const void* bytes, DWORD count, DWORD* put) {
  // A failed call reports no bytes written, as WriteFile itself does, so a caller adding up the
  // count is not misled.
  if (g_writing->write.Fails(g_writes)) {
    *put = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  return WriteFile(file, bytes, count, put, nullptr);
}

BOOL FaultySetEnd(HANDLE file) {
  if (g_writing->set_end.Fails(g_set_ends)) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  return SetEndOfFile(file);
}

BOOL FaultyFlush(HANDLE file) {
  if (g_writing->flush.Fails(g_flushes)) {
    // Differs from the disk-full error of the other two hooks, so the expected dos::Error also
    // shows which step the save reported: kDiskWrite for a flush, kDiskFull for a write or a new
    // end.
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return FlushFileBuffers(file);
}

// Unlike FaultyMove this makes no difference between new file and backup. It matters for a file
// that was not there, which has no old file to replace and is moved into its name.
BOOL MoveOrNot(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (g_writing->move_fails) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return MoveFileExW(from, to, flags);
}

TEST(WindowsReplaceFile, EveryFailureOfTheWritingLeavesOneWholeCopy) {
  using Outcome = dos::SaveOutcome;
  using dos::Error;
  const std::string old_bytes(3000, 'o');
  const std::string new_bytes(5000, 'n');  // longer: the file in place grows first
  const CallFault none;
  const CallFault first{0, 1};
  // In place, the first set-end call grows the file before any old byte is overwritten, so its
  // failure leaves the file unchanged. The second comes after the new bytes are written, so its
  // failure means putting the old ones back.
  const CallFault second{1, 1};
  const CallFault all{0, kAlways};
  // A fault of `first` spares the calls that put the old bytes back, which gives kRestored. A
  // fault of `all` hits those as well, which gives kDamaged. For a file without links `all` is
  // harmless to the old contents, since just the new file beside it was being written.
  const WritingFault faults[] = {
      {"the new file cannot be written", true, false, all, none, none, false, Outcome::kUnchanged,
       Error::kDiskFull, "old"},
      {"the new file cannot be flushed", true, false, none, none, all, false, Outcome::kUnchanged,
       Error::kDiskWrite, "old"},
      {"a file that was not there cannot be moved in", false, false, none, none, none, true,
       Outcome::kUnchanged, Error::kAccessDenied, ""},
      {"a file that was not there", false, false, none, none, none, false, Outcome::kReplaced,
       Error::kNone, "new"},
      {"in place: the file cannot grow", true, true, none, first, none, false, Outcome::kUnchanged,
       Error::kDiskFull, "old"},
      {"in place: the write fails, the old bytes go back", true, true, first, none, none, false,
       Outcome::kRestored, Error::kDiskFull, "old"},
      {"in place: the new end cannot be set, the old bytes go back", true, true, none, second, none,
       false, Outcome::kRestored, Error::kDiskFull, "old"},
      {"in place: the flush fails, the old bytes go back", true, true, none, none, first, false,
       Outcome::kRestored, Error::kDiskWrite, "old"},
      {"in place: neither the new nor the old bytes can be written", true, true, all, none, none,
       false, Outcome::kDamaged, Error::kDiskFull, nullptr},
      {"in place: nothing reaches the disk", true, true, none, none, all, false, Outcome::kDamaged,
       Error::kDiskWrite, nullptr},
  };
  dos::FilePlacing& placing = dos::Placing();
  const dos::FilePlacing real = placing;
  for (const WritingFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    ScratchDir dir;
    if (fault.exists) ScratchDir::Write("KWMAIN.CFG", old_bytes);
    if (fault.linked) {
      // The second name is what makes the save write in place; without it the new file would be
      // put under the name.
      ASSERT_TRUE(CreateHardLinkW(L"COPY.CFG", L"KWMAIN.CFG", nullptr));
    }
    g_writing = &fault;
    g_writes = g_set_ends = g_flushes = 0;
    placing.write = FaultyWrite;
    placing.set_end = FaultySetEnd;
    placing.flush = FaultyFlush;
    // The replace call stays the real one here, so an existing file without links is placed by
    // Windows itself.
    placing.move = MoveOrNot;
    const dos::SaveResult saved = dos::ReplaceFile("KWMAIN.CFG", new_bytes);
    placing = real;
    EXPECT_EQ(saved.outcome, fault.outcome);
    EXPECT_EQ(saved.error, fault.error);
    // No temporary file or backup stays beside the file.
    std::vector<std::wstring> names;
    for (const auto& [name, bytes] : FolderContents()) names.push_back(name);
    std::vector<std::wstring> want;
    if (fault.linked) want.push_back(L"COPY.CFG");
    // An empty string means no file is expected. A null pointer means the file must be there,
    // though its contents are not told.
    if (fault.left == nullptr || *fault.left != '\0') want.push_back(L"KWMAIN.CFG");
    // Both lists are in name order, COPY.CFG before KWMAIN.CFG: one from the map, the other from
    // the order of the two pushes.
    EXPECT_EQ(names, want);
    if (fault.left == nullptr || *fault.left == '\0') continue;
    const std::string& wanted = std::string(fault.left) == "new" ? new_bytes : old_bytes;
    EXPECT_EQ(ScratchDir::Read("KWMAIN.CFG"), wanted);
    if (fault.linked) {
      // Reading the other name shows that both still lead to one file; a save that moved a new
      // file in would have left the old bytes here.
      EXPECT_EQ(ScratchDir::Read("COPY.CFG"), wanted);
    }
  }
}

TEST(WindowsReplaceFile, AFileWithHardLinksIsWrittenInPlace) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "old");
  ASSERT_TRUE(CreateHardLinkW(L"COPY.EXE", L"KW.EXE", nullptr));
  dos::SaveResult saved = dos::ReplaceFile("KW.EXE", "longer new");
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.outcome, dos::SaveOutcome::kWrittenInPlace);
  EXPECT_EQ(ScratchDir::Read("COPY.EXE"), "longer new");
  // Equal contents could also come from two copies, so the link itself is checked.
  EXPECT_TRUE(dos::SameFile("KW.EXE", "COPY.EXE"));
}

// The journal's recovery removes the new file of a save cut off: the name
// CreateTempBeside gives, once the process that made it has ended, and no
// other name (the old file's backup may be the one copy of a file).
TEST(WindowsReplaceFile, OnlyTheNewFileOfASaveWhoseProcessEndedIsLeftBehind) {
  ScratchDir dir;
  std::string temp;
  HANDLE h = dos::CreateTempBeside("KWMAIN.CFG", temp);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Just the name is needed from here on.
  CloseHandle(h);
  const std::string self = std::to_string(GetCurrentProcessId());
  const std::string left = LeftSaveFileName("KWMAIN.CFG");  // ".new<ended>-..."
  // Takes the digits between ".new" and the first dash. In ".new123-0-1~" the dash is at 7, so
  // three characters from 4 on give "123".
  const std::string ended = left.substr(4, left.find('-') - 4);
  ASSERT_EQ(temp.rfind(".new" + self + "-", 0), 0u) << temp;
  std::string of_ended = temp;
  // Swaps this process's number for the ended one and keeps the rest of a name CreateTempBeside
  // really made, so the test follows the format if it changes after the number.
  of_ended.replace(4, self.size(), ended);
  struct Case {
    std::string name;
    bool left;
  };
  // The false rows are near misses: a process still running, the backup's ".old", one number too
  // few, no closing '~', no process number, and a letter where a number belongs.
  const Case cases[] = {
      {temp, false},  // this process may still be saving under it
      {of_ended, true},
      {".old" + ended + "-0~", false},
      {".new" + ended + "-0~", false},
      {".new" + ended + "-0-1", false},
      {".new-0-1~", false},
      {".new" + ended + "-0-x~", false},
      {"KWMAIN.CFG.a1B2c3", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::IsLeftSaveFile(c.name, "KWMAIN.CFG"), c.left) << c.name;
}

TEST(WindowsNewFile, AppearsWholeAndNeverOverAnExistingName) {
  ScratchDir dir;
  dos::Error error = dos::Error::kNone;
  EXPECT_EQ(dos::CreateNewFile("KW.TAG", "tags", &error), dos::NewFile::kCreated);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "tags");
  // The other case names the same file, so it counts as existing and the contents must stay.
  EXPECT_EQ(dos::CreateNewFile("kw.tag", "other", &error), dos::NewFile::kExists);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "tags");
  EXPECT_EQ(dos::CreateNewFile("NODIR\\KW.TAG", "x", &error), dos::NewFile::kCannotCreate);
  EXPECT_EQ(error, dos::Error::kPathNotFound);
}

TEST(WindowsFileLock, SecondLockWaitsWhileReadsAndWritesGoOn) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", "abc");
  const std::string path = dir.path() + "\\KW.TAG";
  dos::FileLock first;
  ASSERT_EQ(first.Acquire(path, std::chrono::milliseconds(0)), dos::FileLock::Result::kLocked);
  dos::FileLock second;
  // Both locks are taken in one process, so the lock has to belong to the FileLock object and not
  // to the process. The wait ends after 30 ms with kBusy.
  EXPECT_EQ(second.Acquire(path, std::chrono::milliseconds(30)), dos::FileLock::Result::kBusy);
  // The lock keeps out only the programs that ask for it.
  dos::File f;
  ASSERT_EQ(f.Open(path, Mode::kReadWrite), dos::Error::kNone);
  // A Windows byte-range lock stops others from writing the bytes it covers, so this would fail if
  // the lock lay over the file's contents.
  EXPECT_EQ(f.Write("xyz", 3), 3u);
  f.Close();
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "xyz");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    first.Release();
  });
  // The other thread lets go after about 50 ms, well within the five seconds, so the waiting call
  // must notice the release and take the lock.
  EXPECT_EQ(second.Acquire(path, std::chrono::seconds(5)), dos::FileLock::Result::kLocked);
  release.join();
  // A file that is not there is told apart from one that is locked, so a caller need not wait for
  // it.
  EXPECT_EQ(dos::FileLock().Acquire(dir.path() + "\\NONE.TAG", std::chrono::milliseconds(0)),
            dos::FileLock::Result::kUnavailable);
}

TEST(WindowsSameFile, OneFileUnderEveryNameOfIt) {
  ScratchDir dir;
  ScratchDir::Write("KWTAG.TXT", "x");
  // The same contents as KWTAG.TXT, so a test that compared bytes would wrongly call the two one
  // file.
  ScratchDir::Write("OTHER.TXT", "x");
  CreateDirectoryW(L"sub", nullptr);
  EXPECT_TRUE(dos::SameFile("KWTAG.TXT", "kwtag.txt"));
  EXPECT_TRUE(dos::SameFile("KWTAG.TXT", "sub\\..\\KWTAG.TXT"));
  EXPECT_TRUE(dos::SameFile("KWTAG.TXT", dir.path() + "/KWTAG.TXT"));
  EXPECT_FALSE(dos::SameFile("KWTAG.TXT", "OTHER.TXT"));
  EXPECT_FALSE(dos::SameFile("KWTAG.TXT", "MISSING.TXT"));
}

TEST(WindowsStamp, SetAndReadBackThroughTheFile) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "MZ");
  dos::File f;
  ASSERT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kNone);
  const dos::Stamp wanted{1700000000, 0};
  ASSERT_TRUE(dos::SetStamp(f, wanted));
  dos::Stamp got;
  ASSERT_TRUE(dos::GetStamp(f, got));
  EXPECT_EQ(got.seconds, wanted.seconds);
  f.Close();
  // Read again by name after the close, to show that the stamp stayed with the file and not just
  // with the handle.
  ASSERT_TRUE(dos::GetStamp(std::string("KW.EXE"), got));
  EXPECT_EQ(got.seconds, wanted.seconds);
  // Today's date with the old time of day.
  const std::time_t now = 1800000000;
  // In UTC the old stamp is at 22:13:20 and `now` at 08:00:00, so the result is the day of `now`
  // at 22:13:20. The checks go through LocalTime, as day and time of day depend on the zone.
  const dos::Stamp today = dos::TodayWithTimeOf(wanted, now);
  const std::tm a = dos::LocalTime(today.seconds);
  const std::tm old = dos::LocalTime(wanted.seconds);
  const std::tm b = dos::LocalTime(now);
  EXPECT_EQ(a.tm_yday, b.tm_yday);
  EXPECT_EQ(a.tm_hour * 3600 + a.tm_min * 60 + a.tm_sec,
            old.tm_hour * 3600 + old.tm_min * 60 + old.tm_sec);
}

struct PathCase {
  const char* path;
  const char* directory;
};

TEST(WindowsPaths, DirectoriesRootsAndJoins) {
  // A root keeps its backslash, because "C:" alone means the current folder of the drive and not
  // its root. The share \\srv\share counts as a root in the same way.
  const PathCase cases[] = {
      {"C:\\KW\\KW.EXE", "C:\\KW"}, {"C:\\KW.EXE", "C:\\"},
      {"C:KW.EXE", "C:"},           {"KW\\KW.EXE", "KW"},
      {"KW/KW.EXE", "KW"},          {"KW.EXE", ""},
      {"\\KW.EXE", "\\"},           {"\\\\srv\\share\\KW.EXE", "\\\\srv\\share\\"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(dos::DirectoryOf(c.path), c.directory) << c.path;
  EXPECT_EQ(dos::JoinPath("C:\\KW", "KW.HLP"), "C:\\KW\\KW.HLP");
  // A slash of either kind at the end is enough, and no second one is added.
  EXPECT_EQ(dos::JoinPath("C:/KW/", "KW.HLP"), "C:/KW/KW.HLP");
  // An empty directory adds no separator, which would turn the name into one at the root.
  EXPECT_EQ(dos::JoinPath("", "KW.HLP"), "KW.HLP");
}

TEST(WindowsPaths, PathIsSplitOnSemicolons) {
  ScratchDir dir;
  ScratchDir::Write("p2\\KW.EXE", "p2");
  std::filesystem::create_directories("p1");
  const std::string d = dir.path();
  // The program's own directory is left empty, so the file can be found through the path list
  // alone. The list has empty entries at its start, middle and end, and p1 holds no KW.EXE, so the
  // search has to go on to p2.
  dos::SearchPlaces places{"", ";" + d + "\\p1;;" + d + "\\p2;"};
  std::string path;
  ASSERT_TRUE(dos::LocateFile("kw.exe", path, places));
  // The file name stays as it was asked for, although the folder spells it KW.EXE.
  EXPECT_EQ(path, d + "\\p2\\kw.exe");
  EXPECT_FALSE(dos::ProcessSearchPlaces().own_directory.empty());
}

TEST(WindowsPaths, PathComesFromTheWideEnvironmentWithItsQuotesTakenAway) {
  ScratchDir dir;
  const std::string d = dir.path();
  const std::string folder = "Pfad J\xc3\xb6rg;\xd0\xa0";  // a ';' inside quotes
  ASSERT_TRUE(dos::MakeDirectory(folder));
  dos::File f;
  ASSERT_EQ(f.Open(folder + "\\KW.EXE", Mode::kCreate), dos::Error::kNone);
  f.Close();
  // Windows limits an environment variable to 32767 characters, so this holds any PATH.
  wchar_t old[32768] = {};
  const DWORD had = GetEnvironmentVariableW(L"PATH", old, 32768);
  const std::wstring path = L"C:\\nowhere;\"" + dos::WideName(d + "\\" + folder) + L"\";;";
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", path.c_str()));
  // Has to run between the two changes of PATH, as it reads the process's environment at the time
  // of the call.
  const dos::SearchPlaces places = dos::ProcessSearchPlaces();
  // A length of 0 means there was no PATH to save, and a null pointer then removes the variable
  // again.
  SetEnvironmentVariableW(L"PATH", had > 0 ? old : nullptr);
  EXPECT_EQ(dos::PathDirectories(places.path_variable),
            (std::vector<std::string>{"C:\\nowhere", d + "\\" + folder}));
  std::string found;
  ASSERT_TRUE(dos::LocateFile("KW.EXE", found, dos::SearchPlaces{"", places.path_variable}));
  EXPECT_EQ(found, d + "\\" + folder + "\\KW.EXE");
  // Quotes are dropped wherever they stand, also within an entry, so B""C becomes BC. The empty
  // entry between the two semicolons gives no directory.
  EXPECT_EQ(dos::PathDirectories("\"C:\\A\";;B\"\"C"), (std::vector<std::string>{"C:\\A", "BC"}));
}

}  // namespace
