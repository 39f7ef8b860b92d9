#include "platform/dos/read_advice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

std::string Pattern(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) % 256);
  return bytes;
}

TEST(ReadIfInMemory, HandsOverTheFilesOwnBytesAndNeverMore) {
  ScratchDir dir;
  const std::string bytes = Pattern(200000);
  ScratchDir::Write("KW.EXE", bytes);
  dos::File f;
  ASSERT_EQ(f.Open("KW.EXE", dos::File::Mode::kRead), dos::Error::kNone);
  ASSERT_EQ(f.Seek(5), dos::Error::kNone);
  std::vector<char> out(60000, '\0');

  std::size_t got = dos::ReadIfInMemory(f, 1000, out.data(), out.size());
  EXPECT_LE(got, out.size());
  EXPECT_EQ(std::string(out.data(), got), bytes.substr(1000, got));
#if defined(__linux__)
  // A file just written is in the page cache as a whole.
  EXPECT_EQ(got, out.size());
#endif
  // Near and past the end: only what the file holds.
  got = dos::ReadIfInMemory(f, 190000, out.data(), out.size());
  EXPECT_LE(got, 10000u);
  EXPECT_EQ(std::string(out.data(), got), bytes.substr(190000, got));
  EXPECT_EQ(dos::ReadIfInMemory(f, 300000, out.data(), out.size()), 0u);
  EXPECT_EQ(dos::ReadIfInMemory(f, -1, out.data(), out.size()), 0u);
  // The file's position is its own business.
  EXPECT_EQ(f.Position(), 5);

  f.Close();
  EXPECT_EQ(dos::ReadIfInMemory(f, 0, out.data(), out.size()), 0u);
}

}  // namespace
