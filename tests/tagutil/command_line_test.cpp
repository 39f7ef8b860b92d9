#include "tagutil/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tagutil::Action;

struct Case {
  std::vector<std::string> args;
  bool kwtag_txt_opens;
  Action action;
  std::string input;
  std::string output;
};

std::string Show(const std::vector<std::string>& args) {
  std::string s = "quipper";
  for (const std::string& a : args) s += " [" + a + "]";
  return s;
}

TEST(CommandLine, ChoosesTheActionAndTheNames) {
  const Action U = Action::kUsage, C = Action::kConvert, X = Action::kExtract;
  const Case cases[] = {
      // No arguments: KWTAG.TXT decides.
      {{}, false, U, "", ""},
      {{}, true, C, "KWTAG.TXT", "KW.TAG"},
      // Options: only a second character X counts, in either switch form.
      {{"/X"}, false, X, "KW.TAG", "KWTAG.TXT"},
      {{"-x"}, false, X, "KW.TAG", "KWTAG.TXT"},
      {{"/xyz"}, false, X, "KW.TAG", "KWTAG.TXT"},
      {{"/Q"}, true, U, "", ""},
      {{"-"}, false, U, "", ""},
      {{"/"}, false, U, "", ""},
      {{"/X", "/Q"}, false, U, "", ""},
      // Wildcards anywhere show the usage, options included.
      {{"/?"}, false, U, "", ""},
      {{"*.TXT"}, false, U, "", ""},
      {{"a.txt", "b?.tag"}, false, U, "", ""},
      // Names: first the input, then the output; a third is one too many.
      {{"a.txt"}, false, C, "A.TXT", "KW.TAG"},
      {{"a.txt", "b.tag"}, false, C, "A.TXT", "B.TAG"},
      {{"A.TXT", "B.TAG", "C"}, false, U, "", ""},
      {{"/x", "mine.tag", "out.txt"}, false, X, "MINE.TAG", "OUT.TXT"},
      {{"mine.tag", "/x"}, false, X, "MINE.TAG", "KWTAG.TXT"},
      {{"mine.tag", "-X", "out.txt"}, false, X, "MINE.TAG", "OUT.TXT"},
      {{"/x", "/x", "a"}, false, X, "A", "KWTAG.TXT"},
      // Only a to z change case; other bytes stay.
      {{"t\xC3\xA4gs.txt"}, false, C, "T\xC3\xA4GS.TXT", "KW.TAG"},
      // A host path below the root is a name, not a switch.
      {{"/tmp/tags.txt"}, false, C, "/TMP/TAGS.TXT", "KW.TAG"},
      {{"/x", "/xfiles/kw.tag", "/tmp/out.txt"}, false, X, "/XFILES/KW.TAG", "/TMP/OUT.TXT"},
      {{"sub/dir/a.txt", "-x"}, false, X, "SUB/DIR/A.TXT", "KWTAG.TXT"},
  };
  for (const Case& c : cases) {
    tagutil::CommandLine line = tagutil::ParseCommandLine(c.args, c.kwtag_txt_opens);
    EXPECT_EQ(line.action, c.action) << Show(c.args);
    if (c.action == Action::kUsage) continue;
    EXPECT_EQ(line.input, c.input) << Show(c.args);
    EXPECT_EQ(line.output, c.output) << Show(c.args);
  }
}

}  // namespace
