#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/helpfile/help_file.h"
#include "tests/support/scratch_dir.h"
#include "tests/toolkit/help/help_fixture.h"
#include "tools/help_compiler/help_source.h"

namespace {

using help_compiler::CompiledTopic;
using help_compiler::HelpCompiler;
using help_compiler::SourceError;
using Lines = std::vector<std::string>;

Lines LinesAt(std::string_view body, int width = 60) {
  HelpCompiler compiler(width);
  compiler.AddSource("test.txt", "@topic 1 T\n" + std::string(body));
  return compiler.Finish().at(0).lines;
}

TEST(HelpCompiler, WritesTheDocumentedLayoutByteForByte) {
  const std::string bytes = CompileHelp("@topic 7 Hi\n{key}F1{/key} x\n");
  const std::string expected =
      std::string("QPHELP\x1A\x01", 8) + std::string("\x01\x00", 2) +  // one topic
      std::string("\x27\x00\x00\x00", 4) + std::string(2, '\0') +      // 39 bytes in all
      std::string("\x07\x00\x01\x00", 4) +                             // topic 7, listed
      std::string("\x1C\x00\x00\x00\x0B\x00\x00\x00", 8) +             // record at 28, 11 long
      std::string("\x02Hi", 3) + std::string(2, '\0') +
      "\x02"
      "F1\x03 x";
  EXPECT_EQ(bytes, expected);
}

TEST(HelpCompiler, MarkupBecomesAttributeBytesAndBlanks) {
  struct Case {
    const char* source;
    const char* bytes;
  };
  const Case cases[] = {
      {"{em}Load{/em} reads", "\x01Load\x03 reads"},
      {"press {key}F1{/key}",
       "press \x02"
       "F1\x03"},
      {"{em}a{/em}{key}b{/key}",
       "\x01"
       "a\x02"
       "b\x03"},
      {"{key}Ctrl Enter{/key} keeps its blank",
       "\x02"
       "Ctrl Enter\x03 keeps its blank"},
      {"Ctrl{_}Enter",
       "Ctrl\xFF"
       "Enter"},
      {"no\u00A0break",
       "no\xFF"
       "break"},  // the no-break space is the same hard blank
      {"{{braces} stay", "{braces} stay"},
      {"caf\u00E9 \u2191\u2193 \u2550", "caf\x82 \x18\x19 \xCD"},
      {"| a\tb", "a       b"},
      {"|    indented  as  is", "   indented  as  is"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinesAt(c.source), Lines{c.bytes}) << c.source;
  }
}

TEST(HelpCompiler, FillsParagraphsToTheWidth) {
  struct Case {
    const char* source;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      // Source lines of one paragraph are joined, then filled greedily.
      {"one two three\nfour five six seven eight nine",
       20,
       {"one two three four", "five six seven eight", "nine"}},
      {"  alpha beta gamma", 12, {"  alpha beta", "  gamma"}},
      {"- alpha beta gamma delta\n  epsilon", 14, {"- alpha beta", "  gamma delta", "  epsilon"}},
      // A list item starts a new paragraph even right after text.
      {"intro\n- item", 20, {"intro", "- item"}},
      {"abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      // A style running past the break is closed and reopened.
      {"aaaaaaaaaaaaaaa {key}Ctrl Enter{/key}",
       20,
       {"aaaaaaaaaaaaaaa \x02"
        "Ctrl\x03",
        "\x02"
        "Enter\x03"}},
      {"a\u00A0b c",
       3,
       {"a\xFF"
        "b",
        "c"}},
      // Blank lines at both ends go; those between paragraphs stay.
      {"\n\nfirst\n\n\nsecond\n\n", 20, {"first", "", "", "second"}},
      {"# a comment\ntext\n# another\nmore", 20, {"text more"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinesAt(c.source, c.width), c.lines) << c.source;
  }
}

TEST(HelpCompiler, MarkupRunsAcrossTheLinesOfItsParagraph) {
  HelpCompiler compiler(20);
  compiler.AddSource("test.txt",
                     "@topic 1 One\n"
                     "Press {key}Ctrl\nEnter{/key} or see {see 2}the\nother one{/see}.\n"
                     "@topic 2 Two\ntext\n");
  std::vector<CompiledTopic> topics = compiler.Finish();
  EXPECT_EQ(topics[0].lines, (Lines{"Press \x02"
                                    "Ctrl Enter\x03 or",
                                    "see the other one."}));
  ASSERT_EQ(topics[0].refs.size(), 1u);
  EXPECT_EQ(topics[0].refs[0].line, 1);
  EXPECT_EQ(topics[0].refs[0].column, 4);
  EXPECT_EQ(topics[0].refs[0].width, 13);
}

TEST(HelpCompiler, CrossReferencesKeepTheirPlaceAndStayWhole) {
  HelpCompiler compiler(20);
  compiler.AddSource("test.txt",
                     "@topic 1 One\n"
                     "Look here, see {see 2}the other topic{/see}.\n"
                     "| {em}Next:{/em} {see 2}Two{/see}\n"
                     "@topic 2 Two\n"
                     "@noindex\n"
                     "Back to {see 1}one{/see}\n");
  std::vector<CompiledTopic> topics = compiler.Finish();
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0].lines, (Lines{"Look here, see", "the other topic.", "\x01Next:\x03 Two"}));
  ASSERT_EQ(topics[0].refs.size(), 2u);
  EXPECT_EQ(topics[0].refs[0].line, 1);
  EXPECT_EQ(topics[0].refs[0].column, 0);
  EXPECT_EQ(topics[0].refs[0].width, 15);
  EXPECT_EQ(topics[0].refs[0].target, 2);
  // Columns count cells: the attribute bytes before it take none.
  EXPECT_EQ(topics[0].refs[1].line, 2);
  EXPECT_EQ(topics[0].refs[1].column, 6);
  EXPECT_EQ(topics[0].refs[1].width, 3);
  EXPECT_TRUE(topics[0].listed);
  EXPECT_FALSE(topics[1].listed);
}

TEST(HelpCompiler, BadSourcesNameTheFileAndLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"@topic 30a Load", "test.txt:1: bad topic number \"30a\""},
      {"@topic 0 Zero", "test.txt:1: bad topic number \"0\""},
      {"@topic 65536 Big", "test.txt:1: bad topic number \"65536\""},
      {"@topic 5", "test.txt:1: topic 5 has no title"},
      {"@topic 5 T\n\n{bold}x{/bold}", "test.txt:3: unknown markup {bold}"},
      {"@topic 5 T\n{key}F1", "test.txt:2: unclosed {key} at end of paragraph"},
      {"@topic 5 T\nsee {em}this\nand that\n\nmore{/em}",
       "test.txt:2: unclosed {em} at end of paragraph"},
      {"@topic 5 T\n| {key}F1\n{/key}", "test.txt:2: unclosed {key} at end of line"},
      {"@topic 5 T\nx {/em}", "test.txt:2: {/em} without {em}"},
      {"@topic 5 T\n{em}a {key}b{/key}{/em}", "test.txt:2: {key} inside {em}: close it first"},
      {"@topic 5 T\n{see x}a{/see}", "test.txt:2: bad topic number \"x\" in {see}"},
      {"@topic 5 T\n{see 5}{/see}", "test.txt:2: empty cross reference"},
      {"@topic 5 T\nopen { brace", "test.txt:2: unclosed markup: '{' without '}'"},
      {"stray text\n@topic 5 T\nx", "test.txt:1: text before the first @topic"},
      {"@topic 5 T\n\n# only a comment\n", "test.txt:1: topic 5 has no text"},
      {"@topic 5 T\n@tpoic 6 U", "test.txt:2: unknown directive @tpoic"},
      {"@topic 5 T\nx\n@noindex", "test.txt:3: @noindex must follow its @topic line"},
      {"@topic 5 T\nsmile \u263A",
       "test.txt:2: character U+263A would act as a control byte in the help file"},
      {"@topic 5 T\nemoji \U0001F600", "test.txt:2: character U+1F600 has no code page 437 form"},
      {"@topic 5 T\nbad \xC3(", "test.txt:2: not valid UTF-8"},
      {"@topic 5 T\nbell \x07", "test.txt:2: control character U+0007 in help text"},
      {"@topic 5 T\n{see 9}nine{/see}", "test.txt:2: cross reference to unknown topic 9"},
  };
  for (const Case& c : cases) {
    try {
      CompileHelp(c.source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const SourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.source;
    }
  }
}

TEST(HelpCompiler, LimitsOfTheWindowAreErrors) {
  const std::string long_title = "@topic 5 " + std::string(57, 'T') + "\nx";
  const std::string wide_line = "@topic 5 T\n| " + std::string(61, 'x');
  const std::string wide_ref = "@topic 5 T\n{see 5}" + std::string(61, 'x') + "{/see}";
  EXPECT_THROW(CompileHelp(long_title), SourceError);
  EXPECT_NO_THROW(CompileHelp("@topic 5 " + std::string(56, 'T') + "\nx"));
  EXPECT_THROW(CompileHelp(wide_line), SourceError);
  EXPECT_NO_THROW(CompileHelp("@topic 5 T\n| " + std::string(60, 'x')));
  EXPECT_THROW(CompileHelp(wide_ref), SourceError);
}

TEST(HelpCompiler, ADuplicateTopicNamesBothPlaces) {
  HelpCompiler compiler;
  compiler.AddSource("help/a.txt", "@topic 5 Five\ntext\n");
  try {
    compiler.AddSource("help/b.txt", "@topic 6 Six\ntext\n@topic 5 Again\ntext\n");
    FAIL() << "duplicate accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(), "help/b.txt:3: duplicate topic 5 (first defined at help/a.txt:1)");
  }
}

TEST(HelpCompiler, TopicsOfAllSourcesComeOutInNumberOrder) {
  HelpCompiler compiler;
  compiler.AddSource("b.txt", "@topic 302 Store\nx\n@topic 3 Opt\nx\n");
  compiler.AddSource("a.txt", "@topic 301 Load\nsee {see 3}Opt{/see}\n");
  std::vector<int> numbers;
  for (const CompiledTopic& t : compiler.Finish()) numbers.push_back(t.number);
  EXPECT_EQ(numbers, (std::vector<int>{3, 301, 302}));
}

// The program as the build runs it: exit code, message, and the old output
// left alone when a source is bad.
TEST(HelpCompilerProgram, FailsTheBuildWithFileAndLineAndKeepsTheOldOutput) {
  ScratchDir dir;
  ScratchDir::Write("good.txt", "@topic 1 One\nfine\n");
  ScratchDir::Write("bad.txt", "@topic 2 Two\nsee {bold}this{/bold}\n");
  ScratchDir::Write("OUT.HLP", "OLD");
  const std::string compiler = QP_HELP_COMPILER;

  int status = std::system((compiler + " -o OUT.HLP good.txt bad.txt 2>err.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ScratchDir::Read("err.txt"), "bad.txt:2: unknown markup {bold}\n");
  EXPECT_EQ(ScratchDir::Read("OUT.HLP"), "OLD");

  status = std::system((compiler + " -o OUT.HLP good.txt missing.txt 2>err.txt").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ScratchDir::Read("err.txt").rfind("missing.txt: cannot read", 0), 0u);

  status = std::system((compiler + " -o OUT.HLP good.txt 2>err.txt").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  toolkit::HelpFile file;
  EXPECT_EQ(file.Open(dir.path() + "/OUT.HLP"), 0);
  EXPECT_EQ(file.Lines(1), Lines{"fine"});
}

}  // namespace
