/*
 * Reads and rewrites the key list kept inside a reader executable, using small files made up for
 * the purpose. A file is written to the scratch directory, opened as a Target, loaded into a
 * command table and, in some tests, written back and compared byte for byte. The list follows an
 * id and a length word; an entry is a length byte, the keys and a command code, and a zero length
 * ends the list. Input that cannot be used must end the program with exit code 1.
 */
#include "reader/keyboard_area.h"

#include <gtest/gtest.h>

#include "keyboard/keyboard_load.h"
#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "reader/key_text.h"
#include "tests/support/scratch_dir.h"

namespace keyboard {
namespace {

using testing::Bytes;
using testing::Entry;
using testing::ExitCodeOf;
using testing::Rig;

constexpr std::size_t kAreaAt = 5000;           // where the id starts in the fixture
constexpr std::int64_t kListAt = kAreaAt + 28;  // after the id and the length word

// A reader executable: filler, a decoy id in lower case, the area, a tail.
Bytes Reader(const Bytes& area, std::size_t tail = 500) {
  Bytes file = testing::Filler(kAreaAt);
  const std::string_view decoy = "Keyboard Installation Area";
  // The decoy lies before the real area, so a search that ignored case would stop there and take
  // filler for the length word.
  std::copy(decoy.begin(), decoy.end(), file.begin() + 1000);
  return testing::Concat({file, area, testing::Filler(tail, 0x99)});
}

class KeyboardAreaTest : public ::testing::Test {
 protected:
  void OpenReader(const Bytes& contents) {
    testing::WriteBytes(path_, contents);
    target_.OpenTarget(path_, "1.00");
  }
  Bytes FileNow() { return testing::ReadBytes(path_); }
  std::string Plain() const { return rig_.backend.plain_output(); }

  // Order matters, as members are built from the top down: path_ needs dir_, and target_ needs the
  // layer in rig_. They are destroyed in reverse, so the target goes before the things it uses.
  ScratchDir dir_{ScratchDir::kStay};
  std::string path_ = dir_.File("KW.EXE");
  Rig rig_;
  Target target_{rig_.layer};
};

TEST_F(KeyboardAreaTest, ReadsTheListBehindTheLengthWord) {
  Bytes reader = Reader(testing::KeyboardArea(
      300, {Entry({0x00, 0x4B}, 0), Entry({0x13}, 0), Entry({0x0B, 0x02}, 52)}));
  OpenReader(reader);
  KeyboardArea area = ReadKeyboardArea(target_);
  // The id is 26 bytes and the length word 2, so the list begins at 5000 + 28 = 5028.
  EXPECT_EQ(area.list_position, kListAt);
  EXPECT_EQ(area.len, 300);
  // The list bytes are compared up to the end of the area, although the length word says only 300.
  EXPECT_TRUE(std::equal(area.list.begin(), area.list.end() - 1,
                         reader.begin() + static_cast<std::ptrdiff_t>(kListAt)));
  // This zero does not come from the file, where the tail's 0x99 follows the area. It gives even a
  // full list an end mark.
  EXPECT_EQ(area.list[2048], 0);
}

TEST_F(KeyboardAreaTest, ALengthOf2048IsAcceptedAnd2049Refused) {
  OpenReader(Reader(testing::KeyboardArea(2048, {Entry({0x13}, 0)})));
  EXPECT_EQ(ReadKeyboardArea(target_).len, 2048);

  Rig rig;
  Target target(rig.layer);
  Bytes reader = Reader(testing::KeyboardArea(2049, {Entry({0x13}, 0)}));
  testing::WriteBytes(path_, reader);
  target.OpenTarget(path_, "1.00");
  // ExitCodeOf gives -1 when the action returns normally, so a 1 proves both that the program
  // ended and with which code.
  EXPECT_EQ(ExitCodeOf([&] { ReadKeyboardArea(target); }), 1);
  EXPECT_EQ(rig.backend.plain_output(),
            "\r\nTR^.Len = 2049 max is 2048\r\n"
            "Command list is too large. TESTKW.EXE may be corrupted.\r\n");
  EXPECT_EQ(testing::ReadBytes(path_), reader);
}

TEST_F(KeyboardAreaTest, AMissingIdIsFatal) {
  OpenReader(testing::Filler(70000));
  EXPECT_EQ(ExitCodeOf([&] { ReadKeyboardArea(target_); }), 1);
  EXPECT_EQ(Plain(), "\r\nUnable to locate keyboard installation area\r\n");
}

TEST_F(KeyboardAreaTest, AnAreaCutShortByTheEndOfTheFileIsFatal) {
  // The length of 100 would fit, but the file stops after 2000 list bytes. The read wants 2048, so
  // the missing 48 are an error.
  Bytes area = testing::KeyboardArea(100, {Entry({0x13}, 0)}, 2000);
  OpenReader(Reader(area, 0));
  EXPECT_EQ(ExitCodeOf([&] { ReadKeyboardArea(target_); }), 1);
  EXPECT_EQ(Plain(), "\r\nI/O error reading from " + path_ + "\r\n");
}

TEST_F(KeyboardAreaTest, ADamagedAreaIsRefusedAndNothingWritten) {
  struct Case {
    const char* what;
    std::vector<Bytes> entries;
    std::string message;
  } cases[] = {
      {"seven key bytes",
       {Entry({0x13}, 0), Entry({1, 2, 3, 4, 5, 6, 7}, 9)},
       "Keyboard installation area damaged: entry at byte 5031 has 7 key bytes, max 6"},
      {"code 255",
       {Entry({0x00, 0x3B}, 255)},
       "Keyboard installation area damaged: entry at byte 5028 has command code 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    Target target(rig.layer);
    Bytes reader = Reader(testing::KeyboardArea(400, c.entries));
    testing::WriteBytes(path_, reader);
    target.OpenTarget(path_, "1.00");
    // Positions in the messages count from the start of the file. The first entry is at 5028 and
    // takes three bytes, length, key and code, so the second one is at 5031.
    EXPECT_EQ(ExitCodeOf([&] { LoadKeyboard(target); }), 1);
    EXPECT_EQ(rig.backend.plain_output(), "\r\n" + c.message + "\r\n");
    EXPECT_EQ(testing::ReadBytes(path_), reader);
  }
}

TEST_F(KeyboardAreaTest, AThirdDefinitionIsReportedOnRowOneAndDropped) {
  OpenReader(Reader(testing::KeyboardArea(
      200, {Entry({0x00, 0x4B}, 0), Entry({0x13}, 0), Entry({0x01}, 0), Entry({0x00, 0x48}, 4)})));
  // The first two definitions in file order become primary and secondary. The third, 0x01, is
  // dropped with a warning, and loading goes on to command 4.
  LoadedKeyboard kb = LoadKeyboard(target_);
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 1),
            "Warning: more than 2 definitions for command Character left");
  EXPECT_EQ(headless::Attributes(rig_.pc.screen, 1, 1, 1), "17");
  EXPECT_EQ(headless::Attributes(rig_.pc.screen, 1, 80, 1), "17");
  EXPECT_EQ(KeyText(kb.table[0].primary.sequence), "<Lft>");
  EXPECT_EQ(KeyText(kb.table[0].secondary.sequence), "<CtrlS>");
  EXPECT_EQ(kb.restore, kb.table);

  WriteKeyboardArea(target_, kb.area, kb.table);
  // Read without closing the target, so the written bytes must already have reached the file.
  Bytes written = FileNow();
  const Bytes expected =
      testing::Concat({Entry({0x00, 0x4B}, 0), Entry({0x13}, 0), Entry({0x00, 0x48}, 4)});
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), written.begin() + kListAt));
  // The three entries kept take 4 + 3 + 4 = 11 bytes where the old list had 14. The zero behind
  // them keeps the old remainder from being read as an entry.
  EXPECT_EQ(written[static_cast<std::size_t>(kListAt) + expected.size()], 0);
}

TEST_F(KeyboardAreaTest, WritingPutsExactlyLenBytesBackSortedAndWithoutTheLastTwoCodes) {
  // Behind the list's end, bytes that belong to the area but not to the list
  // (after Len) must survive the write.
  Bytes area = testing::KeyboardArea(40, {Entry({0x00, 0x3C}, 254), Entry({0x05}, 9),
                                          Entry({0x00, 0x3B}, 253), Entry({0x00, 0x50}, 5)});
  std::fill(area.begin() + 28 + 40, area.end(), 0x77);
  Bytes reader = Reader(area);
  OpenReader(reader);
  LoadedKeyboard kb = LoadKeyboard(target_);
  // Codes 253 and 254 are loaded like others, yet their entries are absent from the expected list
  // below.
  EXPECT_EQ(KeyText(kb.table[253].primary.sequence), "<F1>");
  EXPECT_EQ(KeyText(kb.table[254].primary.sequence), "<F2>");
  WriteKeyboardArea(target_, kb.area, kb.table);
  target_.CloseTarget();

  Bytes expected = reader;
  Bytes list = testing::Concat({Entry({0x00, 0x50}, 5), Entry({0x05}, 9)});
  // The two entries take 7 bytes and zeros fill the other 33 of Len, which wipes what the left-out
  // entries occupied.
  list.resize(40, 0);
  std::copy(list.begin(), list.end(), expected.begin() + kListAt);
  EXPECT_EQ(FileNow(), expected);
}

TEST_F(KeyboardAreaTest, AnEmptyListIsWrittenAsLenZeros) {
  Bytes area = testing::KeyboardArea(64, {}, 2048, 0x00);
  area[28] = 0;
  std::fill(area.begin() + 29, area.begin() + 28 + 64, 0x55);  // behind the end mark
  Bytes reader = Reader(area);
  OpenReader(reader);
  LoadedKeyboard kb = LoadKeyboard(target_);
  // The zero length byte at the front ends the list at once, so the 0x55 bytes behind it are not
  // taken for entries.
  for (const CommandEntry& e : kb.table) EXPECT_TRUE(e.primary.sequence.empty());
  WriteKeyboardArea(target_, kb.area, kb.table);
  Bytes expected = reader;
  std::fill(expected.begin() + kListAt, expected.begin() + kListAt + 64, 0);
  EXPECT_EQ(FileNow(), expected);
}

TEST_F(KeyboardAreaTest, AListThatWouldNotFitIsRefusedBeforeWriting) {
  // 2 entries of 4 and 3 bytes in an area of 10: 7 + 4 zero bytes do not fit.
  Bytes reader = Reader(testing::KeyboardArea(10, {Entry({0x00, 0x3B}, 1), Entry({0x13}, 2)}));
  OpenReader(reader);
  LoadedKeyboard kb = LoadKeyboard(target_);
  EXPECT_EQ(ListFitProblem(kb.table, 11), "");
  EXPECT_EQ(ListFitProblem(kb.table, 10),
            "Too many keys: the list needs 11 of the area's 10 bytes; nothing written");
  // The write makes the same check before it touches the file, so a caller who skipped
  // ListFitProblem still cannot spill over the area.
  EXPECT_EQ(ExitCodeOf([&] { WriteKeyboardArea(target_, kb.area, kb.table); }), 1);
  EXPECT_EQ(Plain(),
            "\r\nToo many keys: the list needs 11 of the area's 10 bytes; nothing written\r\n");
  EXPECT_EQ(FileNow(), reader);
}

TEST_F(KeyboardAreaTest, ReadWriteReadKeepsEveryKey) {
  std::vector<Bytes> entries;
  // 75 commands, the even codes 0 to 148, get two entries of 4 bytes, 600 bytes in all. Keys
  // repeat between commands, so loading must keep the same key under several codes.
  for (int code = 0; code < 150; code += 2) {
    entries.push_back(Entry({0x00, static_cast<std::uint8_t>(0x3B + code % 10)},
                            static_cast<std::uint8_t>(code)));
    entries.push_back(
        Entry({0x0B, static_cast<std::uint8_t>('0' + code % 10)}, static_cast<std::uint8_t>(code)));
  }
  OpenReader(Reader(testing::KeyboardArea(2048, entries)));
  LoadedKeyboard first = LoadKeyboard(target_);
  // Replaces a scan code key by two ordinary bytes, so that an edit has to survive the file as
  // well as the loaded keys.
  first.table[10].primary.sequence = KeySequence{0x11, 0x31};
  WriteKeyboardArea(target_, first.area, first.table);
  target_.CloseTarget();

  // The new rig and target share no state with the closed one, so the second table can come from
  // the file alone.
  Rig rig;
  Target target(rig.layer);
  target.OpenTarget(path_, "1.00");
  LoadedKeyboard second = LoadKeyboard(target);
  EXPECT_EQ(second.table, first.table);
  EXPECT_EQ(KeyText(second.table[10].primary.sequence), "<CtrlQ>1");
}

}  // namespace
}  // namespace keyboard
