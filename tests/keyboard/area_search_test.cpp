#include "reader/area_search.h"

#include <gtest/gtest.h>

#include <array>

#include "keyboard_fixture.h"
#include "tests/support/scratch_dir.h"

namespace keyboard {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::Filler;

constexpr std::string_view kId = "KEYBOARD INSTALLATION AREA";
constexpr std::int64_t kB = static_cast<std::int64_t>(AreaSearch::kBufferSize);
constexpr std::int64_t kL = static_cast<std::int64_t>(kId.size()) + 1;

Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A recognisable run of bytes to follow an id: 1, 2, 3, ...
Bytes Payload(std::size_t n, std::uint8_t first = 1) {
  Bytes p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(first + i);
  return p;
}

// A file of filler with the id's characters starting at `at`, the payload behind them.
Bytes FileWithIdAt(std::int64_t at, std::size_t total, std::size_t payload = 16) {
  Bytes file = Concat({Filler(static_cast<std::size_t>(at)), Text(kId), Payload(payload)});
  if (file.size() < total) file.resize(total, 0xE5);
  return file;
}

class AreaSearchTest : public ::testing::Test {
 protected:
  dos::File Open(const Bytes& contents) {
    testing::WriteBytes(path_, contents);
    dos::File file;
    EXPECT_EQ(file.Open(path_, dos::File::Mode::kRead), dos::Error::kNone);
    return file;
  }
  ScratchDir dir_{ScratchDir::kStay};
  std::string path_ = dir_.File("KW.EXE");
  AreaSearch search_;
};

TEST_F(AreaSearchTest, FindsTheIdWithOrWithoutItsLengthByte) {
  for (bool length_byte : {true, false}) {
    SCOPED_TRACE(length_byte);
    Bytes file =
        Concat({Filler(100), length_byte ? Bytes{26} : Bytes{}, Text(kId), Payload(8), Filler(50)});
    const std::int64_t after = 100 + (length_byte ? 1 : 0) + 26;
    dos::File f = Open(file);
    search_.Reset();
    std::array<std::uint8_t, 8> got{};
    AreaSearch::Result r = search_.Find(f, kId, got);
    EXPECT_EQ(r.status, AreaSearch::Status::kFound);
    EXPECT_EQ(r.position, after);
    EXPECT_EQ(Bytes(got.begin(), got.end()), Payload(8));
  }
}

TEST_F(AreaSearchTest, AnAbsentIdGivesZeroAfterOnePassAndLeavesTheDestination) {
  for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{150000}}) {
    SCOPED_TRACE(size);
    // A near miss: the id without its last letter, and in lower case.
    Bytes file = Filler(size);
    if (size > 1000) {
      std::string_view cut = kId.substr(0, kId.size() - 1);
      std::copy(cut.begin(), cut.end(), file.begin() + 500);
      std::string lower = "keyboard installation area";
      std::copy(lower.begin(), lower.end(), file.begin() + 80000);
    }
    dos::File f = Open(file);
    search_.Reset();
    std::array<std::uint8_t, 4> got{9, 9, 9, 9};
    AreaSearch::Result r = search_.Find(f, kId, got);
    EXPECT_EQ(r.status, AreaSearch::Status::kAbsent);
    EXPECT_EQ(r.position, 0);
    EXPECT_EQ(got, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));
    EXPECT_EQ(search_.bytes_consumed(), static_cast<std::int64_t>(size));
  }
}

TEST_F(AreaSearchTest, FindsIdsAroundTheBlockBoundaries) {
  // The second block starts at file offset B and is searched together with
  // the last L bytes of the first; the third starts at 2B - L.
  const std::int64_t starts[] = {0,  kB - kL, kB - kL + 1,     kB - 13,     kB - 1,
                                 kB, kB + 5,  2 * kB - kL - 3, 2 * kB - kL, 2 * kB};
  for (std::int64_t at : starts) {
    SCOPED_TRACE(at);
    dos::File f = Open(FileWithIdAt(at, static_cast<std::size_t>(3 * kB)));
    search_.Reset();
    std::array<std::uint8_t, 16> got{};
    AreaSearch::Result r = search_.Find(f, kId, got);
    ASSERT_EQ(r.status, AreaSearch::Status::kFound);
    EXPECT_EQ(r.position, at + 26);
    EXPECT_EQ(Bytes(got.begin(), got.end()), Payload(16));
  }
}

TEST_F(AreaSearchTest, TheFirstOccurrenceInTheFileWins) {
  Bytes file =
      Concat({Filler(10), Text(kId), Payload(4, 0x10), Filler(10), Text(kId), Payload(4, 0x20)});
  dos::File f = Open(file);
  search_.Reset();
  std::array<std::uint8_t, 4> got{};
  EXPECT_EQ(search_.Find(f, kId, got).position, 36);
  EXPECT_EQ(got[0], 0x10);
}

TEST_F(AreaSearchTest, BytesBeyondTheBufferAreReadFromTheFile) {
  // The id ends 10 bytes before the first block does; 2050 bytes are wanted.
  const std::int64_t at = kB - 26 - 10;
  Bytes file = FileWithIdAt(at, static_cast<std::size_t>(kB + 4000), 2050);
  dos::File f = Open(file);
  search_.Reset();
  std::array<std::uint8_t, 2050> got{};
  AreaSearch::Result r = search_.Find(f, kId, got);
  ASSERT_EQ(r.status, AreaSearch::Status::kFound);
  EXPECT_EQ(r.position, kB - 10);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), file.begin() + r.position));
}

TEST_F(AreaSearchTest, AnIdTooNearTheEndOfTheFileIsAReadError) {
  dos::File f = Open(Concat({Filler(40), Text(kId), Payload(2049)}));
  search_.Reset();
  std::array<std::uint8_t, 2050> got{};
  got.fill(7);
  EXPECT_EQ(search_.Find(f, kId, got).status, AreaSearch::Status::kReadError);
}

TEST_F(AreaSearchTest, ASecondSearchLooksInTheKeptBlockFirst) {
  constexpr std::string_view kOther = "SECOND AREA";
  // Both ids in the second block; the other one lies before the first.
  Bytes file = Concat({Filler(70000), Text(kOther), Payload(4, 0x40), Filler(100), Text(kId),
                       Payload(4, 0x50), Filler(1000)});
  dos::File f = Open(file);
  search_.Reset();
  std::array<std::uint8_t, 4> got{};
  ASSERT_EQ(search_.Find(f, kId, got).status, AreaSearch::Status::kFound);
  const std::int64_t consumed = search_.bytes_consumed();
  const std::size_t valid = search_.valid_count();

  // Change the file behind the search's back: if the second search read the
  // file again it would not find the other id any more.
  std::fill(file.begin() + 70000, file.begin() + 70011, 0xE5);
  testing::WriteBytes(path_, file);

  AreaSearch::Result r = search_.Find(f, kOther, got);
  ASSERT_EQ(r.status, AreaSearch::Status::kFound);
  EXPECT_EQ(r.position, 70011);
  EXPECT_EQ(got[0], 0x40);
  EXPECT_EQ(search_.bytes_consumed(), consumed);
  EXPECT_EQ(search_.valid_count(), valid);
}

TEST_F(AreaSearchTest, AnIdOutsideTheKeptBlockIsSearchedFromTheStartAgain) {
  constexpr std::string_view kOther = "SECOND AREA";
  Bytes file = Concat({Filler(1000), Text(kOther), Payload(4, 0x40), Filler(100000), Text(kId),
                       Payload(4, 0x50), Filler(100)});
  dos::File f = Open(file);
  search_.Reset();
  std::array<std::uint8_t, 4> got{};
  ASSERT_EQ(search_.Find(f, kId, got).status, AreaSearch::Status::kFound);
  EXPECT_GT(search_.bytes_consumed(), kB);
  AreaSearch::Result r = search_.Find(f, kOther, got);
  ASSERT_EQ(r.status, AreaSearch::Status::kFound);
  EXPECT_EQ(r.position, 1011);
  EXPECT_EQ(got[0], 0x40);
  EXPECT_EQ(search_.bytes_consumed(), kB);  // back in the first block
}

TEST_F(AreaSearchTest, ResetForgetsTheBlock) {
  Bytes file = Concat({Filler(10), Text(kId), Payload(4)});
  dos::File f = Open(file);
  search_.Reset();
  std::array<std::uint8_t, 4> got{};
  ASSERT_EQ(search_.Find(f, kId, got).status, AreaSearch::Status::kFound);
  EXPECT_TRUE(search_.loaded());
  search_.Reset();
  EXPECT_FALSE(search_.loaded());
  testing::WriteBytes(path_, Filler(100));
  EXPECT_EQ(search_.Find(f, kId, got).status, AreaSearch::Status::kAbsent);
}

}  // namespace
}  // namespace keyboard
