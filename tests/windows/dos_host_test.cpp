// The Windows host of the file layer: names, attributes, whole-file saves,
// new files, locks, the same-file test and stamps, on real files.
#include <windows.h>
// windows.h names ReplaceFileW ReplaceFile; the ReplaceFile tested is ours.
#undef ReplaceFile

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/dos/file.h"
#include "platform/dos/file_lock.h"
#include "platform/dos/host_path.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/new_file.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/same_file.h"
#include "platform/dos/stamp.h"
#include "platform/dos/wide_name.h"
#include "tests/support/scratch_dir.h"

namespace {

using Mode = dos::File::Mode;

void MakeReadOnly(const std::string& name) {
  ASSERT_TRUE(SetFileAttributesW(dos::WideName(name).c_str(), FILE_ATTRIBUTE_READONLY));
}

TEST(WindowsFile, NamesMatchInAnyCaseAndReadOnlyIsTheAttribute) {
  ScratchDir dir;
  ScratchDir::Write("kw.exe", "MZ");
  dos::File f;
  ASSERT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kNone);
  EXPECT_EQ(f.Write("XY", 2), 2u);
  f.Close();
  EXPECT_EQ(ScratchDir::Read("kw.exe"), "XY");

  // The name as the folder spells it.
  EXPECT_EQ(dos::ResolveName("KW.EXE"), "kw.exe");
  EXPECT_EQ(dos::ResolveName("MISSING.CFG"), "MISSING.CFG");
  MakeReadOnly("kw.exe");
  EXPECT_TRUE(dos::IsReadOnly("KW.EXE"));
  EXPECT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kAccessDenied);
  EXPECT_EQ(f.Open("KW.EXE", Mode::kCreate), dos::Error::kAccessDenied);
  EXPECT_EQ(dos::ReplaceFile("KW.EXE", "new").error, dos::Error::kAccessDenied);
  EXPECT_EQ(ScratchDir::Read("kw.exe"), "XY");
  EXPECT_EQ(f.Open("KW.EXE", Mode::kRead), dos::Error::kNone);
  f.Close();
  SetFileAttributesW(L"kw.exe", FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFile, OpenFailuresCarryTheirDosErrors) {
  ScratchDir dir;
  CreateDirectoryW(L"folder", nullptr);
  dos::File f;
  EXPECT_EQ(f.Open("MISSING.CFG", Mode::kReadWrite), dos::Error::kFileNotFound);
  EXPECT_EQ(f.Open("NODIR\\KW.TAG", Mode::kRead), dos::Error::kPathNotFound);
  EXPECT_EQ(f.Open("NODIR/KW.TAG", Mode::kCreate), dos::Error::kPathNotFound);
  // Only files are opened: a folder, a device.
  EXPECT_EQ(f.Open("folder", Mode::kRead), dos::Error::kNotRegularFile);
  EXPECT_EQ(f.Open("NUL", Mode::kRead), dos::Error::kNotRegularFile);
  EXPECT_EQ(f.Open("NUL", Mode::kReadWrite), dos::Error::kNotRegularFile);
  EXPECT_EQ(f.Open("", Mode::kRead), dos::Error::kFileNotFound);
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
  EXPECT_EQ(f.Truncate(), dos::Error::kNone);
  EXPECT_EQ(f.Size(), 4);
  char rest[8] = {};
  EXPECT_EQ(f.Read(rest, 8), 0u);  // at the end: nothing, and no error
  f.Close();
  // A create empties an existing file but keeps the file.
  ASSERT_EQ(f.Open("data.bin", Mode::kCreate), dos::Error::kNone);
  EXPECT_EQ(f.Size(), 0);
}

TEST(WindowsFile, Cp437NamesReachTheDiskAsTheirGlyphs) {
  ScratchDir dir;
  const std::string name = "R\x82SUM\x90.TXT";  // é and É in CP437
  dos::File f;
  ASSERT_EQ(f.Open(name, Mode::kCreate), dos::Error::kNone);
  f.Close();
  EXPECT_NE(GetFileAttributesW(L"R\u00e9SUM\u00c9.TXT"), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(dos::PathExists(name));
  EXPECT_EQ(dos::NarrowName(L"R\u00e9SUM\u00c9.TXT"), name);
  EXPECT_EQ(dos::NarrowName(L"\u4e00"), "?");
}

TEST(WindowsFile, LongPathsOpen) {
  ScratchDir dir;
  std::string path = dir.path();
  for (int i = 0; i < 6; ++i) {
    path += "\\" + std::string(60, static_cast<char>('a' + i));
    ASSERT_TRUE(CreateDirectoryW(dos::WideName(path).c_str(), nullptr)) << path.size();
  }
  path += "\\KW.TAG";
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
  ASSERT_EQ(f.Open("KW.EXE", Mode::kRead), dos::Error::kNone);
  EXPECT_TRUE(f.StillAtItsName());
  // The file stays open while another program saves over its name.
  ASSERT_TRUE(dos::ReplaceFile("KW.EXE", "new").ok());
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
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(dos::ReplaceFile("NODIR\\X.CFG", "x").error, dos::Error::kPathNotFound);
}

TEST(WindowsReplaceFile, AFileWithHardLinksIsWrittenInPlace) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "old");
  ASSERT_TRUE(CreateHardLinkW(L"COPY.EXE", L"KW.EXE", nullptr));
  dos::SaveResult saved = dos::ReplaceFile("KW.EXE", "longer new");
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(saved.outcome, dos::SaveOutcome::kWrittenInPlace);
  EXPECT_EQ(ScratchDir::Read("COPY.EXE"), "longer new");
  EXPECT_TRUE(dos::SameFile("KW.EXE", "COPY.EXE"));
}

TEST(WindowsNewFile, AppearsWholeAndNeverOverAnExistingName) {
  ScratchDir dir;
  dos::Error error = dos::Error::kNone;
  EXPECT_EQ(dos::CreateNewFile("KW.TAG", "tags", &error), dos::NewFile::kCreated);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "tags");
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
  EXPECT_EQ(second.Acquire(path, std::chrono::milliseconds(30)), dos::FileLock::Result::kBusy);
  // The lock keeps out only the programs that ask for it.
  dos::File f;
  ASSERT_EQ(f.Open(path, Mode::kReadWrite), dos::Error::kNone);
  EXPECT_EQ(f.Write("xyz", 3), 3u);
  f.Close();
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "xyz");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    first.Release();
  });
  EXPECT_EQ(second.Acquire(path, std::chrono::seconds(5)), dos::FileLock::Result::kLocked);
  release.join();
  EXPECT_EQ(dos::FileLock().Acquire(dir.path() + "\\NONE.TAG", std::chrono::milliseconds(0)),
            dos::FileLock::Result::kUnavailable);
}

TEST(WindowsSameFile, OneFileUnderEveryNameOfIt) {
  ScratchDir dir;
  ScratchDir::Write("KWTAG.TXT", "x");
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
  ASSERT_TRUE(dos::GetStamp(std::string("KW.EXE"), got));
  EXPECT_EQ(got.seconds, wanted.seconds);
  // Today's date with the old time of day.
  const std::time_t now = 1800000000;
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
  const PathCase cases[] = {
      {"C:\\KW\\KW.EXE", "C:\\KW"}, {"C:\\KW.EXE", "C:\\"},
      {"C:KW.EXE", "C:"},           {"KW\\KW.EXE", "KW"},
      {"KW/KW.EXE", "KW"},          {"KW.EXE", ""},
      {"\\KW.EXE", "\\"},           {"\\\\srv\\share\\KW.EXE", "\\\\srv\\share\\"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(dos::DirectoryOf(c.path), c.directory) << c.path;
  EXPECT_EQ(dos::JoinPath("C:\\KW", "KW.HLP"), "C:\\KW\\KW.HLP");
  EXPECT_EQ(dos::JoinPath("C:/KW/", "KW.HLP"), "C:/KW/KW.HLP");
  EXPECT_EQ(dos::JoinPath("", "KW.HLP"), "KW.HLP");
}

TEST(WindowsPaths, PathIsSplitOnSemicolons) {
  ScratchDir dir;
  ScratchDir::Write("p2\\KW.EXE", "p2");
  std::filesystem::create_directories("p1");
  const std::string d = dir.path();
  dos::SearchPlaces places{"", ";" + d + "\\p1;;" + d + "\\p2;"};
  std::string path;
  ASSERT_TRUE(dos::LocateFile("kw.exe", path, places));
  EXPECT_EQ(path, d + "\\p2\\kw.exe");
  EXPECT_FALSE(dos::ProcessSearchPlaces().own_directory.empty());
}

}  // namespace
