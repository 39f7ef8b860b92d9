// The real program, run the way a script or a service runs it: without a
// controlling terminal, standard input closed, output to a file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/ansiview/test_support.h"
#include "tests/support/latin1_locale.h"

namespace {

using ansiview_test::MemoryFile;
using ansiview_test::ScratchDir;

struct Result {
  int status = -1;  // exit status, or -1 when the program did not exit
  std::string out;
  std::string err;
};

// The files are created before the fork, so parent and child share them, and they are read only
// after waitpid, when the output is complete. A failed execv shows as status 127.
Result RunDetached(const std::vector<std::string>& args, const char* locale,
                   const char* stdout_path = nullptr) {
  MemoryFile out, err;
  pid_t child = ::fork();
  if (child == 0) {
    ::setsid();   // no controlling terminal from here on
    ::alarm(10);  // a wait that never ends fails the test instead of hanging it
    ::close(STDIN_FILENO);
    // With a path given, nothing reaches the memory file and Result::out stays empty. The path
    // must exist, as open is not asked to create it.
    int target = stdout_path != nullptr ? ::open(stdout_path, O_WRONLY) : out.fd();
    ::dup2(target, STDOUT_FILENO);
    ::dup2(err.fd(), STDERR_FILENO);
    ::setenv("LC_ALL", locale, 1);
    // execv takes pointers to non-const characters, hence the casts; the strings belong to args,
    // which outlives the call.
    std::vector<char*> argv{const_cast<char*>(KWANSI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(KWANSI_PATH, argv.data());
    ::_exit(127);
  }
  Result result;
  int status = 0;
  ::waitpid(child, &status, 0);
  // The alarm survives execv, so a program that hangs is killed by SIGALRM and the status stays
  // -1.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = out.Contents();
  result.err = err.Contents();
  return result;
}

// Each test gets its own fixture object. Members are built before the constructor body runs, so
// scratch is in place when the files are written.
class KwansiProcess : public testing::Test {
 protected:
  KwansiProcess() {
    ScratchDir::Write("msg.txt", "Header\r\n\x1b[32mGreen \xdb\xdb\x1b[0m!\r\n---\r\n");
    ScratchDir::Write("plain.txt", "no colours here\r\n");
  }
  ScratchDir scratch;
};

// The file was written as msg.txt, so this also checks that a name in capitals finds it. The two
// resets stand for the \r that completes "---\r" and the \n after it.
TEST_F(KwansiProcess, CopiesToStandardOutputAndEndsAtOnce) {
  Result r = RunDetached({"MSG.TXT"}, "C.UTF-8");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[32mGreen \u2588\u2588\x1b[0m!\r\n\x1b[0m\x1b[0m");
  EXPECT_EQ(r.err, "");
}

TEST_F(KwansiProcess, WritesLookAlikesInTheCLocale) {
  Result r = RunDetached({"msg.txt"}, "C");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[32mGreen ##\x1b[0m!\r\n\x1b[0m\x1b[0m");
}

TEST_F(KwansiProcess, WritesLatin1LettersInALatin1Locale) {
  ASSERT_TRUE(MakeLatin1Locale(scratch.path())) << "localedef (Debian's locales) is needed";
  ::setenv("LOCPATH", scratch.path().c_str(), 1);
  // The 5 after the pound sign is written as \x35 because a plain 5 would be taken as part of the
  // \x9c escape.
  ScratchDir::Write("cafe.msg", "\x1b[1mCaf\x82 \x9c\x35 \xc9\xcd\xbb\x1b[0m\r\n---\r\n");
  Result r = RunDetached({"cafe.msg"}, kLatin1Locale);
  ::unsetenv("LOCPATH");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\x1b[1mCaf\xe9 \xa3\x35 +=+\x1b[0m\r\n\x1b[0m\x1b[0m");
}

// The title sequence is dropped whole, with its closing \x07, while \x82, \x9b and \x0e pass
// unchanged. The locale must make no difference to raw output.
TEST_F(KwansiProcess, RawWritesTheMessagesOwnBytesFiltered) {
  ScratchDir::Write("hostile.msg", "Hi\x1b[1m\x82\x9b\x0e\x1b]2;title\x07\xdb\x1b[0mend---\r\n");
  for (const char* locale : {"C", "C.UTF-8"}) {
    Result r = RunDetached({"--raw", "hostile.msg"}, locale);
    EXPECT_EQ(r.status, 0) << locale;
    EXPECT_EQ(r.out, "\x1b[1m\x82\x9b\x0e\xdb\x1b[0mend\x1b[0m\x1b[0m") << locale;
    EXPECT_EQ(r.err, "") << locale;
  }
  // Its own messages stay out of the copy.
  Result plain = RunDetached({"--raw", "plain.txt"}, "C");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(plain.err, "No Ansi contained in input file!\n");
  Result missing = RunDetached({"--raw", "absent.msg"}, "C");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "Cannot open ABSENT.MSG: File not found\n");
}

// The name "--HELP" is what " --help" turns into once its leading blank is dropped and its letters
// are raised. The file's last three bytes, n, \r and \n, stay in the window, so the copy ends in
// "show".
TEST_F(KwansiProcess, HelpAndVersionTouchNoFile) {
  // Not even a file of that name is read.
  ScratchDir::Write("--HELP", "\x1b[1mwould be shown\r\n");
  Result version = RunDetached({"--version"}, "C");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("kwansi (Quillpost support programs) 1.04\n")) << version.out;
  Result help = RunDetached({"--help"}, "C");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kwansi [FILE]\n")) << help.out;
  EXPECT_NE(help.out.find("--raw"), std::string::npos);
  EXPECT_EQ(help.err, "");
  // As part of one argument it is a file name as before.
  EXPECT_EQ(RunDetached({" --help"}, "C").out, "\x1b[1mwould be show");
}

// A message without an escape is not an error: the status is 0, and without --raw the notice goes
// to standard output.
TEST_F(KwansiProcess, NoAnsiMessageAndNoWait) {
  Result r = RunDetached({"plain.txt"}, "C.UTF-8");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "No Ansi contained in input file!\n");
}

TEST_F(KwansiProcess, PromptWithClosedInputEndsQuietly) {
  Result r = RunDetached({}, "C.UTF-8");
  EXPECT_EQ(r.status, 0);
  // The prompt has no line end after it, and the failed read of a name adds no error text.
  EXPECT_EQ(r.out, "Filename:? ");
}

TEST_F(KwansiProcess, MissingFileIsStatusTwo) {
  Result r = RunDetached({"absent.msg"}, "C.UTF-8");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "Cannot open ABSENT.MSG: File not found\n");
}

// Writes to /dev/full fail with "no space left", so the message can only be seen on standard
// error. Result::out is not checked because standard output was not the memory file.
TEST_F(KwansiProcess, FullDiskIsToldOnStandardError) {
  Result r = RunDetached({"msg.txt"}, "C.UTF-8", "/dev/full");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Cannot write to the console: Disk full\n");
}

}  // namespace
