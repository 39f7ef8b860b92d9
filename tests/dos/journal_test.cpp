#include "platform/dos/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

const std::string kReaderOld = std::string(4000, 'r');
const std::string kHelpOld = std::string(3000, 'h');

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("KW.EXE", kReaderOld);
    Put("KW.HLP", kHelpOld);
    Put("KWEXTED.CFG", "old editor");
    ASSERT_EQ(reader_.Open("KW.EXE", dos::File::Mode::kReadWrite), dos::Error::kNone);
    ASSERT_EQ(help_.Open("KW.HLP", dos::File::Mode::kReadWrite), dos::Error::kNone);
  }

  // The same save every time: two runs in KW.EXE, one in KW.HLP, and a
  // new KWEXTED.CFG.
  void Plan(dos::Transaction& save) {
    save.Patch(help_, {{10, "HELP"}});
    save.Patch(reader_, {{100, "MAIN"}, {3990, "SCREEN"}});
    save.Replace("KWEXTED.CFG", "new editor");
  }
  bool AllOld() {
    return Slurp("KW.EXE") == kReaderOld && Slurp("KW.HLP") == kHelpOld &&
           Slurp("KWEXTED.CFG") == "old editor";
  }

  ScratchDir scratch_;
  dos::File reader_;
  dos::File help_;
};

TEST_F(JournalTest, ACommitWritesEveryPlaceAndRemovesTheJournal) {
  dos::Transaction save("KW.EXE");
  Plan(save);
  const dos::Transaction::Result result = save.Commit();
  ASSERT_TRUE(result.ok()) << result.failed;
  std::string reader = kReaderOld;
  reader.replace(100, 4, "MAIN");
  reader.replace(3990, 6, "SCREEN");
  EXPECT_EQ(Slurp("KW.EXE"), reader);
  EXPECT_EQ(Slurp("KW.HLP"), std::string(kHelpOld).replace(10, 4, "HELP"));
  EXPECT_EQ(Slurp("KWEXTED.CFG"), "new editor");
  EXPECT_FALSE(fs::exists("KW.EXE-journal"));
}

// A failure at any step leaves every file as it was and no journal.
TEST_F(JournalTest, AFailureAnywherePutsEveryPlaceBack) {
  {
    SCOPED_TRACE("the last file cannot be replaced");
    chmod("KWEXTED.CFG", 0444);
    dos::Transaction save("KW.EXE");
    Plan(save);
    const dos::Transaction::Result result = save.Commit();
    EXPECT_EQ(result.error, dos::Error::kAccessDenied);
    EXPECT_EQ(result.failed, "KWEXTED.CFG");
    EXPECT_TRUE(result.journal_written);
    EXPECT_TRUE(result.put_back);
    EXPECT_TRUE(AllOld());
    EXPECT_FALSE(fs::exists("KW.EXE-journal"));
    chmod("KWEXTED.CFG", 0644);
  }
  {
    SCOPED_TRACE("KW.EXE cannot be written past 1000 bytes (a full disk)");
    dos::Transaction save("KW.EXE");
    Plan(save);
    dos::Transaction::Result result;
    {
      FileSizeLimit limit(1000);
      result = save.Commit();
    }
    EXPECT_EQ(result.error, dos::Error::kDiskFull);
    EXPECT_EQ(result.failed, reader_.host_path());
    EXPECT_TRUE(result.put_back);
    EXPECT_TRUE(AllOld());
    EXPECT_FALSE(fs::exists("KW.EXE-journal"));
  }
  {
    SCOPED_TRACE("a name planted where the journal goes");
    fs::create_symlink("elsewhere", "KW.EXE-journal");
    dos::Transaction save("KW.EXE");
    Plan(save);
    const dos::Transaction::Result result = save.Commit();
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.journal_written);
    EXPECT_TRUE(AllOld());
    EXPECT_FALSE(fs::exists("elsewhere"));
  }
}

// The journal as a crash leaves it: written, and the files part new.
TEST_F(JournalTest, TheNextStartUndoesAnInterruptedSave) {
  const std::string journal = dos::FormatJournal({
      {dos::JournalEntry::Kind::kBytes, "KW.HLP", 0, 3000, 10, true, kHelpOld.substr(10, 4)},
      {dos::JournalEntry::Kind::kBytes, "KW.EXE", 0, 4000, 100, true, kReaderOld.substr(100, 4)},
      {dos::JournalEntry::Kind::kWholeFile, "KWEXTED.CFG", 0, 0, 0, true, "old editor"},
      {dos::JournalEntry::Kind::kWholeFile, "NEW.CFG", 0, 0, 0, false, ""},
  });
  Put("KW.EXE-journal", journal);
  Put("KW.HLP", std::string(kHelpOld).replace(10, 4, "HELP"));
  Put("KW.EXE", std::string(kReaderOld).replace(100, 2, "MA"));  // cut off mid-run
  Put("KWEXTED.CFG", "new editor");
  Put("KWEXTED.CFG.backup", "the user's own, older than the save");
  fs::last_write_time("KWEXTED.CFG.backup",
                      fs::last_write_time("KW.EXE-journal") - std::chrono::hours(1));
  Put("KWEXTED.CFG.a1B2c3", "the temporary file of the cut-off save");
  Put("NEW.CFG", "made by the save");
  const dos::Recovery recovery = dos::RecoverInterruptedSave("KW.EXE");
  EXPECT_EQ(recovery.outcome, dos::Recovery::Outcome::kUndone);
  EXPECT_EQ(recovery.note,
            "KW.EXE-journal: a save cut off by a crash is undone; KW.HLP, KW.EXE, KWEXTED.CFG "
            "and NEW.CFG are as before it");
  EXPECT_TRUE(AllOld());
  EXPECT_FALSE(fs::exists("NEW.CFG"));
  EXPECT_FALSE(fs::exists("KWEXTED.CFG.a1B2c3"));
  EXPECT_TRUE(fs::exists("KWEXTED.CFG.backup"));
  EXPECT_FALSE(fs::exists("KW.EXE-journal"));
  EXPECT_EQ(dos::RecoverInterruptedSave("KW.EXE").outcome, dos::Recovery::Outcome::kNothing);
}

TEST_F(JournalTest, AJournalCutOffOrDamagedIsOnlyRemoved) {
  const std::string journal = dos::FormatJournal(
      {{dos::JournalEntry::Kind::kBytes, "KW.EXE", 0, 4000, 0, true, std::string(50, 'X')}});
  std::vector<dos::JournalEntry> entries;
  ASSERT_TRUE(dos::ParseJournal(journal, entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].old_bytes, std::string(50, 'X'));
  std::vector<std::string> broken;
  for (std::size_t size = 0; size < journal.size(); ++size)
    broken.push_back(journal.substr(0, size));
  for (std::size_t at : {0ul, 9ul, 20ul, journal.size() - 1}) {
    std::string flipped = journal;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
    broken.push_back(flipped);
  }
  for (const std::string& bytes : broken) {
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(dos::ParseJournal(bytes, entries));
    Put("KW.EXE-journal", bytes);
    const dos::Recovery recovery = dos::RecoverInterruptedSave("KW.EXE");
    EXPECT_EQ(recovery.outcome, dos::Recovery::Outcome::kDiscarded);
    EXPECT_EQ(Slurp("KW.EXE"), kReaderOld);
    EXPECT_FALSE(fs::exists("KW.EXE-journal"));
  }
}

TEST_F(JournalTest, AFileThatIsNoLongerTheOneWrittenIsLeftAlone) {
  Put("KW.EXE-journal",
      dos::FormatJournal({{dos::JournalEntry::Kind::kBytes, "KW.EXE", 0, 9999, 0, true, "OLD"}}));
  const dos::Recovery recovery = dos::RecoverInterruptedSave("KW.EXE");
  EXPECT_EQ(recovery.outcome, dos::Recovery::Outcome::kUndone);
  EXPECT_NE(recovery.note.find("KW.EXE left alone: another file has the name now"),
            std::string::npos)
      << recovery.note;
  EXPECT_EQ(Slurp("KW.EXE"), kReaderOld);
}

}  // namespace
