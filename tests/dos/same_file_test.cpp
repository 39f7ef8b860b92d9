/*
 * Checks that dos::SameFile compares the files that two names lead to, and not the spelling of the
 * names or the bytes inside. Soft links, hard links and detours through .. all lead to one file
 * here.
 */
#include "platform/dos/same_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

TEST(SameFile, FollowsNamesAndLinksToTheFileItself) {
  ScratchDir dir;
  ScratchDir::Write("Data/kw.tag", "a");
  ScratchDir::Write("other.tag", "a");
  std::filesystem::create_symlink("Data/kw.tag", "soft.tag");
  std::filesystem::create_hard_link("Data/kw.tag", "hard.tag");
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Data/kw.tag", "Data/kw.tag", true},  {"Data/kw.tag", "./Data/../Data/kw.tag", true},
      {"soft.tag", "Data/kw.tag", true},     {"hard.tag", "soft.tag", true},
      {"other.tag", "Data/kw.tag", false},  // the same bytes are not the same file
      {"missing.tag", "missing.tag", false}, {"Data/kw.tag", "missing.tag", false},
  };
  // A missing name matches nothing, not even itself, since there is no file to compare.
  for (const Case& c : cases) EXPECT_EQ(dos::SameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
