#include "platform/dos/name_resolution.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

TEST(ResolveName, FindsEachComponentIgnoringCase) {
  ScratchDir dir;
  ScratchDir::Write("kw.exe", "x");
  ScratchDir::Write("Data/Sub/kw.tag", "x");
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"kw.exe", "kw.exe"},                    // exact
      {"KW.EXE", "kw.exe"},                    // DOS spelling of a lower-case file
      {"DATA/SUB/KW.TAG", "Data/Sub/kw.tag"},  // every component
      {"./KW.EXE", "./kw.exe"},
      {"DATA/NEW.TXT", "Data/NEW.TXT"},  // a new file keeps its name
      {"NOPE/KW.TAG", "NOPE/KW.TAG"},    // nothing matches from NOPE on
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::ResolveName(c.name), c.expected) << c.name;
  EXPECT_EQ(dos::ResolveName(dir.path() + "/DATA/SUB/KW.TAG"), dir.path() + "/Data/Sub/kw.tag");
}

TEST(ResolveName, PrefersTheExactNameAndIsStableAmongSeveralMatches) {
  ScratchDir dir;
  ScratchDir::Write("Kw.Tag", "a");
  ScratchDir::Write("kw.tag", "b");
  EXPECT_EQ(dos::ResolveName("kw.tag"), "kw.tag");
  EXPECT_EQ(dos::ResolveName("KW.TAG"), "Kw.Tag");  // the first in sorted order
}

}  // namespace
