/*
 * Checks the file layer against real files in a scratch folder: which modes open, which error a
 * failed open gives, and where positioned reads, writes and truncation land. The file tests make a
 * ScratchDir before they use bare names, change the file through dos::File or dos::RecordFile, and
 * read the bytes back by name to see what reached the disk. The last test needs no files and works
 * on time values alone.
 */
#include "platform/dos/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "platform/dos/record_file.h"
#include "platform/dos/stamp.h"
#include "tests/support/scratch_dir.h"

namespace {

using Mode = dos::File::Mode;

TEST(File, ReadOnlyFileCannotBeOpenedForWritingEvenByRoot) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "MZ");
  // Root passes the host's own permission check, so the refusals below must come from the file
  // layer looking at the mode bits. The lower-case name gives access denied, not file not found,
  // so the lookup ignores case.
  chmod("KW.EXE", 0444);
  dos::File f;
  EXPECT_EQ(f.Open("kw.exe", Mode::kReadWrite), dos::Error::kAccessDenied);
  EXPECT_EQ(f.Open("KW.EXE", Mode::kCreate), dos::Error::kAccessDenied);
  // A refused kCreate must fail before it empties the file.
  EXPECT_EQ(ScratchDir::Read("KW.EXE"), "MZ");
  ASSERT_EQ(f.Open("KW.EXE", Mode::kRead), dos::Error::kNone);
  char buf[4] = {};
  // Four bytes are asked for and two exist: a short read returns the count it got.
  EXPECT_EQ(f.Read(buf, 4), 2u);
  EXPECT_EQ(f.Write("x", 1), 0u);
}

TEST(File, OpenFailuresCarryTheirDosErrors) {
  ScratchDir dir;
  std::filesystem::create_directories("folder");
  dos::File f;
  // kReadWrite does not make a missing file; kCreate does.
  EXPECT_EQ(f.Open("MISSING.CFG", Mode::kReadWrite), dos::Error::kFileNotFound);
  EXPECT_EQ(f.Open("NODIR/KW.TAG", Mode::kRead), dos::Error::kPathNotFound);
  EXPECT_EQ(f.Open("NODIR/KW.TAG", Mode::kCreate), dos::Error::kPathNotFound);
  EXPECT_EQ(f.Open("folder", Mode::kRead), dos::Error::kNotRegularFile);
  EXPECT_EQ(f.Open("", Mode::kRead), dos::Error::kFileNotFound);
  EXPECT_FALSE(f.is_open());
  EXPECT_EQ(dos::ErrorText(dos::Error::kPathNotFound), "Path not found");
}

TEST(File, CreateMakesTheNameAsGivenAndPositionsTransfers) {
  ScratchDir dir;
  dos::File f;
  ASSERT_EQ(f.Open("New.Tag", Mode::kCreate), dos::Error::kNone);
  EXPECT_EQ(f.Write("abcdef", 6), 6u);
  // Writing XY at 2 turns abcdef into abXYef without changing the size; truncating at position 4
  // then leaves abXY.
  ASSERT_EQ(f.Seek(2), dos::Error::kNone);
  EXPECT_EQ(f.Write("XY", 2), 2u);
  EXPECT_EQ(f.Size(), 6);
  ASSERT_EQ(f.Seek(4), dos::Error::kNone);
  ASSERT_EQ(f.Truncate(), dos::Error::kNone);
  f.Close();
  EXPECT_EQ(ScratchDir::Read("New.Tag"), "abXY");
}

TEST(RecordFile, CountsWholeRecordsAndAppendsAtTheEnd) {
  ScratchDir dir;
  // 162 bytes are two records and 10 bytes over. Record 2 starts at 152, so writing it covers
  // those 10 bytes and ends the file at 228, which is three records.
  ScratchDir::Write("LIB", std::string(76 * 2 + 10, 'a'));
  dos::RecordFile f(76);
  ASSERT_EQ(f.Open("LIB", Mode::kReadWrite), dos::Error::kNone);
  EXPECT_EQ(f.RecordCount(), 2);
  std::string rec(76, 'b');
  char back[76];
  EXPECT_FALSE(f.ReadRecord(2, back));  // the partial record is not one
  EXPECT_TRUE(f.WriteRecord(2, rec.data()));
  EXPECT_EQ(f.RecordCount(), 3);
  EXPECT_TRUE(f.ReadRecord(2, back));
  EXPECT_EQ(std::string(back, 76), rec);
  EXPECT_FALSE(f.ReadRecord(-1, back));
}

// Room made ahead of a write, past the end and over bytes already there,
// leaves the file's size and bytes as they were; a block of records written
// after it lands as written and counts no record more.
TEST(File, ReservedRoomChangesNeitherSizeNorBytes) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", "header");
  dos::File f;
  ASSERT_EQ(f.Open("KW.TAG", Mode::kReadWrite), dos::Error::kNone);
  // The position is still 0 here, so this room lies over the header; after the seek to 6 it starts
  // at the end.
  f.Reserve(std::size_t{4} << 20);
  ASSERT_EQ(f.Seek(6), dos::Error::kNone);
  f.Reserve(std::size_t{4} << 20);
  EXPECT_EQ(f.Size(), 6);
  f.Close();
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), "header");

  // 16384 + 3 records make 192 bytes more than 1 MiB, so the block is no round size. The letters
  // change from record to record, so a misplaced one shows.
  constexpr std::size_t kRecords = (std::size_t{1} << 20) / 64 + 3;
  std::string block;
  for (std::size_t k = 0; k < kRecords; ++k)
    block += std::string(64, static_cast<char>('a' + k % 26));
  dos::RecordFile records(64);
  ScratchDir::Write("KW.TAG", std::string(64, 'h'));
  ASSERT_EQ(records.Open("KW.TAG", Mode::kReadWrite), dos::Error::kNone);
  ASSERT_TRUE(records.WriteRecords(1, block.data(), kRecords));
  EXPECT_EQ(records.RecordCount(), static_cast<std::int64_t>(kRecords + 1));
  records.Close();
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), std::string(64, 'h') + block);
}

TEST(File, TellsWhenItsNameLeadsElsewhere) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "old");
  dos::File f;
  // The handle stays with the opened file through the rename; the steps below change just what the
  // name leads to.
  ASSERT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kNone);
  EXPECT_TRUE(f.StillAtItsName());
  std::filesystem::rename("KW.EXE", "KW.OLD");
  EXPECT_FALSE(f.StillAtItsName());  // moved away, nothing in its place
  ScratchDir::Write("KW.EXE", "new");
  EXPECT_FALSE(f.StillAtItsName());  // a new file in its place
  std::filesystem::remove("KW.EXE");
  std::filesystem::create_symlink("KW.OLD", "KW.EXE");
  EXPECT_TRUE(f.StillAtItsName());  // a link to the open file leads to it
}

TEST(Stamp, TodayKeepsTheOldTimeOfDay) {
  std::tm old_tm{};
  old_tm.tm_year = 93;
  old_tm.tm_mon = 4;
  old_tm.tm_mday = 17;
  old_tm.tm_hour = 13;
  old_tm.tm_min = 24;
  old_tm.tm_sec = 36;
  // -1 lets mktime work out summer time. May and December can differ in it, so the time of day has
  // to be carried over as local hours, not as a count of seconds.
  old_tm.tm_isdst = -1;
  dos::Stamp old{std::mktime(&old_tm), 0};
  std::tm now_tm{};
  now_tm.tm_year = 126;
  now_tm.tm_mon = 11;
  now_tm.tm_mday = 31;
  now_tm.tm_hour = 4;
  now_tm.tm_min = 50;
  now_tm.tm_isdst = -1;
  dos::Stamp result = dos::TodayWithTimeOf(old, std::mktime(&now_tm));
  const std::tm r = dos::LocalTime(result.seconds);
  EXPECT_EQ(r.tm_year, 126);
  EXPECT_EQ(r.tm_mon, 11);
  EXPECT_EQ(r.tm_mday, 31);
  EXPECT_EQ(r.tm_hour, 13);
  EXPECT_EQ(r.tm_min, 24);
  EXPECT_EQ(r.tm_sec, 36);
}

}  // namespace
