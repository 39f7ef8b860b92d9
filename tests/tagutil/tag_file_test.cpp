/*
 * Checks TagFile against whole files on disk, compared with bytes built by tag_bytes. The tests
 * work in a scratch directory, where they lay down a file or let Open create one. Open hands back
 * the pointer for this run, worked out from the stored one and the number of lines; Append and
 * ReadLine then use the open file, and Close takes the pointer back and stores it in the header.
 * Reading the file between these calls shows which of them has written, and the statuses separate
 * usable files from refused ones.
 */
#include "tagutil/tag_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/tagutil/tag_bytes.h"

namespace {

using tagutil::TagFile;
using tagutil::TagStatus;

TEST(TagFile, CreatesAHeaderWithPointerMinusOneAndStoresTheRunsPointerOnClose) {
  ScratchDir dir;
  TagFile tags;
  // A value Open would not produce, so that the 0 below must have been set by it.
  std::int64_t pointer = 99;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  EXPECT_EQ(pointer, 0);
  EXPECT_EQ(tags.line_count(), 0);
  // The header on disk still says -1 although Open returned 0: the run's pointer reaches the file
  // only through Close.
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::Header(-1));

  for (const char* line : {"one", "two", "three"}) ASSERT_EQ(tags.Append(line), TagStatus::kOk);
  ASSERT_EQ(tags.Close(pointer), TagStatus::kOk);
  std::string bytes = ScratchDir::Read("KW.TAG");
  EXPECT_EQ(bytes.size(), 256u);
  EXPECT_EQ(bytes, tag_bytes::File(0, {"one", "two", "three"}));
}

// Lines are copied into their records in pieces of a few fixed sizes: every
// length up to and past the longest line, each with distinct characters, so
// that a piece put in the wrong place or a byte left over shows.
TEST(TagFile, StoresLinesOfEveryLengthWithZeroPadding) {
  ScratchDir dir;
  TagFile tags;
  std::int64_t pointer = 0;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  std::vector<std::string> stored;
  for (std::size_t length = 0; length <= 60; ++length) {
    std::string line;
    // Steps of 7 modulo 90 do not repeat within 60 characters, and adding the length makes
    // neighbouring records differ. The characters stay between '!' and 'z', so none can pass for
    // zero padding.
    for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('!' + (i * 7 + length) % 90);
    ASSERT_EQ(tags.Append(line), TagStatus::kOk);
    // A record keeps at most 55 characters, so lengths 56 to 60 are cut without an error and still
    // return kOk.
    stored.push_back(line.substr(0, 55));
  }
  ASSERT_EQ(tags.Close(pointer), TagStatus::kOk);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(0, stored));
}

TEST(TagFile, OpenAdvancesThePointerAndWrapsAfterTheLastLine) {
  struct Case {
    int lines;
    std::int16_t stored;
    TagStatus status;
    std::int64_t pointer;
  };
  // With three lines, a stored 2 gives 3, the last line, while a stored 3 would give 4 and so
  // starts again at 0. The lowest stored value accepted is -1, that of a new file; the pointers in
  // the kIncompatible rows are not compared.
  const Case cases[] = {
      {3, -1, TagStatus::kOk, 0},
      {3, 0, TagStatus::kOk, 1},
      {3, 2, TagStatus::kOk, 3},
      {3, 3, TagStatus::kOk, 0},
      {3, 500, TagStatus::kOk, 0},
      {0, -1, TagStatus::kOk, 0},
      {0, 0, TagStatus::kOk, 0},
      {3, -2, TagStatus::kIncompatible, 0},
      {3, -32768, TagStatus::kIncompatible, 0},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    std::vector<std::string> lines(static_cast<std::size_t>(c.lines), "tag");
    std::string bytes = tag_bytes::File(c.stored, lines);
    ScratchDir::Write("KW.TAG", bytes);
    TagFile tags;
    std::int64_t pointer = -7;
    EXPECT_EQ(tags.Open("KW.TAG", pointer), c.status) << c.lines << " lines, " << c.stored;
    if (c.status == TagStatus::kOk) {
      EXPECT_EQ(pointer, c.pointer) << c.lines << " lines, " << c.stored;
    }
    EXPECT_EQ(ScratchDir::Read("KW.TAG"), bytes);  // opening writes nothing
  }
}

TEST(TagFile, APointerThatWouldNotFitIn16BitsWrapsToZero) {
  ScratchDir dir;
  // 32768 lines (empty ones, all zeros): the pointer after 32767 has no
  // 16-bit value, so it starts again at the first line.
  ScratchDir::Write("KW.TAG", tag_bytes::Header(32767));
  // Growing the file fills it with zeros, and a record whose length byte is 0 is an empty line.
  std::filesystem::resize_file("KW.TAG", 64 * (32768 + 1));
  TagFile tags;
  std::int64_t pointer = -7;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  EXPECT_EQ(tags.line_count(), 32768);
  // The line count alone would let 32768 stand, since it is not past 32768 lines; the 16-bit limit
  // is what brings it to 0.
  EXPECT_EQ(pointer, 0);
  ASSERT_EQ(tags.Close(pointer), TagStatus::kOk);
  EXPECT_EQ(tag_bytes::Pointer(ScratchDir::Read("KW.TAG")), 0);
}

TEST(TagFile, RefusesAnythingButATagFileWithoutTouchingIt) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The last case differs from a good tag file only in the case of its five letters, so nothing
  // else can be the reason for refusing it.
  const Case cases[] = {
      {"empty file", ""},
      {"half a header", tag_bytes::Header(-1).substr(0, 30)},
      {"a letter", "Dear John,\r\n" + std::string(100, 'x') + "\r\n"},
      {"magic in lower case", "kwtag" + tag_bytes::File(-1, {"a"}).substr(5)},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    ScratchDir::Write("letter.doc", c.bytes);
    {
      // The inner block ends the TagFile before the bytes are compared, so a write made on
      // destruction would show too.
      TagFile tags;
      std::int64_t pointer = 0;
      EXPECT_EQ(tags.Open("LETTER.DOC", pointer), TagStatus::kIncompatible) << c.what;
    }
    EXPECT_EQ(ScratchDir::Read("letter.doc"), c.bytes) << c.what;
  }
}

TEST(TagFile, IgnoresAPartialTrailingRecordAndAppendsOverIt) {
  ScratchDir dir;
  // The stored pointer 1 would be line 2 if the partial record counted.
  ScratchDir::Write("KW.TAG", tag_bytes::File(1, {"a"}) + "\x05junk");
  TagFile tags;
  std::int64_t pointer = -7;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  EXPECT_EQ(tags.line_count(), 1);
  EXPECT_EQ(pointer, 0);
  ASSERT_EQ(tags.Append("b"), TagStatus::kOk);
  ASSERT_EQ(tags.Close(pointer), TagStatus::kOk);
  // The new record starts at byte 128, where the five stray bytes stood, and covers them whole;
  // the file ends at 192 bytes.
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(0, {"a", "b"}));
}

TEST(TagFile, ReadLineWrapsNumbersAndNeverReadsPastFiftyFiveCharacters) {
  ScratchDir dir;
  std::string damaged(64, 'd');
  // A length byte of 200 points far beyond the 64-byte record; the read has to stop at the 55
  // characters a record can hold.
  damaged[0] = static_cast<char>(200);
  ScratchDir::Write("KW.TAG", tag_bytes::File(-1, {"one", "two", "three"}) + damaged);
  TagFile tags;
  std::int64_t pointer = 0;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  std::string_view text;
  struct Case {
    std::int64_t k;
    std::string text;
  };
  const Case cases[] = {
      {1, "one"}, {3, "three"}, {5, "one"}, {0, std::string(55, 'd')}, {-9, std::string(55, 'd')}};
  for (const Case& c : cases) {
    ASSERT_EQ(tags.ReadLine(c.k, text), TagStatus::kOk) << c.k;
    EXPECT_EQ(text, c.text) << c.k;
  }

  ScratchDir::Write("EMPTY.TAG", tag_bytes::Header(-1));
  TagFile empty;
  ASSERT_EQ(empty.Open("EMPTY.TAG", pointer), TagStatus::kOk);
  // Old text in the view shows that reading from a file without lines clears it and does not just
  // leave it alone.
  text = "stale";
  EXPECT_EQ(empty.ReadLine(1, text), TagStatus::kOk);
  EXPECT_EQ(text, "");
}

TEST(TagFile, CloseChangesOnlyThePointerOfTheHeader) {
  ScratchDir dir;
  std::string header = tag_bytes::Header(0);
  header[5] = 2;  // a version this program does not judge
  // Gives the rest of the header distinct bytes, so that a Close that rebuilt the header would be
  // noticed.
  for (std::size_t i = 9; i < 64; ++i) header[i] = static_cast<char>(i);
  ScratchDir::Write("KW.TAG", header + tag_bytes::Line("x") + tag_bytes::Line("y"));
  TagFile tags;
  std::int64_t pointer = 0;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  ASSERT_EQ(pointer, 1);
  ASSERT_EQ(tags.Close(pointer), TagStatus::kOk);
  std::string expected = header;
  // The low byte of the pointer, now 1; the high byte in header[8] stays 0.
  expected[7] = 1;
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), expected + tag_bytes::Line("x") + tag_bytes::Line("y"));
}

TEST(TagFile, LongFilesReadBackLineForLineAcrossBlocks) {
  ScratchDir dir;
  constexpr int kLines = 40000;  // more than two blocks of appends and reads
  // Lengths vary from block to block, so that a record left over from an
  // earlier block would show.
  auto text_of = [](std::int64_t k) {
    return std::string(static_cast<std::size_t>(k % 50), '-') + std::to_string(k);
  };
  std::vector<std::string> all;
  for (int k = 1; k <= kLines; ++k) all.push_back(text_of(k));
  std::string_view text;
  {
    TagFile tags;
    std::int64_t pointer = 0;
    ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
    for (const std::string& line : all) ASSERT_EQ(tags.Append(line), TagStatus::kOk);
    // Some lines are on disk by now, the last ones still waiting.
    for (std::int64_t k : {1, 16384, 16385, kLines}) {
      ASSERT_EQ(tags.ReadLine(k, text), TagStatus::kOk);
      EXPECT_EQ(text, text_of(k));
    }
    ASSERT_EQ(tags.Close(pointer), TagStatus::kOk);
  }
  // Also shows that the reads made between appending and closing did not disturb the lines still
  // waiting to be written.
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(0, all));
  TagFile tags;
  std::int64_t pointer = 0;
  ASSERT_EQ(tags.Open("KW.TAG", pointer), TagStatus::kOk);
  // The first run stored 0, so the second one gets 1.
  EXPECT_EQ(pointer, 1);
  ASSERT_EQ(tags.line_count(), kLines);
  for (int k = 1; k <= kLines; ++k) {
    ASSERT_EQ(tags.ReadLine(k, text), TagStatus::kOk);
    ASSERT_EQ(text, text_of(k));
  }
}

TEST(TagFile, AnExistingFileThatCannotBeWrittenIsNeverCreatedAnew) {
  ScratchDir dir;
  std::string bytes = tag_bytes::File(0, {"keep"});
  ScratchDir::Write("KW.TAG", bytes);
  // Needs an ordinary user, as these permission bits do not keep root from writing.
  chmod("KW.TAG", 0444);
  TagFile tags;
  std::int64_t pointer = 0;
  // The name is given in lower case, so the existing file has to be found under its other
  // spelling; taking it for missing could create a second file beside it.
  EXPECT_EQ(tags.Open("kw.tag", pointer), TagStatus::kCannotCreate);
  EXPECT_EQ(ScratchDir::Read("KW.TAG"), bytes);
  EXPECT_EQ(tags.Open("NODIR/KW.TAG", pointer), TagStatus::kCannotCreate);
}

}  // namespace
