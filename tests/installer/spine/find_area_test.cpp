#include "reader/find_area.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "tests/support/key_rules.h"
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

namespace {

const std::string kScreenKey = installer::SearchKey(installer::kScreenAreaId);
const std::string kKeyboardId = "KEYBOARD INSTALLATION AREA";

struct Placed {
  const std::string* key;
  std::size_t at;
};

// A file of `size` filler bytes with the keys copied in.
std::string FileWith(std::size_t size, const std::vector<Placed>& placed) {
  std::string bytes(size, '\x90');
  for (const Placed& p : placed) bytes.replace(p.at, p.key->size(), *p.key);
  return bytes;
}

// Puts the file on the disk and drops its pages from memory, so that the
// sweep reads it the way it reads a file not read for a while.
void DropFromMemory(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ::fsync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// Sweeps the file for the main and screen keys from the end and the keyboard
// text from the start, and checks each against its rule applied alone.
void ExpectSameAsEachAlone(const std::string& what, const std::string& bytes, std::size_t piece,
                           std::size_t chunk, bool from_disk) {
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", bytes);
  if (from_disk) DropFromMemory("KW.EXE");
  dos::File f;
  ASSERT_EQ(f.Open("KW.EXE", dos::File::Mode::kRead), dos::Error::kNone);
  const installer::SweepKey keys[] = {
      {kKey}, {kScreenKey}, {kKeyboardId, installer::Pick::kFirstInFile}};
  installer::SweepResult found = installer::SweepForKeys(f, keys, piece, chunk);
  EXPECT_FALSE(found.read_failed) << what;
  ASSERT_EQ(found.at.size(), 3u) << what;
  EXPECT_EQ(found.at[0], NearestEndBlockRule(bytes, kKey)) << what << ": main";
  EXPECT_EQ(found.at[1], NearestEndBlockRule(bytes, kScreenKey)) << what << ": screen";
  EXPECT_EQ(found.at[2], FirstInFileRule(bytes, kKeyboardId)) << what << ": keyboard";
}

TEST(SweepForKeys, EachKeyGetsThePlaceItsOwnSearchGives) {
  // Pieces of two pages: 8192 bytes each, the first chunk one piece that
  // ends at the end of the file. Later chunks are one piece, three, or
  // growing from one to as many as the file needs.
  constexpr std::size_t kWindow = 8192;
  constexpr std::size_t kSize = 100000;
  const std::size_t window_start = (kSize - kWindow) / 4096 * 4096;  // 90112
  const std::size_t last_block = kSize - 4096;                       // 95904
  struct Case {
    const char* what;
    std::size_t size;
    std::vector<Placed> placed;
  } cases[] = {
      {"all near the start", kSize, {{&kKey, 100}, {&kScreenKey, 1018}, {&kKeyboardId, 1200}}},
      {"all near the end",
       kSize,
       {{&kKey, kSize - 2000}, {&kScreenKey, kSize - 1000}, {&kKeyboardId, kSize - 500}}},
      {"keys straddling a window's start",
       kSize,
       {{&kKey, window_start - 10},
        {&kScreenKey, window_start - kWindow - 3},
        {&kKeyboardId, window_start - 2 * kWindow - 20}}},
      // The last main key lies in the last block, whose start is in the same
      // window: the first main key of that block counts, not the last.
      {"two in the last block", kSize, {{&kKey, last_block + 100}, {&kKey, last_block + 3000}}},
      // The block that holds the last main key starts in the window before:
      // the first occurrence in the block lies there.
      {"the block reaches into the window before",
       kSize,
       {{&kKey, window_start + 1000}, {&kKey, window_start - 2000}, {&kKey, window_start - 6000}}},
      // Further back, where a chunk is read in several pieces: the last key
      // of the chunk lies in one piece and its block's first key in the one before.
      {"the block starts in the piece before", kSize, {{&kKey, 81000}, {&kKey, 82500}}},
      {"the block reaches back but holds one key",
       kSize,
       {{&kKey, window_start + 500}, {&kScreenKey, window_start - 4000}}},
      // The keyboard text found on the way back, and again nearer the start
      // after the backward keys are decided: the earlier one counts.
      {"keyboard text twice",
       kSize,
       {{&kKeyboardId, 50},
        {&kKey, kSize - 3000},
        {&kScreenKey, kSize - 2000},
        {&kKeyboardId, kSize - 1000}}},
      {"keyboard text only where the sweep already was",
       kSize,
       {{&kKey, 200}, {&kScreenKey, kSize - 2000}, {&kKeyboardId, kSize - 1000}}},
      {"a key cut off by the end of the file", kSize, {{&kScreenKey, kSize - 25}}},
      {"nothing there", kSize, {}},
      {"a file shorter than a block", 3000, {{&kKeyboardId, 0}, {&kKey, 2000}, {&kScreenKey, 10}}},
      {"an empty file", 0, {}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {kWindow, 3 * kWindow, installer::kSweepChunk}) {
      for (bool from_disk : {false, true}) {
        ExpectSameAsEachAlone(std::string(c.what) + ", chunks of " + std::to_string(chunk) +
                                  (from_disk ? ", from the disk" : ""),
                              FileWith(c.size, c.placed), kWindow, chunk, from_disk);
      }
    }
  }
}

// How many bytes this process has read through read calls so far.
std::optional<long long> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

TEST(SweepForKeys, ReadsTheFileOnceWithItsAreasNearTheStart) {
  if (!BytesReadSoFar()) GTEST_SKIP() << "no read counts on this host";
  constexpr std::size_t kSize = 4u << 20;
  ScratchDir dir;
  ScratchDir::Write("KW.EXE",
                    FileWith(kSize, {{&kKey, 700}, {&kScreenKey, 2000}, {&kKeyboardId, 2100}}));
  // The counts must follow this process's own reads (under a compatibility
  // layer they may not).
  {
    dos::File probe_file;
    ASSERT_EQ(probe_file.Open("KW.EXE", dos::File::Mode::kRead), dos::Error::kNone);
    std::vector<char> probe(64 * 1024);
    const long long at_start = *BytesReadSoFar();
    ASSERT_EQ(probe_file.Read(probe.data(), probe.size()), probe.size());
    if (*BytesReadSoFar() - at_start < static_cast<long long>(probe.size())) {
      GTEST_SKIP() << "the read counts here do not follow the file's reads";
    }
  }
  const installer::SweepKey keys[] = {
      {kKey}, {kScreenKey}, {kKeyboardId, installer::Pick::kFirstInFile}};
  for (bool from_disk : {false, true}) {
    if (from_disk) DropFromMemory("KW.EXE");
    dos::File f;
    ASSERT_EQ(f.Open("KW.EXE", dos::File::Mode::kRead), dos::Error::kNone);
    const long long before = *BytesReadSoFar();
    installer::SweepResult found = installer::SweepForKeys(f, keys);
    const long long read = *BytesReadSoFar() - before;
    EXPECT_EQ(found.at[0], std::optional<std::int64_t>(700)) << from_disk;
    EXPECT_EQ(found.at[1], std::optional<std::int64_t>(2000)) << from_disk;
    EXPECT_EQ(found.at[2], std::optional<std::int64_t>(2100)) << from_disk;
    EXPECT_GE(read, static_cast<long long>(kSize)) << from_disk;
    EXPECT_LE(read, static_cast<long long>(kSize) * 102 / 100) << from_disk;
  }
}

// The file's pages in the page cache: how many are there, and how many of
// them belong to a large folio. Nullopt where the host does not tell (no
// access to /proc/self/pagemap and /proc/kpageflags, or the page frames are
// hidden from this process). Mapping the file maps the cached pages and
// reads none: only pages found resident are touched.
struct Folios {
  std::size_t resident = 0;
  std::size_t large = 0;
};
std::optional<Folios> CountFolios(const std::string& name) {
  constexpr std::uint64_t kPresent = std::uint64_t{1} << 63;
  constexpr std::uint64_t kFrameBits = (std::uint64_t{1} << 55) - 1;
  constexpr std::uint64_t kCompoundHead = std::uint64_t{1} << 15;
  constexpr std::uint64_t kCompoundTail = std::uint64_t{1} << 16;
  const int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY);
  const int flags = ::open("/proc/kpageflags", O_RDONLY);
  void* map = size > 0
                  ? ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0)
                  : MAP_FAILED;
  std::optional<Folios> result;
  if (pagemap >= 0 && flags >= 0 && map != MAP_FAILED) {
    const std::size_t pages = (static_cast<std::size_t>(size) + 4095) / 4096;
    std::vector<unsigned char> in_core(pages);
    if (::mincore(map, static_cast<std::size_t>(size), in_core.data()) == 0) {
      result = Folios{};
      const auto* bytes = static_cast<const volatile char*>(map);
      const auto first = reinterpret_cast<std::uintptr_t>(map) / 4096;
      for (std::size_t i = 0; i < pages && result; ++i) {
        if ((in_core[i] & 1) == 0) continue;
        (void)bytes[i * 4096];
        std::uint64_t entry = 0;
        std::uint64_t page_flags = 0;
        const auto at = static_cast<off_t>((first + i) * sizeof entry);
        if (::pread(pagemap, &entry, sizeof entry, at) != sizeof entry || (entry & kPresent) == 0 ||
            (entry & kFrameBits) == 0 ||
            ::pread(flags, &page_flags, sizeof page_flags,
                    static_cast<off_t>((entry & kFrameBits) * sizeof page_flags)) !=
                sizeof page_flags) {
          result.reset();
          break;
        }
        ++result->resident;
        if ((page_flags & (kCompoundHead | kCompoundTail)) != 0) ++result->large;
      }
    }
  }
  if (map != MAP_FAILED) ::munmap(map, static_cast<std::size_t>(size));
  if (flags >= 0) ::close(flags);
  if (pagemap >= 0) ::close(pagemap);
  ::close(fd);
  return result;
}

// A file read from the disk by the sweep stays in the page cache in large
// folios, as after a plain forward read: a file that came in single pages
// is slower to read for every program afterwards.
TEST(SweepForKeys, LeavesAFileFromTheDiskInLargeFoliosAsAForwardReadDoes) {
  constexpr std::size_t kSize = 32u << 20;
  constexpr std::size_t kPages = kSize / 4096;
  ScratchDir dir;
  ScratchDir::Write("KW.EXE", FileWith(kSize, {{&kKey, 700}, {&kScreenKey, 2000}}));
  // The folios after `read` has read the file from the disk.
  auto after = [](auto read) -> std::optional<Folios> {
    DropFromMemory("KW.EXE");
    std::optional<Folios> dropped = CountFolios("KW.EXE");
    if (!dropped || dropped->resident != 0) return std::nullopt;
    dos::File f;
    EXPECT_EQ(f.Open("KW.EXE", dos::File::Mode::kRead), dos::Error::kNone);
    read(f);
    return CountFolios("KW.EXE");
  };
  std::optional<Folios> forward = after([](dos::File& f) {
    std::vector<char> piece(128 * 1024);
    while (f.Read(piece.data(), piece.size()) == piece.size()) {
    }
  });
  if (!forward || forward->resident != kPages) {
    GTEST_SKIP() << "the page cache's folios cannot be read here, or the file not dropped from it";
  }
  if (forward->large < kPages * 9 / 10) {
    GTEST_SKIP() << "this file system keeps a forward read in large folios for only "
                 << forward->large << " of " << kPages << " pages";
  }
  const installer::SweepKey keys[] = {{kKey}, {kScreenKey}};
  std::optional<Folios> swept = after([&keys](dos::File& f) {
    installer::SweepResult found = installer::SweepForKeys(f, keys);
    EXPECT_EQ(found.at[0], std::optional<std::int64_t>(700));
    EXPECT_EQ(found.at[1], std::optional<std::int64_t>(2000));
  });
  ASSERT_TRUE(swept);
  EXPECT_EQ(swept->resident, kPages);
  // Each chunk's first read comes in single pages: a few of them per chunk.
  EXPECT_GE(swept->large, kPages * 9 / 10)
      << swept->large << " of " << kPages << " pages in large folios, " << forward->large
      << " after a forward read";
  // And no more of them in all than the one stream of a forward read leaves,
  // whose first read is of a whole piece.
  EXPECT_LE(kPages - swept->large, kPages - forward->large)
      << "single pages: " << kPages - swept->large << " after the sweep, "
      << kPages - forward->large << " after a forward read";
}

}  // namespace
