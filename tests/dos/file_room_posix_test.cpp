// Room given ahead of a large write, where the host's file system can: the
// blocks are there before the write, and the file's size is not changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

#include "platform/dos/file.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(File, ReserveGivesTheRoomWhereTheFileSystemCan) {
#if defined(__linux__)
  ScratchDir dir;
  ScratchDir::Write("PROBE", "");
  const int probe = ::open("PROBE", O_RDWR);
  ASSERT_GE(probe, 0);
  const bool can = ::fallocate(probe, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0;
  ::close(probe);
  if (!can) GTEST_SKIP() << "the scratch folder's file system gives no room ahead";

  ScratchDir::Write("KW.TAG", std::string(64, 'h'));
  dos::File f;
  ASSERT_EQ(f.Open("KW.TAG", dos::File::Mode::kReadWrite), dos::Error::kNone);
  ASSERT_EQ(f.Seek(64), dos::Error::kNone);
  constexpr std::size_t kRoom = std::size_t{4} << 20;
  f.Reserve(kRoom);
  struct stat after {};
  ASSERT_EQ(::stat(f.host_path().c_str(), &after), 0);
  EXPECT_EQ(after.st_size, 64);
  EXPECT_GE(static_cast<std::size_t>(after.st_blocks) * 512, kRoom);
#else
  GTEST_SKIP() << "room ahead is given on Linux only";
#endif
}

}  // namespace
