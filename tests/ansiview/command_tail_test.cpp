/*
 * Checks how the program's arguments become one command tail, and how a mode and a file name are
 * read from them. The first test joins arguments with CommandTail and passes the result on to
 * FileNameFromTail; the second gives whole command lines to ReadCommandLine.
 */
#include "ansiview/command_tail.h"

#include <gtest/gtest.h>

#include <vector>

namespace ansiview {
namespace {

struct Case {
  std::vector<const char*> args;  // after the program name
  std::string tail;
  std::string name;
};

TEST(CommandTail, JoinsArgumentsAndUpperCasesTheName) {
  // An empty argument still brings its joining blank, so "" and "msg" give " msg". The name loses
  // leading blanks but keeps a leading tab and trailing blanks.
  const Case cases[] = {
      {{}, "", ""},
      {{"msg.txt"}, "msg.txt", "MSG.TXT"},
      {{"  msg.txt"}, "  msg.txt", "MSG.TXT"},
      {{"a.txt", "b"}, "a.txt b", "A.TXT B"},
      {{"x.txt "}, "x.txt ", "X.TXT "},
      {{"   "}, "   ", ""},
      {{"", "msg"}, " msg", "MSG"},
      // Only a to z change; other bytes of the name stay as they are.
      {{"dir/\xc3\xa9t\xc3\xa9-1_z.msg"},
       "dir/\xc3\xa9t\xc3\xa9-1_z.msg",
       "DIR/\xc3\xa9T\xc3\xa9-1_Z.MSG"},
      {{"\tTab"}, "\tTab", "\tTAB"},
  };
  for (const Case& c : cases) {
    // No null pointer follows the last argument here, so the functions under test must go by the
    // count.
    std::vector<const char*> argv{"kwansi"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string tail = CommandTail(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(tail, c.tail);
    EXPECT_EQ(FileNameFromTail(tail), c.name) << "tail " << testing::PrintToString(tail);
  }
}

// In these rows --raw counts only as the first argument, while --help also counts after a file
// name, but not after "--". Help and version leave the tail empty.
TEST(CommandTail, OptionsBeforeTheFileNameRule) {
  const struct {
    std::vector<const char*> args;
    KwansiMode mode;
    std::string tail;
  } cases[] = {
      {{"--help"}, KwansiMode::kHelp, ""},
      {{"--version", "msg.txt"}, KwansiMode::kVersion, ""},
      {{"--raw", "msg.txt"}, KwansiMode::kRaw, "msg.txt"},
      {{"--raw", "a.txt", "b"}, KwansiMode::kRaw, "a.txt b"},
      {{"--raw"}, KwansiMode::kRaw, ""},
      {{"msg.txt", "--help"}, KwansiMode::kHelp, ""},
      {{"--raw", "--version"}, KwansiMode::kVersion, ""},
      // Everything else is a file name, as before.
      {{"--", "--help"}, KwansiMode::kShow, "-- --help"},
      {{"msg.txt", "--raw"}, KwansiMode::kShow, "msg.txt --raw"},
      {{"--HELP"}, KwansiMode::kShow, "--HELP"},
      {{"-h"}, KwansiMode::kShow, "-h"},
      {{" --raw"}, KwansiMode::kShow, " --raw"},
      {{}, KwansiMode::kShow, ""},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"kwansi"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    KwansiCommand command = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(command.mode, c.mode) << c.tail;
    EXPECT_EQ(command.tail, c.tail);
  }
}

}  // namespace
}  // namespace ansiview
