/*
 * Checks how a colour library file is found, created, read and extended, by running ColourLibrary
 * on real files in a scratch directory. Expected files are put together byte by byte from a header
 * record and numbered sets, then compared whole with what is on the disk, so a stray write
 * anywhere shows up. The fixture answers the library's questions and logs them. It also holds the
 * place and the search path that successive ColourLibrary objects share, which is how a name found
 * by one of them reaches the next.
 */
#include "reader/colour_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace installer {
namespace {

using Direction = ColourLibrary::Direction;

std::string Header() {
  // The header fills a whole record, zeros after its text, so set n starts at n times the record
  // size: with 76-byte records, set 1 is at 76 and set 2 at 152.
  std::string header(kLibraryRecordSize, '\0');
  header.replace(0, kColourLibraryHeader.size(), kColourLibraryHeader);
  return header;
}

// A set whose every byte tells which set it is, named after it.
ColourSet SetNumbered(int n) {
  ColourSet set{};
  // Set n holds n * 50 + i. With 46 colours, i stays below 50 and the ranges of different sets
  // don't overlap: set 1 is 50 to 95, set 3 is 150 to 195. A byte holds these values up to n = 4;
  // 5 * 50 + 45 would wrap.
  for (std::size_t i = 0; i < set.size(); ++i)
    set[i] = static_cast<std::uint8_t>(static_cast<std::size_t>(n) * 50 + i);
  return set;
}

std::string SetBytes(std::string_view name, const ColourSet& colours) {
  LibraryRecord record = BuildSetRecord(name, colours);
  return std::string(record.begin(), record.end());
}

std::string LibraryOf(int sets) {
  std::string bytes = Header();
  for (int n = 1; n <= sets; ++n) bytes += SetBytes("SET " + std::to_string(n), SetNumbered(n));
  return bytes;
}

class LibraryTest : public ::testing::Test {
 protected:
  // Each call starts with no set loaded but works on the same place_ and places_. The callback
  // reads answer_ when the question is put, so a test may change its answer after the library is
  // built, and questions_ shows both what was asked and how often.
  ColourLibrary Library() {
    return ColourLibrary(place_, places_, [this](std::string_view q) {
      questions_.emplace_back(q);
      return answer_;
    });
  }
  // The numbers of the sets that successive loads brought, 0 for none.
  static int NumberOf(const std::optional<LibrarySet>& set) {
    if (!set) return 0;
    // Undoes SetNumbered from the first byte alone: 150 / 50 is 3. Sets are numbered from 1, which
    // leaves 0 free to mean that nothing was loaded.
    return set->colours[0] / 50;
  }

  ScratchDir dir_;
  ColourLibraryPlace place_;
  dos::SearchPlaces places_;
  bool answer_ = true;
  std::vector<std::string> questions_;
};

TEST_F(LibraryTest, AMissingLibraryIsCreatedWithItsHeaderOnlyWhenTheUserAgrees) {
  answer_ = false;
  ColourLibrary declined = Library();
  EXPECT_FALSE(declined.OpenLibrary());
  EXPECT_FALSE(std::filesystem::exists("KWCOLORS.LIB"));

  answer_ = true;
  ColourLibrary library = Library();
  ASSERT_TRUE(library.OpenLibrary());
  library.CloseLibrary();
  EXPECT_EQ(questions_,
            (std::vector<std::string>{"Create KWCOLORS.LIB ?", "Create KWCOLORS.LIB ?"}));
  EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), Header());
  // Creating the file does not count its sets, so both numbers still read -1 here; opening an
  // existing library that has only a header gives 0 instead.
  EXPECT_EQ(library.set_count(), -1);
  EXPECT_EQ(library.current_set(), -1);
  EXPECT_EQ(place_.name, "KWCOLORS.LIB");
}

TEST_F(LibraryTest, AppendingToANewLibraryMakesItTwoRecordsLong) {
  ColourLibrary library = Library();
  // No OpenLibrary call comes first: AppendSet opens the library itself and, as here, asks to
  // create it when there is none.
  library.AppendSet("    MY SET", SetNumbered(1));
  std::string bytes = ScratchDir::Read("KWCOLORS.LIB");
  ASSERT_EQ(bytes.size(), 152u);
  EXPECT_EQ(bytes.substr(0, 76), Header());
  std::string record = bytes.substr(76);
  EXPECT_EQ(record[0], 10);  // the name's length, then the name
  EXPECT_EQ(record.substr(1, 10), "    MY SET");
  EXPECT_EQ(record[29], 1);  // in use
  const ColourSet set = SetNumbered(1);
  EXPECT_EQ(record.substr(30), std::string(set.begin(), set.end()));
  // The new set is counted by the next open, and a step from nothing lands on it.
  EXPECT_EQ(NumberOf(library.LoadNeighbourSet(Direction::kBack)), 1);
  EXPECT_EQ(library.set_count(), 1);
}

TEST_F(LibraryTest, ALibraryOfOnlyItsHeaderLoadsNothing) {
  ScratchDir::Write("KWCOLORS.LIB", Header());
  ColourLibrary library = Library();
  EXPECT_FALSE(library.LoadNeighbourSet(Direction::kForward));
  EXPECT_FALSE(library.LoadNeighbourSet(Direction::kBack));
  EXPECT_EQ(library.current_set(), 0);
  EXPECT_TRUE(questions_.empty());
}

// The first step ignores its direction, and later ones move by one and wrap. In the second case,
// back five times gives 1, 3, 2, 1, 3, and the step forward from 3 wraps to 1.
TEST_F(LibraryTest, StepsWrapAroundTheSetsAndTheFirstStepAlwaysLoadsSetOne) {
  struct Case {
    int sets;
    std::vector<Direction> steps;
    std::vector<int> loaded;
  } cases[] = {
      {1, {Direction::kForward, Direction::kBack, Direction::kForward}, {1, 1, 1}},
      {3,
       {Direction::kBack, Direction::kBack, Direction::kBack, Direction::kBack, Direction::kBack,
        Direction::kForward},
       {1, 3, 2, 1, 3, 1}},
      {3,
       {Direction::kForward, Direction::kForward, Direction::kForward, Direction::kForward},
       {1, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    ScratchDir::Write("KWCOLORS.LIB", LibraryOf(c.sets));
    ColourLibrary library = Library();
    std::vector<int> loaded;
    for (Direction d : c.steps) loaded.push_back(NumberOf(library.LoadNeighbourSet(d)));
    EXPECT_EQ(loaded, c.loaded) << c.sets << " sets";
    EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), LibraryOf(c.sets)) << "a load wrote";
  }
}

TEST_F(LibraryTest, ALoadedSetCarriesItsStoredName) {
  std::string bytes = Header() + SetBytes("OCEAN", SetNumbered(1));
  // Offset 76 is the first byte of set 1, its name length. Lowering it from 5 to 3 leaves the
  // letters "AN" in the record, so the name must be cut by the length and not by the zeros after
  // it.
  bytes[76] = 3;  // only "OCE" counts
  ScratchDir::Write("KWCOLORS.LIB", bytes);
  ColourLibrary library = Library();
  std::optional<LibrarySet> set = library.LoadNeighbourSet(Direction::kForward);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->name, "OCE");
  EXPECT_EQ(set->colours, SetNumbered(1));
}

TEST_F(LibraryTest, APartialTrailingRecordIsNoSetAndTheNextAppendOverwritesIt) {
  // The file is 152 + 30 = 182 bytes, which holds two whole records: the header and one set. The
  // next set therefore belongs at offset 152, over the leftover bytes; written at the end of the
  // file, it would not start on a record boundary.
  ScratchDir::Write("KWCOLORS.LIB", LibraryOf(1) + std::string(30, 'x'));
  ColourLibrary library = Library();
  EXPECT_EQ(NumberOf(library.LoadNeighbourSet(Direction::kForward)), 1);
  EXPECT_EQ(NumberOf(library.LoadNeighbourSet(Direction::kForward)), 1);  // still one set
  library.AppendSet("TWO", SetNumbered(2));
  EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), LibraryOf(1) + SetBytes("TWO", SetNumbered(2)));
}

TEST_F(LibraryTest, AFileThatIsNotALibraryIsNeverWritten) {
  // The first entry is one letter off but carries a well-formed set, so only the header comparison
  // can reject it. The second shows that case matters, and the last two are too short to hold a
  // header record.
  const std::string not_library[] = {
      "KWCOLORLIX" + std::string(66, '\0') + SetBytes("A", SetNumbered(1)),
      "kwcolorlib" + std::string(66, '\0'),
      "KWCOLORLIB",  // the header text, but no whole record 0
      "",
  };
  for (const std::string& bytes : not_library) {
    ScratchDir::Write("KWCOLORS.LIB", bytes);
    ColourLibrary library = Library();
    EXPECT_FALSE(library.OpenLibrary());
    EXPECT_FALSE(library.LoadNeighbourSet(Direction::kForward));
    library.AppendSet("NEW", SetNumbered(2));
    EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), bytes);
    // Creation is offered only when no file is found. A file that is there but is no library is
    // refused without a question.
    EXPECT_TRUE(questions_.empty());
  }
}

TEST_F(LibraryTest, AReadOnlyLibraryIsReadButNeverWritten) {
  ScratchDir::Write("KWCOLORS.LIB", LibraryOf(2));
  ASSERT_EQ(chmod("KWCOLORS.LIB", 0444), 0);
  ColourLibrary library = Library();
  EXPECT_EQ(NumberOf(library.LoadNeighbourSet(Direction::kForward)), 1);
  EXPECT_EQ(NumberOf(library.LoadNeighbourSet(Direction::kForward)), 2);
  // Reading and stepping work without write permission; the append is what fails, and it reports
  // kFailed because the user was not asked anything.
  EXPECT_EQ(library.AppendSet("NEW", SetNumbered(3)), ColourLibrary::AppendResult::kFailed);
  EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), LibraryOf(2));
  EXPECT_TRUE(questions_.empty());
}

TEST_F(LibraryTest, ASetThatDoesNotFitOnTheDiskLeavesTheLibraryAsItWas) {
  // Room for 40 more bytes: part of the record would be written.
  ScratchDir::Write("KWCOLORS.LIB", LibraryOf(1));
  ColourLibrary library = Library();
  ColourLibrary::AppendResult result;
  {
    // The limit is 152 + 40 = 192 bytes, while the new record would end at 228. The inner block
    // ends the limit before the file is checked.
    FileSizeLimit full(LibraryOf(1).size() + 40);
    result = library.AppendSet("NEW", SetNumbered(2));
  }
  EXPECT_EQ(result, ColourLibrary::AppendResult::kFailed);
  EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), LibraryOf(1));
}

TEST_F(LibraryTest, ALibraryWhoseCreationFailedIsNotLeftBehind) {
  // A disk that takes less than the header: no empty library may stay, or
  // every later insert would find a file that is no library.
  {
    FileSizeLimit full(10);
    EXPECT_EQ(Library().AppendSet("NEW", SetNumbered(1)), ColourLibrary::AppendResult::kFailed);
  }
  // Looks at the whole directory and not just for KWCOLORS.LIB, so a leftover under another name
  // would fail the test too.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path())) << "something was left behind";
  EXPECT_EQ(Library().AppendSet("NEW", SetNumbered(1)), ColourLibrary::AppendResult::kStored);
  EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), Header() + SetBytes("NEW", SetNumbered(1)));
}

TEST_F(LibraryTest, ALinkToAMissingFileIsNotCreatedThrough) {
  const std::string elsewhere = dir_.path() + "/made-elsewhere";
  std::filesystem::create_symlink(elsewhere, "KWCOLORS.LIB");
  ColourLibrary library = Library();
  // The answer is yes here, so the refusal comes from the link itself and not from the user. The
  // result says only kFailed; error() gives the reason.
  EXPECT_EQ(library.AppendSet("NEW", SetNumbered(1)), ColourLibrary::AppendResult::kFailed);
  EXPECT_EQ(library.error(), dos::Error::kDanglingLink);
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

TEST_F(LibraryTest, AppendTellsADeclinedLibraryFromAFailedOne) {
  answer_ = false;
  EXPECT_EQ(Library().AppendSet("NEW", SetNumbered(1)), ColourLibrary::AppendResult::kDeclined);
  EXPECT_FALSE(std::filesystem::exists("KWCOLORS.LIB"));
  answer_ = true;
  // A refusal is not remembered: the second library shares place_ with the first, yet it asks
  // again and creates the file.
  EXPECT_EQ(Library().AppendSet("NEW", SetNumbered(1)), ColourLibrary::AppendResult::kStored);
  EXPECT_EQ(ScratchDir::Read("KWCOLORS.LIB"), Header() + SetBytes("NEW", SetNumbered(1)));
}

TEST_F(LibraryTest, ALibraryFoundOnlyOnThePathIsUsedAndKeptUnderItsFullName) {
  const std::string elsewhere = dir_.path() + "/colours";
  ScratchDir::Write(elsewhere + "/KWCOLORS.LIB", LibraryOf(1));
  // The first directory on the path does not exist, so the search has to go on to the second one.
  places_.path_variable = dir_.path() + "/empty:" + elsewhere;
  ColourLibrary library = Library();
  EXPECT_EQ(NumberOf(library.LoadNeighbourSet(Direction::kForward)), 1);
  EXPECT_EQ(place_.name, elsewhere + "/KWCOLORS.LIB");
  // The append goes to the file that was found on the path; a second library in the current
  // directory would hide it from later searches.
  library.AppendSet("TWO", SetNumbered(2));
  EXPECT_EQ(ScratchDir::Read(place_.name), LibraryOf(1) + SetBytes("TWO", SetNumbered(2)));
  EXPECT_FALSE(std::filesystem::exists("KWCOLORS.LIB"));
  EXPECT_TRUE(questions_.empty());

  // The full name is looked for first from then on, even with PATH gone.
  places_.path_variable.clear();
  ColourLibrary later = Library();
  EXPECT_EQ(NumberOf(later.LoadNeighbourSet(Direction::kForward)), 1);
}

TEST_F(LibraryTest, ALibraryThatVanishedIsOfferedAgainUnderTheNameItHad) {
  const std::string elsewhere = dir_.path() + "/colours";
  ScratchDir::Write(elsewhere + "/KWCOLORS.LIB", LibraryOf(1));
  places_.path_variable = elsewhere;
  ColourLibrary library = Library();
  // This open stores the full name in place_. Once the file is removed, the question offers that
  // name instead of a plain KWCOLORS.LIB in the current directory.
  ASSERT_TRUE(library.OpenLibrary());
  library.CloseLibrary();
  std::filesystem::remove(elsewhere + "/KWCOLORS.LIB");
  answer_ = false;
  // A load also offers to create a missing library; when that is declined it returns no set,
  // having asked just once.
  EXPECT_FALSE(library.LoadNeighbourSet(Direction::kForward));
  EXPECT_EQ(questions_, (std::vector<std::string>{"Create " + elsewhere + "/KWCOLORS.LIB ?"}));
}

}  // namespace
}  // namespace installer
