/*
 * Tests a save over several files that either takes effect whole or is undone from a journal of
 * the old bytes. The first tests run a planned save through Commit, once to success and then with
 * a fault in its way. The later ones put a journal beside KW.EXE by hand, as a crash would leave
 * it, and call RecoverInterruptedSave, which undoes the save, discards the journal or finds
 * nothing to do. The fixture writes the old files before each test, and results are judged by
 * reading the files back.
 */
#include "platform/dos/journal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "tests/dos/journal_fixture.h"
#include "tests/support/left_save_file.h"

namespace {

namespace fs = std::filesystem;
using namespace journal_fixture;

TEST_F(JournalTest, ACommitWritesEveryPlaceAndRemovesTheJournal) {
  dos::Transaction save("KW.EXE");
  Plan(save);
  const dos::Transaction::Result result = save.Commit();
  ASSERT_TRUE(result.ok()) << result.failed;
  std::string reader = kReaderOld;
  // Both runs replace as many bytes as they write, 100 to 103 and 3990 to 3995, so the reader
  // keeps its 4000 bytes.
  reader.replace(100, 4, "MAIN");
  reader.replace(3990, 6, "SCREEN");
  EXPECT_EQ(Slurp("KW.EXE"), reader);
  EXPECT_EQ(Slurp("KW.HLP"), std::string(kHelpOld).replace(10, 4, "HELP"));
  EXPECT_EQ(Slurp("KWEXTED.CFG"), "new editor");
  // A journal left behind would make the next start undo a save that had succeeded.
  EXPECT_FALSE(fs::exists("KW.EXE-journal"));
}

// A failure at any step leaves every file as it was and no journal (the
// faults POSIX alone makes here are in journal_posix_test.cpp).
TEST_F(JournalTest, AFailureAnywherePutsEveryPlaceBack) {
  {
    SCOPED_TRACE("the last file cannot be replaced");
    // Plan adds this file last. The journal is already written when the refusal comes, so the
    // result must report both the journal and the putting back.
    fs::permissions("KWEXTED.CFG", fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
    dos::Transaction save("KW.EXE");
    Plan(save);
    const dos::Transaction::Result result = save.Commit();
    EXPECT_EQ(result.error, dos::Error::kAccessDenied);
    EXPECT_EQ(result.failed, "KWEXTED.CFG");
    EXPECT_TRUE(result.journal_written);
    EXPECT_TRUE(result.put_back);
    EXPECT_TRUE(AllOld());
    EXPECT_FALSE(fs::exists("KW.EXE-journal"));
    // Made writable again so that the next block can fail for no reason but its journal.
    fs::permissions("KWEXTED.CFG", fs::perms::owner_write, fs::perm_options::add);
  }
  {
    SCOPED_TRACE("a folder where the journal goes");
    fs::create_directory("KW.EXE-journal");
    ExpectSaveWithoutJournalChangesNothing();
    // The failed save must not clear away what it found at the journal's name.
    EXPECT_TRUE(fs::is_directory("KW.EXE-journal"));
  }
}

// The journal as a crash leaves it: written, and the files part new; in the
// scratch folder and in folders whose names are no ASCII.
TEST_F(JournalTest, TheNextStartUndoesAnInterruptedSave) {
  // The names carry no folder, and the same journal serves in all three folders below, so recovery
  // looks for the files beside the KW.EXE it is given. The 3000 and 4000 are the files' sizes,
  // followed by the offset of the run. The false for NEW.CFG says it did not exist before the
  // save, so undoing removes it.
  const std::string journal = dos::FormatJournal({
      {dos::JournalEntry::Kind::kBytes, "KW.HLP", 0, 3000, 10, true, kHelpOld.substr(10, 4)},
      {dos::JournalEntry::Kind::kBytes, "KW.EXE", 0, 4000, 100, true, kReaderOld.substr(100, 4)},
      {dos::JournalEntry::Kind::kWholeFile, "KWEXTED.CFG", 0, 0, 0, true, "old editor"},
      {dos::JournalEntry::Kind::kWholeFile, "NEW.CFG", 0, 0, 0, false, ""},
  });
  for (const std::string folder : {"", "J\xc3\xb6rg", "\xd0\x96\xd1\x83\xd0\xba"}) {
    SCOPED_TRACE(folder);
    if (!folder.empty()) {
      ASSERT_TRUE(dos::MakeDirectory(folder));
    }
    const auto in = [&](const std::string& name) { return dos::JoinPath(folder, name); };
    // Written before the other files, so that the save's temporary file is not older than the
    // journal.
    Put(in("KW.EXE-journal"), journal);
    Put(in("KW.HLP"), std::string(kHelpOld).replace(10, 4, "HELP"));
    Put(in("KW.EXE"), std::string(kReaderOld).replace(100, 2, "MA"));  // cut off mid-run
    Put(in("KWEXTED.CFG"), "new editor");
    // The new file of the save that was cut off, and a file of the same form
    // from before the save (on POSIX a user's own KWEXTED.CFG.backup is one).
    const std::string left = in(LeftSaveFileName("KWEXTED.CFG"));
    // The same argument must give a second, different name here, or this file would overwrite the
    // one above.
    const std::string older = in(LeftSaveFileName("KWEXTED.CFG"));
    Put(left, "the temporary file of the cut-off save");
    Put(older, "the user's own, older than the save");
    // Age tells the two apart: a file an hour older than the journal cannot come from this save
    // and must survive.
    fs::last_write_time(HostName(older), fs::last_write_time(HostName(in("KW.EXE-journal"))) -
                                             std::chrono::hours(1));
    Put(in("NEW.CFG"), "made by the save");
    const dos::Recovery recovery = dos::RecoverInterruptedSave(in("KW.EXE"));
    EXPECT_EQ(recovery.outcome, dos::Recovery::Outcome::kUndone);
    // The note lists the files in journal order and without their folder.
    EXPECT_EQ(recovery.note,
              "KW.EXE-journal: a save cut off by a crash is undone; KW.HLP, KW.EXE, KWEXTED.CFG "
              "and NEW.CFG are as before it");
    EXPECT_TRUE(AllOld(folder));
    EXPECT_FALSE(Exists(in("NEW.CFG")));
    EXPECT_FALSE(Exists(left));
    EXPECT_TRUE(Exists(older));
    EXPECT_FALSE(Exists(in("KW.EXE-journal")));
    // With the journal gone, a second start has nothing to undo.
    EXPECT_EQ(dos::RecoverInterruptedSave(in("KW.EXE")).outcome, dos::Recovery::Outcome::kNothing);
  }
}

TEST_F(JournalTest, AJournalCutOffOrDamagedIsOnlyRemoved) {
  // The old bytes are 50 X for the start of KW.EXE, which holds r there. If recovery used a broken
  // copy of this journal, the comparison with kReaderOld below would fail.
  const std::string journal = dos::FormatJournal(
      {{dos::JournalEntry::Kind::kBytes, "KW.EXE", 0, 4000, 0, true, std::string(50, 'X')}});
  std::vector<dos::JournalEntry> entries;
  ASSERT_TRUE(dos::ParseJournal(journal, entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].old_bytes, std::string(50, 'X'));
  std::vector<std::string> broken;
  // Cuts the journal at every length from empty to one byte short; the full length is left out
  // because it parses.
  for (std::size_t size = 0; size < journal.size(); ++size)
    broken.push_back(journal.substr(0, size));
  for (const std::size_t at :
       {std::size_t{0}, std::size_t{9}, std::size_t{20}, journal.size() - 1}) {
    std::string flipped = journal;
    // Flipping one bit keeps the length, so the damage has to be noticed from the content.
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
  // The journal records a size of 9999 while KW.EXE has 4000 bytes, so OLD must not be written
  // over it. The outcome is still kUndone; just the note tells that the file was passed over.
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
