#include "installer/find_area.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

const std::string kKey = installer::SearchKey(installer::kMainAreaId);

// A file of `size` filler bytes with the key copied in at each offset.
std::optional<std::int64_t> Search(std::size_t size, std::vector<std::int64_t> keys_at,
                                   std::string key = kKey) {
  ScratchDir dir;
  std::string bytes(size, '.');
  for (std::int64_t at : keys_at) bytes.replace(static_cast<std::size_t>(at), key.size(), key);
  ScratchDir::Write("KW.EXE", bytes);
  dos::File f;
  EXPECT_EQ(f.Open("KW.EXE", dos::File::Mode::kReadWrite), dos::Error::kNone);
  return installer::FindAreaBackward(f, kKey);
}

TEST(FindAreaBackward, FindsTheKeyWhereverItLies) {
  const std::int64_t size = 100000;
  const std::int64_t last_block = size - 4096;
  const std::int64_t step = 4096 - 23;
  struct Case {
    const char* what;
    std::size_t size;
    std::int64_t at;
  } cases[] = {
      {"at the very end", 100000, size - 23},
      {"at the start of the last block", 100000, last_block},
      {"straddling the last block's start", 100000, last_block - 10},
      {"straddling the next block boundary", 100000, last_block - step - 5},
      {"at the file's first byte", 100000, 0},
      {"in a file shorter than a block", 3000, 1000},
      {"in a file exactly one block long", 4096, 4096 - 23},
      {"in a file as long as the key", 23, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Search(c.size, {c.at}), std::optional<std::int64_t>(c.at)) << c.what;
  }
}

TEST(FindAreaBackward, TheBlockNearestTheEndWinsThenTheFirstInIt) {
  EXPECT_EQ(Search(100000, {500, 90000}), std::optional<std::int64_t>(90000));
  EXPECT_EQ(Search(100000, {97000, 99000}), std::optional<std::int64_t>(97000));
}

TEST(FindAreaBackward, AbsentKeyAndKeyWithoutLengthByte) {
  EXPECT_EQ(Search(100000, {}), std::nullopt);
  EXPECT_EQ(Search(10, {}), std::nullopt);
  EXPECT_EQ(Search(0, {}), std::nullopt);
  std::string bare(installer::kMainAreaId);
  EXPECT_EQ(Search(100000, {5000}, bare), std::nullopt);
  // A key cut off by the end of the file is not a key.
  EXPECT_EQ(Search(100000, {100000 - 20}, kKey.substr(0, 20)), std::nullopt);
}

}  // namespace
