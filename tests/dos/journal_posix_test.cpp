// The journal's save against faults that only POSIX makes here: a disk made
// full by a file-size limit, and a symbolic link planted at the journal's name.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/dos/journal_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using namespace journal_fixture;

class JournalOnPosixTest : public JournalTest {};

TEST_F(JournalOnPosixTest, AFullDiskOrAPlantedLinkPutsEveryPlaceBack) {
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
    ExpectSaveWithoutJournalChangesNothing();
    EXPECT_FALSE(fs::exists("elsewhere"));
  }
}

}  // namespace
