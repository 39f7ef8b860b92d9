#include "ansiview/kwansi.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/dos/code_page_437.h"
#include "tests/ansiview/test_support.h"

namespace ansiview {
namespace {

using ansiview_test::MemoryFile;
using ansiview_test::Pty;
using ansiview_test::ScratchDir;

constexpr std::string_view kClear = "\x1b[H\x1b[2J";
constexpr std::string_view kMessage =
    "AREA: GENERAL\r\n\x1b[1;33mHi \xc9\xcd\xbb\x1b[0m\r\n---\r\n * PCRelay";

std::string Resets(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\x1b[0m";
  return s;
}

// What kMessage shows: up to the tear line, then a reset for the carriage
// return that completed it and for each of the eleven characters after it.
const std::string kShownUtf8 = "\x1b[1;33mHi \u2554\u2550\u2557\x1b[0m\r\n" + Resets(12);
const std::string kShownRaw = "\x1b[1;33mHi \xc9\xcd\xbb\x1b[0m\r\n" + Resets(12);

// One run with the console, the messages and the typed line in memory, and a
// pseudo-terminal for the closing key that already holds one keypress.
class RunKwansiTest : public testing::Test {
 protected:
  RunKwansiTest() {
    ScratchDir::Write("msg.txt", kMessage);
    io.console_fd = console.fd();
    io.message_fd = messages.fd();
    io.error_fd = errors.fd();
    io.line_fd = typed.fd();
    io.terminal_fd = pty.slave();
    io.table = OutputTable::Utf8();
    pty.Press("k\n");
  }

  void Type(std::string_view line) {
    EXPECT_EQ(::pwrite(typed.fd(), line.data(), line.size(), 0), static_cast<ssize_t>(line.size()));
  }
  bool KeyWasTaken() const { return pty.PendingInput() == 0; }

  ScratchDir scratch;
  MemoryFile console, messages, errors, typed;
  Pty pty;
  KwansiIo io;
};

TEST_F(RunKwansiTest, CopiesTheAnsiPartAndWaitsForAKey) {
  EXPECT_EQ(RunKwansi("msg.txt", io), 0);
  EXPECT_EQ(console.Contents(), kShownUtf8);
  EXPECT_EQ(messages.Contents(), "");
  EXPECT_TRUE(KeyWasTaken());
}

TEST_F(RunKwansiTest, ClearsTheScreenOnlyOnATerminal) {
  io.console_is_terminal = true;
  EXPECT_EQ(RunKwansi(" msg.txt", io), 0);
  EXPECT_EQ(console.Contents(), std::string(kClear) + kShownUtf8);
}

TEST_F(RunKwansiTest, WritesTheTextAsTheGivenTableHasIt) {
  io.table = OutputTable::Raw();
  EXPECT_EQ(RunKwansi("MSG.TXT", io), 0);
  EXPECT_EQ(console.Contents(), kShownRaw);

  MemoryFile ascii;
  io.console_fd = ascii.fd();
  io.table = OutputTable::ForLocale(dos::LocaleText::ForCharset("ANSI_X3.4-1968"));
  pty.Press("k\n");
  EXPECT_EQ(RunKwansi("MSG.TXT", io), 0);
  EXPECT_EQ(ascii.Contents(), "\x1b[1;33mHi +=+\x1b[0m\r\n" + Resets(12));
}

TEST_F(RunKwansiTest, ASequenceLeftOpenByTheCopyNeverShowsHalf) {
  struct Case {
    const char* what;
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      // The window writes "ESC[1;3" and then the resets.
      {"cut by the tear line", "\x1b[1mText\x1b[1;3---\r\nPCRe", "\x1b[1mText" + Resets(6)},
      {"title cut by the tag line", "\x1b[1mT\x1b]2;hi PCRelay", "\x1b[1mT" + Resets(4)},
      // The last three characters "33m" stay in the window.
      {"cut by the end", "\x1b[0mok\x1b[1;33m", "\x1b[0mok"},
      {"cut by Ctrl+Z", "\x1b[0mok\x1b[1;33mABC\x1a\x1b[2J", "\x1b[0mok\x1b[1;33m"},
  };
  for (const Case& c : cases) {
    ScratchDir::Write("cut.msg", c.file);
    MemoryFile out;
    io.console_fd = out.fd();
    EXPECT_EQ(RunKwansi("cut.msg", io), 0) << c.what;
    EXPECT_EQ(out.Contents(), c.shown) << c.what;
    pty.Press("k\n");
  }
}

TEST_F(RunKwansiTest, TellsWhenThereIsNoAnsiAndStillWaits) {
  ScratchDir::Write("plain.txt", "Nothing but text\r\n---\r\n");
  EXPECT_EQ(RunKwansi("plain.txt", io), 0);
  EXPECT_EQ(console.Contents(), "");
  EXPECT_EQ(messages.Contents(), "No Ansi contained in input file!\n");
  EXPECT_TRUE(KeyWasTaken());
}

TEST_F(RunKwansiTest, PromptsForTheNameWhenTheTailIsEmpty) {
  Type("msg.txt\r\n");
  EXPECT_EQ(RunKwansi("", io), 0);
  EXPECT_EQ(messages.Contents(), "Filename:? ");
  EXPECT_EQ(console.Contents(), kShownUtf8);
}

TEST_F(RunKwansiTest, EmptyTypedNameEndsWithoutOpeningOrWaiting) {
  for (std::string_view line : {"", "\n"}) {
    Type(line);
    EXPECT_EQ(RunKwansi("   ", io), 0);
    EXPECT_FALSE(KeyWasTaken());
  }
  EXPECT_EQ(messages.Contents(), "Filename:? Filename:? ");
  EXPECT_EQ(console.Contents(), "");
}

TEST_F(RunKwansiTest, AnInputThatCannotBeOpenedIsOneLineAndNoWait) {
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  struct Case {
    std::string tail;
    std::string line;
  };
  const std::string long_name(300, 'n');
  const Case cases[] = {
      {"gone.txt", "Cannot open GONE.TXT: File not found\n"},
      {"nodir/msg.txt", "Cannot open NODIR/MSG.TXT: Path not found\n"},
      {"folder", "FOLDER is not a regular file\n"},
      // The name is the user's, repeated with its controls made visible.
      {"\x1b]2;x\a\x1b[2j", "Cannot open ^[]2;X^G^[[2J: File not found\n"},
      {long_name, "Cannot open " + dos::UpperAscii(long_name) + ": Bad file name\n"},
  };
  for (const Case& c : cases) {
    MemoryFile out;
    io.message_fd = out.fd();
    EXPECT_EQ(RunKwansi(c.tail, io), kFailureStatus) << c.tail;
    EXPECT_EQ(out.Contents(), c.line);
  }
  EXPECT_EQ(console.Contents(), "");
  EXPECT_FALSE(KeyWasTaken());
}

TEST_F(RunKwansiTest, AnInputThatCannotBeReadIsOneLineAndNoWait) {
  // A process's memory at address 0 opens as a file and fails to read (EIO).
  EXPECT_EQ(RunKwansi("/proc/self/mem", io), kFailureStatus);
  EXPECT_EQ(messages.Contents(), "Cannot read /PROC/SELF/MEM: Disk read error\n");
  EXPECT_FALSE(KeyWasTaken());
}

TEST_F(RunKwansiTest, APipeIsRefusedAsNoRegularFileAndNothingWaits) {
  // Reached through /proc's link for its descriptor; read, it would wait for
  // a writer.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "\x1b[1mhello", 9), 9);
  std::string name = "/proc/self/fd/" + std::to_string(fds[0]);
  EXPECT_EQ(RunKwansi(name, io), kFailureStatus);
  EXPECT_EQ(messages.Contents(), dos::UpperAscii(name) + " is not a regular file\n");
  EXPECT_FALSE(KeyWasTaken());
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(RunKwansiTest, ATypedNameWithANulIsRefused) {
  // Cut at the NUL the name would open msg.txt.
  Type(std::string("msg.txt\0.bak\n", 13));
  EXPECT_EQ(RunKwansi("", io), kFailureStatus);
  EXPECT_EQ(messages.Contents().substr(0, 11), "Filename:? ");
  EXPECT_NE(messages.Contents().find(": Bad file name\n"), std::string::npos);
  EXPECT_EQ(console.Contents(), "");
}

TEST_F(RunKwansiTest, AFullConsoleIsToldAndNotWaitedOn) {
  int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  io.console_fd = full;
  EXPECT_EQ(RunKwansi("msg.txt", io), kFailureStatus);
  EXPECT_EQ(messages.Contents(), "Cannot write to the console: Disk full\n");
  EXPECT_FALSE(KeyWasTaken());

  // When the copy went to the message stream itself, the failure goes elsewhere.
  io.message_fd = full;
  EXPECT_EQ(RunKwansi("msg.txt", io), kFailureStatus);
  EXPECT_EQ(errors.Contents(), "Cannot write to the console: Disk full\n");
  ::close(full);
}

}  // namespace
}  // namespace ansiview
