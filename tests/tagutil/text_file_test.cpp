#include "platform/dos/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace {

std::vector<std::string> ReadAll(const std::string& name, std::size_t max_length,
                                 std::size_t buffer_size) {
  dos::TextReader reader(buffer_size);
  EXPECT_EQ(reader.Open(name), dos::Error::kNone);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line, max_length)) lines.emplace_back(line);
  EXPECT_EQ(reader.error(), dos::Error::kNone);
  EXPECT_EQ(reader.Close(), dos::Error::kNone);

  // The loop over all lines gives the same lines, each readable 64 bytes
  // from its start (a record is filled from it with zeros after it, and
  // nothing around it is touched).
  dos::TextReader again(buffer_size);
  EXPECT_EQ(again.Open(name), dos::Error::kNone);
  std::vector<std::string> looped;
  EXPECT_TRUE(again.ForEachLine(max_length, [&looped](std::string_view text) {
    looped.emplace_back(text);
    if (text.size() < 64) {
      std::string record(65, '*');
      dos::CopyZeroPadded63(record.data() + 1, text.data(), text.size());
      EXPECT_EQ(record, "*" + std::string(text) + std::string(63 - text.size(), '\0') + "*");
    }
  }));
  EXPECT_EQ(looped, lines);
  EXPECT_EQ(again.Close(), dos::Error::kNone);
  return lines;
}

struct LineCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

// Every case runs with buffers of 1, 2 and 3 bytes as well, so that a line
// end (and a CR LF pair above all) split between two reads is covered.
TEST(TextReader, SplitsLinesAtLfCrLfAndCrAndStopsAtCtrlZ) {
  const LineCase cases[] = {
      {"LF", "one\ntwo\n", {"one", "two"}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"lone CR", "one\rtwo\r", {"one", "two"}},
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"CR CR LF is an empty line between", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"last line without an end", "one\ntwo", {"one", "two"}},
      {"empty and blank lines", "\n  \n\r\n", {"", "  ", ""}},
      {"empty file", "", {}},
      {"Ctrl+Z ends the text", "one\r\ntwo\x1Athree\r\n", {"one", "two"}},
      {"Ctrl+Z right after a line end", "one\r\n\x1A\r\nlost\r\n", {"one"}},
      {"Ctrl+Z first",
       "\x1A"
       "all\r\n",
       {}},
      {"bytes pass untranslated",
       std::string("\t\x01\xB0\xFF\0x\n", 7),
       {std::string("\t\x01\xB0\xFF\0x", 6)}},
  };
  ScratchDir dir;
  for (const LineCase& c : cases) {
    ScratchDir::Write("T.TXT", c.bytes);
    for (std::size_t buffer :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, dos::TextReader::kDefaultBufferSize}) {
      EXPECT_EQ(ReadAll("T.TXT", 100, buffer), c.lines) << c.what << ", buffer " << buffer;
    }
  }
}

// The plain rule, one byte at a time: LF, CR LF and a lone CR each end a
// line, a last line without an end still counts, and a Ctrl+Z ends the text.
std::vector<std::string> SplitPlainly(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool pending = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1A') break;
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      pending = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      pending = true;
    }
  }
  if (pending) lines.push_back(line);
  return lines;
}

// Two line ends of every kind at every pair of places in a short text, read
// with every buffer size from 1 to 16, so that each end meets each place in a
// block: its start, its end, a CR as the block's last byte with its LF first
// in the next, and the fast path's whole-block searches between.
TEST(TextReader, EveryBufferSizeFindsEveryKindOfEndAtEveryPlace) {
  const std::string text = "xabcdefgh";
  const std::string ends[] = {"\n", "\r", "\r\n"};
  ScratchDir dir;
  for (std::size_t first = 0; first <= text.size(); ++first) {
    for (std::size_t second = first; second <= text.size(); ++second) {
      for (const std::string& first_end : ends) {
        for (const std::string& second_end : ends) {
          const std::string bytes = text.substr(0, first) + first_end +
                                    text.substr(first, second - first) + second_end +
                                    text.substr(second);
          ScratchDir::Write("T.TXT", bytes);
          const std::vector<std::string> expected = SplitPlainly(bytes);
          for (std::size_t buffer = 1; buffer <= 16; ++buffer) {
            ASSERT_EQ(ReadAll("T.TXT", 100, buffer), expected)
                << testing::PrintToString(bytes) << ", buffer " << buffer;
          }
        }
      }
    }
  }
}

// Long blocks are read sixty-four bytes at a time: each kind of end (and a
// Ctrl+Z) at every place around a window's edge, a CR LF split by it, with
// blocks of sizes around the window's. (A block's first line is read on its
// own, and its last bytes are too: the first line is short and the text goes
// on for more than a window after the last end.)
TEST(TextReader, LineEndsAroundTheWindowsOfALongBlock) {
  const std::string ends[] = {"\n", "\r", "\r\n", "\x1A"};
  ScratchDir dir;
  for (std::size_t at = 56; at <= 72; ++at) {
    for (const std::string& end : ends) {
      const std::string bytes = "x\r\n" + std::string(at, 'a') + end + "b\r\n" +
                                std::string(60, 'c') + "\r\n\r\n" + std::string(3, 'd') + end +
                                "e\r\n" + std::string(70, 'f') + "\r\n";
      ScratchDir::Write("T.TXT", bytes);
      const std::vector<std::string> expected = SplitPlainly(bytes);
      for (std::size_t buffer :
           {std::size_t{64}, std::size_t{65}, std::size_t{127}, std::size_t{128}, std::size_t{200},
            dos::TextReader::kDefaultBufferSize}) {
        ASSERT_EQ(ReadAll("T.TXT", 100, buffer), expected)
            << testing::PrintToString(bytes) << ", buffer " << buffer;
      }
    }
  }
}

// The line ends are looked for several bytes at a time: lines of every length
// around that step, with bytes beside the line-end bytes (other controls, 0x7F,
// bytes with the high bit) that must not end a line, and each kind of end.
TEST(TextReader, FindsLineEndsAtEveryPlaceInLongLines) {
  const std::string kinds[] = {"\n", "\r\n", "\r"};
  const std::string filler = std::string("\t\x0B\x0C\x19\x1B\x1F\x7F\x8A\x8D\x9A\xFF", 11) + "abc";
  std::string bytes;
  std::vector<std::string> expected;
  for (std::size_t length = 1; length <= 33; ++length) {
    std::string line;
    for (std::size_t i = 0; i < length; ++i) line += filler[(i + length) % filler.size()];
    bytes += line + kinds[length % 3];
    expected.push_back(line);
  }
  // A Ctrl+Z well inside a long line ends the text there.
  bytes += "0123456789abcdefghij\x1Alost\r\n";
  expected.emplace_back("0123456789abcdefghij");
  ScratchDir dir;
  ScratchDir::Write("T.TXT", bytes);
  for (std::size_t buffer : {std::size_t{7}, std::size_t{9}, dos::TextReader::kDefaultBufferSize}) {
    EXPECT_EQ(ReadAll("T.TXT", 100, buffer), expected) << "buffer " << buffer;
  }
}

TEST(TextReader, KeepsTheFirstCharactersAndSkipsTheRestOfTheLine) {
  ScratchDir dir;
  std::string long_line(70, 'x');
  long_line.replace(0, 5, "12345");
  ScratchDir::Write("T.TXT", long_line + "\r\nshort\r\n" + std::string(5, 'y') + "\r\n");
  for (std::size_t buffer : {std::size_t{4}, dos::TextReader::kDefaultBufferSize}) {
    EXPECT_EQ(ReadAll("T.TXT", 5, buffer), (std::vector<std::string>{"12345", "short", "yyyyy"}));
  }
}

TEST(TextReader, OpenFailuresCarryDosErrors) {
  ScratchDir dir;
  dos::TextReader reader;
  EXPECT_EQ(reader.Open("MISSING.TXT"), dos::Error::kFileNotFound);
  EXPECT_EQ(reader.Open("NODIR/MISSING.TXT"), dos::Error::kPathNotFound);
  std::string_view line;
  EXPECT_FALSE(reader.ReadLine(line, 10));
}

TEST(TextWriter, WritesCrLfLinesThroughTheBuffer) {
  ScratchDir dir;
  {
    dos::TextWriter writer(4);  // smaller than a line: every line flushes
    ASSERT_EQ(writer.Create("Out.Txt"), dos::Error::kNone);
    EXPECT_TRUE(writer.WriteLine("first line"));
    EXPECT_TRUE(writer.WriteLine(""));
    EXPECT_TRUE(writer.WriteLine(std::string("z\0z", 3)));
    EXPECT_EQ(writer.Close(), dos::Error::kNone);
  }
  EXPECT_EQ(ScratchDir::Read("Out.Txt"), std::string("first line\r\n\r\nz\0z\r\n", 19));
  {
    dos::TextWriter writer;
    ASSERT_EQ(writer.Create("OUT.TXT"), dos::Error::kNone);  // resolves to Out.Txt
    EXPECT_TRUE(writer.WriteLine("again"));
  }  // the destructor writes what is buffered
  EXPECT_EQ(ScratchDir::Read("Out.Txt"), "again\r\n");
}

TEST(TextWriter, AppendsAfterTheEndAndOverAnOldCtrlZ) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::string far_mark = std::string("a\r\n\x1A", 4) + std::string(200, 'b');
  const Case cases[] = {
      {"plain text", "old\r\n", "old\r\nnew\r\n"},
      {"no final line end", "old", "oldnew\r\n"},
      {"empty file", "", "new\r\n"},
      {"Ctrl+Z at the end", "old\r\n\x1A", "old\r\nnew\r\n"},
      {"Ctrl+Z padding", "old\r\n\x1A\x1A\x1A\x1A", "old\r\nnew\r\n"},
      {"a mark before the last 128 bytes stays", far_mark, far_mark + "new\r\n"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    ScratchDir::Write("old.txt", c.before);
    dos::TextWriter writer;
    ASSERT_EQ(writer.Append("OLD.TXT"), dos::Error::kNone) << c.what;
    EXPECT_TRUE(writer.WriteLine("new"));
    EXPECT_EQ(writer.Close(), dos::Error::kNone);
    EXPECT_EQ(ScratchDir::Read("old.txt"), c.after) << c.what;
  }
  // With nothing written the old mark stays.
  ScratchDir::Write("old.txt", "old\r\n\x1A");
  dos::TextWriter writer;
  ASSERT_EQ(writer.Append("old.txt"), dos::Error::kNone);
  EXPECT_EQ(writer.Close(), dos::Error::kNone);
  EXPECT_EQ(ScratchDir::Read("old.txt"), "old\r\n\x1A");
}

TEST(TextWriter, OpenFailuresCarryDosErrors) {
  ScratchDir dir;
  ScratchDir::Write("RO.TXT", "keep\r\n");
  chmod("RO.TXT", 0444);
  dos::TextWriter writer;
  EXPECT_EQ(writer.Append("MISSING.TXT"), dos::Error::kFileNotFound);
  EXPECT_EQ(writer.Append("RO.TXT"), dos::Error::kAccessDenied);
  EXPECT_EQ(writer.Create("RO.TXT"), dos::Error::kAccessDenied);
  EXPECT_EQ(writer.Create("NODIR/NEW.TXT"), dos::Error::kPathNotFound);
  EXPECT_EQ(ScratchDir::Read("RO.TXT"), "keep\r\n");
}

TEST(TextWriter, AFullDiskIsReportedAndSticks) {
  ScratchDir dir;
  ScratchDir::Write("FULL.TXT", "");
  FileSizeLimit full(0);
  dos::TextWriter writer(16);
  ASSERT_EQ(writer.Append("FULL.TXT"), dos::Error::kNone);
  EXPECT_TRUE(writer.WriteLine("short"));  // still in the buffer
  EXPECT_FALSE(writer.WriteLine("long enough to flush"));
  EXPECT_EQ(writer.error(), dos::Error::kDiskFull);
  EXPECT_FALSE(writer.WriteLine("x"));
  EXPECT_EQ(writer.Close(), dos::Error::kDiskFull);

  dos::TextWriter late;
  ASSERT_EQ(late.Append("FULL.TXT"), dos::Error::kNone);
  EXPECT_TRUE(late.WriteLine("only buffered"));
  EXPECT_EQ(late.Close(), dos::Error::kDiskFull);
}

}  // namespace
