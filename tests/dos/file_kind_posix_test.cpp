// What kind of file the file layer opens, told by the POSIX file types: FIFOs,
// sockets and devices are refused, a regular file opens for blocking transfers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/dos/file.h"
#include "tests/support/scratch_dir.h"

namespace {

using Mode = dos::File::Mode;

// Only regular files are opened: a FIFO would hold the open (and the read)
// until a writer came, a device or a socket is no file to read areas from.
TEST(File, AnythingButARegularFileIsRefusedAtOnce) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("KW.EXE", 0600), 0);
  std::filesystem::create_directory("folder");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", "SOCKET");
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const char* name : {"KW.EXE", "folder", "SOCKET", "/dev/null", "/dev/zero"}) {
    for (Mode mode : {Mode::kRead, Mode::kReadWrite, Mode::kCreate}) {
      const auto start = std::chrono::steady_clock::now();
      dos::File f;
      EXPECT_EQ(f.Open(name, mode), dos::Error::kNotRegularFile) << name;
      EXPECT_FALSE(f.is_open());
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << name;
    }
  }
  ::close(sock);
  struct stat st {};
  ASSERT_EQ(::stat("KW.EXE", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
}

TEST(File, ARegularFileOpensForBlockingTransfers) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", "abc");
  dos::File f;
  ASSERT_EQ(f.Open("KW.EXE", Mode::kReadWrite), dos::Error::kNone);
  EXPECT_EQ(::fcntl(static_cast<int>(f.handle()), F_GETFL) & O_NONBLOCK, 0);
}

}  // namespace
