#include "ansiview/console_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <utility>

#include "tests/ansiview/test_support.h"

namespace ansiview {
namespace {

using ansiview_test::MemoryFile;

std::string Through(OutputTable table, std::string_view bytes) {
  MemoryFile file;
  {
    ConsoleDevice console(file.fd(), std::move(table));
    console.Write(bytes);
    EXPECT_EQ(console.Finish(), dos::Error::kNone);
  }
  return file.Contents();
}

struct Glyph {
  std::string cp437;
  std::string utf8;
};

TEST(ConsoleDevice, TranslatesCp437TextToUtf8) {
  const Glyph glyphs[] = {
      {"A z~", "A z~"},
      {"\x01\x02\x03", "\u263A\u263B\u2665"},
      {"\x10\x11\x1f", "\u25BA\u25C4\u25BC"},
      {"\x0b\x0c\x0e\x0f\x05", "\u2642\u2640\u266B\u263C\u2663"},
      {"\xc9\xcd\xbb\xb1\xdb", "\u2554\u2550\u2557\u2592\u2588"},
      {"\x9b\x9d\x80\x82", "\u00A2\u00A5\u00C7\u00E9"},
      {"\x7f\xff", "\u2302\u00A0"},
      {std::string(1, '\0'), " "},
      // The controls the drivers acted on stay controls.
      {"\x07\x08\t\r\n", "\x07\x08\t\r\n"},
  };
  for (const Glyph& g : glyphs) {
    EXPECT_EQ(Through(OutputTable::Utf8(), g.cp437), g.utf8) << testing::PrintToString(g.cp437);
  }
}

TEST(ConsoleDevice, PassedSequencesAreNotTranslated) {
  EXPECT_EQ(Through(OutputTable::Utf8(), "\x1b[1;33m\xdb\x1b[0m"), "\x1b[1;33m\u2588\x1b[0m");
  EXPECT_EQ(Through(OutputTable::Utf8(), "a\x1b]0;\xdb\x07z"), "az");
}

TEST(ConsoleDevice, RawOutputKeepsCp437Bytes) {
  EXPECT_EQ(Through(OutputTable::Raw(), "A\xc9\xcd\xbb\xa0\xff\x7f\r\n\x07\x1b[1m"),
            "A\xc9\xcd\xbb\xa0\xff\x7f\r\n\x07\x1b[1m");
  // C1 bytes would be CSI, OSC, DCS... to a terminal not in UTF-8 mode.
  EXPECT_EQ(Through(OutputTable::Raw(),
                    "5\x9b"
                    "6n\x9d"
                    "0;t\x07"),
            "5?6n?0;t\x07");
  EXPECT_EQ(Through(OutputTable::Raw(), std::string("\x00\x05\x0e\x0f\x18", 5)), " ????");
}

TEST(ConsoleDevice, RawOutputNeverHoldsAControlTheDriversLacked) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x1b) all += static_cast<char>(b);
  }
  std::string out = Through(OutputTable::Raw(), all);
  ASSERT_EQ(out.size(), all.size());
  for (char c : out) {
    auto b = static_cast<unsigned char>(c);
    bool control = b < 0x20 || (b >= 0x80 && b <= 0x9f);
    bool allowed = b == 0x07 || b == 0x08 || b == 0x09 || b == 0x0a || b == 0x0d;
    EXPECT_TRUE(!control || allowed) << "byte " << int{b};
  }
}

TEST(ConsoleDevice, LocaleOutputKeepsTheControlsAndSequences) {
  const OutputTable latin1 = OutputTable::ForLocale(dos::LocaleText::ForCharset("ISO-8859-1"));
  EXPECT_EQ(Through(latin1, "\x1b[1mCaf\x82\x1b[0m \xc9\xcd\xbb\r\n\x07\t\x08"),
            "\x1b[1mCaf\xe9\x1b[0m +=+\r\n\x07\t\x08");
  // Long runs take the fast path for ASCII: the same bytes either way.
  const std::string text = "Plain words, then a frame: \xc9\xcd\xcd\xbb and \x9c 5 ";
  EXPECT_EQ(Through(latin1, text + text),
            "Plain words, then a frame: +==+ and \xa3 5 "
            "Plain words, then a frame: +==+ and \xa3 5 ");
  const OutputTable ascii = OutputTable::ForLocale(dos::LocaleText::ForCharset("ANSI_X3.4-1968"));
  EXPECT_EQ(Through(ascii, std::string("\x00\x05\x0e\x82\x9b", 5)), " *dec");
}

TEST(ConsoleDevice, VerbatimOutputKeepsEveryByteButNoDroppedSequence) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x1b) all += static_cast<char>(b);
  }
  EXPECT_EQ(Through(OutputTable::Verbatim(), all), all);
  EXPECT_EQ(Through(OutputTable::Verbatim(), "\x82\x1b]2;title\x07\x1b[31m\x9b"),
            "\x82\x1b[31m\x9b");
}

TEST(ConsoleDevice, LongTextCrossesManyBuffers) {
  // Nine times the buffer once expanded to UTF-8, and long enough for the
  // table of pairs to be made on the way.
  std::string blocks(std::size_t{3} << 20, '\xdb');
  std::string out = Through(OutputTable::Utf8(), "x" + blocks + "\x1b[0my");
  ASSERT_EQ(out.size(), 1 + blocks.size() * 3 + 5);
  EXPECT_EQ(out.substr(0, 4), "x\u2588");
  EXPECT_EQ(out.substr(out.size() - 8), "\u2588\x1b[0my");
  EXPECT_EQ(out.find_first_not_of("\xe2\x96\x88", 1), out.size() - 5);
}

// The filter fed whole, with each byte of its text translated on its own.
class Reference : public FilteredOutput {
 public:
  explicit Reference(const OutputTable& table) : table_(table) {}
  void Text(std::string_view text) override {
    for (char c : text) out += table_.Bytes(static_cast<std::uint8_t>(c));
  }
  void Sequence(std::string_view sequence) override { out += sequence; }
  std::string out;

 private:
  const OutputTable& table_;
};

TEST(ConsoleDevice, AgreesWithTheFilterOnRandomPieces) {
  // Plain runs long enough for the sixteen-byte sweep, runs of glyphs of
  // odd and even length, and sequences good and bad (a long colour one, the
  // drivers' modes, cursor moves, an erase a terminal takes otherwise), cut
  // at random places.
  const std::string_view kPieces[] = {
      "abcdefghijkl",
      "Hi there",
      "\x1b[1;33m",
      "\x1b[",
      "0m",
      "\x1b]0;t\x07",
      "\xc9\xcd",
      "\r\n",
      "\x1b[?25l",
      "\x01",
      "\x7f~",
      "\x1b",
      "\"",
      "\x9b",
      "\t",
      "a line of plain words\r\n",
      "\xdb\xdb\xdb\xb2\xb2\xb1\xb1\xb0\xb0\xb0\xb0\xb1\xb1\xb2\xb2\xdb\xdb",
      "\x82t\x82 \x84",
      "\x1b[m",
      "\x1b[0;1;33;44;5;7;1;33;44;5m",
      "\x1b[=7h",
      "\x1b[3C",
      "\x1b[3J",
      "\x1b[12;40H"};
  std::mt19937 random(99);
  for (int round = 0; round < 800; ++round) {
    std::string input;
    // Every eighth message is kilobytes long, past the look ahead over its
    // sequences.
    const auto most = round % 8 == 7 ? 600U : 30U;
    for (int i = 0, n = static_cast<int>(random() % most); i < n; ++i) {
      input += kPieces[random() % std::size(kPieces)];
    }
    OutputTable table = round % 2 == 0 ? OutputTable::Utf8() : OutputTable::Raw();
    // A long message's table of pairs, in half of the rounds of each kind.
    if (round % 4 >= 2) table.MakePairs();
    Reference reference(table);
    SequenceFilter filter;
    filter.Feed(input, reference);
    filter.Finish();

    // In short pieces, and in one piece, where the text and the sequences
    // between its runs are taken in a single sweep.
    for (bool whole : {false, true}) {
      MemoryFile file;
      {
        ConsoleDevice console(file.fd(), table);
        for (std::size_t at = 0; at < input.size();) {
          std::size_t n = whole ? input.size() : 1 + random() % 17;
          console.Write(std::string_view(input).substr(at, n));
          at += n;
        }
        console.Finish();
      }
      ASSERT_EQ(file.Contents(), reference.out)
          << testing::PrintToString(input) << ", whole " << whole;
    }
  }
}

TEST(ConsoleDevice, ClearScreenHomesAndErases) {
  MemoryFile file;
  ConsoleDevice console(file.fd(), OutputTable::Utf8());
  console.ClearScreen();
  console.Write("\x1b[1mx");
  console.Flush();
  EXPECT_EQ(file.Contents(), "\x1b[H\x1b[2J\x1b[1mx");
}

TEST(ConsoleDevice, ReportsAFullDiskAndWritesNoMore) {
  int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ConsoleDevice console(full, OutputTable::Utf8());
  console.Write("\x1b[1mhello");
  EXPECT_EQ(console.Finish(), dos::Error::kDiskFull);
  console.Write("more");
  EXPECT_EQ(console.Flush(), dos::Error::kDiskFull);
  ::close(full);
}

TEST(ConsoleDevice, ReportsAWriteToAClosedDevice) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[1]);
  ConsoleDevice console(fds[0], OutputTable::Raw());  // the read end: never writable
  console.Write("text");
  EXPECT_EQ(console.Finish(), dos::Error::kDiskWrite);
  ::close(fds[0]);
}

}  // namespace
}  // namespace ansiview
