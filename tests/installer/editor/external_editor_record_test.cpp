/*
 * Checks the external editor's 269-byte settings record from its file name to its bytes on disk.
 * The tests first derive the file's place from the reader's path, then build fresh records from a
 * main record and compare them byte for byte or field by field. The file tests read and write
 * through a ScratchDir that is the current directory while it lives, so bare names stay inside it.
 * Reads must take exactly 269 bytes or leave the caller's record untouched, and a failed write
 * must keep the old file.
 */
#include "reader/external_editor_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/dos/locate_file.h"
#include "reader/main_record.h"
#include "reader/record_bytes.h"
#include "tests/support/scratch_dir.h"

namespace installer {
namespace {

// ---- Where the file lies ----

struct NameCase {
  const char* reader_path;
  const char* expected;
};

// GoogleTest registers the instantiated suite as Paths/ConfigName, so the plain TEST further down
// can share the name ConfigName without a clash.
class ConfigName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ConfigName, LiesBesideTheReader) {
  EXPECT_EQ(EditorConfigName(GetParam().reader_path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ConfigName,
    ::testing::Values(
        NameCase{"KW.EXE", "KWEXTED.CFG"}, NameCase{"/opt/kw/KW.EXE", "/opt/kw/KWEXTED.CFG"},
        NameCase{"sub/kw.exe", "sub/KWEXTED.CFG"}, NameCase{"/KW.EXE", "/KWEXTED.CFG"},
        // Never cut: past 64 characters a cut name would be some other file.
        NameCase{"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/KW.EXE",
                 "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/KWEXTED.CFG"},
        NameCase{"/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb/KW.EXE",
                 "/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb/"
                 "KWEXTED.CFG"}));

// The reader path as the start-up search leaves it, in each place it can be found.
TEST(ConfigName, FollowsWhereTheSearchFoundTheReader) {
  ScratchDir dir;
  ScratchDir::Write("own/KW.EXE", "x");
  ScratchDir::Write("bin/KW.EXE", "x");
  struct Case {
    bool in_current_directory;
    dos::SearchPlaces places;
    std::string expected;
  };
  // Both own and bin hold a reader in each case, so the order of the search decides. The current
  // directory wins and gives a bare name, then the first place, then the colon-separated list. In
  // the last case the first place is empty and the list's first entry does not exist, so the
  // search must go on to bin.
  const Case cases[] = {
      {true, {dir.path() + "/own", dir.path() + "/bin"}, "KWEXTED.CFG"},
      {false, {dir.path() + "/own", dir.path() + "/bin"}, dir.path() + "/own/KWEXTED.CFG"},
      {false, {"", "/nonexistent:" + dir.path() + "/bin"}, dir.path() + "/bin/KWEXTED.CFG"},
  };
  for (const Case& c : cases) {
    // The first case leaves a reader in the current directory, which would win the later searches
    // too if it stayed.
    std::filesystem::remove("KW.EXE");
    if (c.in_current_directory) ScratchDir::Write("KW.EXE", "x");
    std::string path = "KW.EXE";
    ASSERT_TRUE(dos::LocateFile("KW.EXE", path, c.places));
    EXPECT_EQ(EditorConfigName(path), c.expected) << path;
  }
}

// ---- A fresh record ----

TEST(FreshEditorRecord, TakesTheMainRecordsSwapOptions) {
  MainAreaRecord main = DefaultMainRecord();
  main[kAllowDiskShellSwap] = 1;
  main[kSmartShellSwap] = 0;
  main[kEmsForSwap] = 1;
  SetI32(main, kMinRamBeforeSmartSwap, 300);
  SetU16(main, kMaxRamToFree, 450);
  const ExternalEditorRecord rec = FreshEditorRecord(main);

  // Starts all zero, so fields not set below, such as the smart swap flag, are expected to be
  // zero. Each text is a length byte followed by its characters, hence the + 1 in the copies.
  ExternalEditorRecord want{};
  want[kUseTwoFileNames] = 1;
  want[kReferSpec] = 9;
  std::copy_n("REFER.TXT", 9, want.begin() + kReferSpec + 1);
  want[kMessageSpec] = 11;
  std::copy_n("MESSAGE.TXT", 11, want.begin() + kMessageSpec + 1);
  want[kEditorSwapShell] = 1;
  want[kEditorEmsSwap] = 1;
  // Numbers are stored low byte first: 300 is 0x012C, so 0x2C comes before 0x01.
  want[kEditorMinRamFree] = 300 & 0xFF;
  want[kEditorMinRamFree + 1] = 300 >> 8;
  want[kEditorRamToFree] = 450 & 0xFF;
  want[kEditorRamToFree + 1] = 450 >> 8;
  // Every other byte, the unused tails of the texts included, is zero.
  EXPECT_EQ(rec, want);
}

TEST(FreshEditorRecord, JoinsTheWorkPathAndTheNamesAsTheyStand) {
  struct Case {
    std::string work;
    std::string refer, message;
  };
  // With 64 characters to a file spec, 61 of path leave room for three of the name, so REFER.TXT
  // is cut to REF.
  const std::string long_path = "C:\\" + std::string(57, 'D') + "\\";  // 61 characters
  const Case cases[] = {
      {"", "REFER.TXT", "MESSAGE.TXT"},
      {"C:\\WORK\\", "C:\\WORK\\REFER.TXT", "C:\\WORK\\MESSAGE.TXT"},
      // No separator is added.
      {"C:\\WORK", "C:\\WORKREFER.TXT", "C:\\WORKMESSAGE.TXT"},
      {long_path, long_path + "REF", long_path + "MES"},
  };
  for (const Case& c : cases) {
    MainAreaRecord main = DefaultMainRecord();
    SetString(main, kWorkPath, kPathCapacity, c.work);
    const ExternalEditorRecord rec = FreshEditorRecord(main);
    EXPECT_EQ(GetString(rec, kReferSpec, 64), c.refer) << c.work;
    EXPECT_EQ(GetString(rec, kMessageSpec, 64), c.message) << c.work;
  }
}

TEST(FreshEditorRecord, KeepsTheLow16BitsOfTheSmartSwapMinimum) {
  // The main record's field has 32 bits and the editor's 16, so 65836 becomes 300 and -1 becomes
  // 65535; nothing is clamped.
  const std::pair<std::int32_t, std::uint16_t> cases[] = {
      {0, 0}, {300, 300}, {65535, 65535}, {65536 + 300, 300}, {0x12345678, 0x5678}, {-1, 0xFFFF}};
  for (const auto& [main_value, expected] : cases) {
    MainAreaRecord main = DefaultMainRecord();
    SetI32(main, kMinRamBeforeSmartSwap, main_value);
    EXPECT_EQ(GetU16(FreshEditorRecord(main), kEditorMinRamFree), expected) << main_value;
  }
}

// ---- Reading and writing the file ----

std::string Pattern(std::size_t n) {
  std::string bytes(n, '\0');
  // A step of 7 runs through all 256 byte values before repeating, so data that is shifted or read
  // from the wrong place does not match by chance.
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return bytes;
}

TEST(EditorRecordFile, ReadsTheFirst269BytesOfAFileThatIsLongEnough) {
  ScratchDir dir;
  for (std::size_t size : {std::size_t{269}, std::size_t{270}, std::size_t{1000}}) {
    ScratchDir::Write("KWEXTED.CFG", Pattern(size));
    ExternalEditorRecord rec{};
    ASSERT_TRUE(ReadEditorRecord("KWEXTED.CFG", rec)) << size;
    EXPECT_EQ(std::string(rec.begin(), rec.end()), Pattern(269)) << size;
  }
}

TEST(EditorRecordFile, RefusesAShortOrMissingFileAndKeepsTheRecord) {
  ScratchDir dir;
  ExternalEditorRecord rec{};
  // A non-zero fill shows up both a partial read and a record cleared before the failure was
  // noticed.
  rec.fill(0x5A);
  const ExternalEditorRecord before = rec;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{268}}) {
    ScratchDir::Write("KWEXTED.CFG", Pattern(size));
    EXPECT_FALSE(ReadEditorRecord("KWEXTED.CFG", rec)) << size;
    EXPECT_EQ(rec, before) << size;
  }
  EXPECT_FALSE(ReadEditorRecord("NOSUCH.CFG", rec));
  // A directory has the name but no bytes to read, so finding the name must not be enough.
  std::filesystem::create_directory("ADIR.CFG");
  EXPECT_FALSE(ReadEditorRecord("ADIR.CFG", rec));
  EXPECT_EQ(rec, before);
}

TEST(EditorRecordFile, WritesExactly269BytesOverALongerFile) {
  ScratchDir dir;
  ScratchDir::Write("kwexted.cfg", Pattern(400));  // found under its DOS name
  ExternalEditorRecord rec{};
  for (std::size_t i = 0; i < rec.size(); ++i) rec[i] = static_cast<std::uint8_t>(255 - i % 256);
  ASSERT_TRUE(WriteEditorRecord("KWEXTED.CFG", rec).ok());
  EXPECT_EQ(ScratchDir::Read("kwexted.cfg"), std::string(rec.begin(), rec.end()));
  // On a file system that ignores case both names reach the same file, so existence alone proves
  // nothing; only a second, separate file is an error.
  EXPECT_FALSE(std::filesystem::exists("KWEXTED.CFG") &&
               !std::filesystem::equivalent("KWEXTED.CFG", "kwexted.cfg"));
}

TEST(EditorRecordFile, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
  ScratchDir dir;
  ScratchDir::Write("KWEXTED.CFG", Pattern(269));
  ASSERT_EQ(chmod("KWEXTED.CFG", 0444), 0);
  ExternalEditorRecord rec{};
  EXPECT_FALSE(WriteEditorRecord("KWEXTED.CFG", rec).ok());
  EXPECT_EQ(ScratchDir::Read("KWEXTED.CFG"), Pattern(269));
  // Into a directory that does not exist: nothing is created anywhere.
  EXPECT_FALSE(WriteEditorRecord("missing/KWEXTED.CFG", rec).ok());
  // The old file must be the sole entry, so a temporary file left by either failed write would be
  // caught here.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename(), "KWEXTED.CFG");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace installer
