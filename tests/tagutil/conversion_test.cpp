/*
 * Checks both directions between a text file and a tag file by calling the conversion functions
 * directly. Each case works in a fresh scratch directory that is also the current one, so plain
 * names reach its files. Results are compared as whole files with images from tag_bytes::File,
 * whose first argument is the stored pointer; a successful run in either direction moves it on by
 * one. Fatal ends arrive as a dos::ProgramExit exception.
 */
#include "tagutil/conversion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/program_exit.h"
#include "tests/support/scratch_dir.h"
#include "tests/tagutil/tag_bytes.h"

namespace {

TEST(ConvertToTags, StoresEachNonEmptyLineAsFoundCutToFiftyFive) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> tags;
  };
  // Only the first 55 characters may be stored; the 15 b's must vanish rather than start a second
  // tag.
  const std::string seventy = std::string(55, 'a') + std::string(15, 'b');
  const Case cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF", "one\ntwo\n", {"one", "two"}},
      {"CR", "one\rtwo", {"one", "two"}},
      {"Ctrl+Z ends the file", "one\r\n\x1Atwo\r\n", {"one"}},
      {"empty lines skipped, blank lines kept", "\r\n\r\n  \r\n\n\tx\r\n\r\n", {"  ", "\tx"}},
      {"70 characters", seventy + "\r\nnext\r\n", {std::string(55, 'a'), "next"}},
      {"exactly 55", std::string(55, 'c') + "\n", {std::string(55, 'c')}},
      {"duplicates stay", "same\nsame\n", {"same", "same"}},
      {"8-bit bytes untranslated", "\x82t\xE9\xFF\r\n", {"\x82t\xE9\xFF"}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScratchDir::Write("IN.TXT", c.text);
    std::ostringstream console;
    ASSERT_NO_THROW(tagutil::ConvertToTags("IN.TXT", "KW.TAG", console)) << c.what;
    EXPECT_EQ(console.str(), "") << c.what;
    // Even the empty input leaves a complete file: a header with pointer 0 and no lines.
    EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(0, c.tags)) << c.what;
  }
}

TEST(ConvertToTags, AppendsAfterTheLinesAlreadyThere) {
  ScratchDir dir;
  ScratchDir::Write("KW.TAG", tag_bytes::File(0, {"old one", "old two"}));
  ScratchDir::Write("IN.TXT", "new\r\nold one\r\n");
  std::ostringstream console;
  tagutil::ConvertToTags("IN.TXT", "KW.TAG", console);
  // The pointer goes from 0 to 1, and the second "old one" shows that new lines are not checked
  // against stored ones.
  EXPECT_EQ(ScratchDir::Read("KW.TAG"),
            tag_bytes::File(1, {"old one", "old two", "new", "old one"}));
}

TEST(ExtractTags, AppendsEveryLineWithCrLfAndCreatesTheOutputWhenMissing) {
  struct Case {
    const char* what;
    std::vector<std::string> tags;
    bool output_exists;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"new output", {"one", "  ", "three"}, false, "", "one\r\n  \r\nthree\r\n"},
      {"after existing text", {"one"}, true, "mine\r\n", "mine\r\none\r\n"},
      {"over an old Ctrl+Z", {"one"}, true, "mine\r\n\x1A", "mine\r\none\r\n"},
      {"no lines, new output", {}, false, "", ""},
      {"no lines, existing output", {}, true, "mine\r\n\x1A", "mine\r\n\x1A"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ScratchDir::Write("KW.TAG", tag_bytes::File(-1, c.tags));
    if (c.output_exists) ScratchDir::Write("OUT.TXT", c.before);
    std::ostringstream console;
    ASSERT_NO_THROW(tagutil::ExtractTags("KW.TAG", "OUT.TXT", console)) << c.what;
    EXPECT_EQ(console.str(), "") << c.what;
    // Read gives "" for a missing file too, so the case without lines needs this check of its own.
    ASSERT_TRUE(std::filesystem::exists("OUT.TXT")) << c.what;
    EXPECT_EQ(ScratchDir::Read("OUT.TXT"), c.after) << c.what;
    // Extraction writes to its input as well: the pointer goes from -1 to 0, even with no lines.
    EXPECT_EQ(ScratchDir::Read("KW.TAG"), tag_bytes::File(0, c.tags)) << c.what;
  }
}

TEST(Conversions, FatalErrorsWriteTheirLinesAndCarryTheCode) {
  ScratchDir dir;
  ScratchDir::Write("letter.doc", "Dear John,\r\n");
  ScratchDir::Write("IN.TXT", "tag\r\n");
  std::ostringstream console;
  try {
    tagutil::ConvertToTags("IN.TXT", "LETTER.DOC", console);
    ADD_FAILURE() << "no fatal end";
  } catch (const dos::ProgramExit& end) {
    // The exception carries the full 547; as a process exit status only the low byte, 35, would
    // remain.
    EXPECT_EQ(end.code, 547);
  }
  EXPECT_EQ(console.str(), "Incompatible tag file.\nError 547 halting!\n");
  EXPECT_EQ(ScratchDir::Read("letter.doc"), "Dear John,\r\n");
}

}  // namespace
