#pragma once

// The files of one save for the journal's tests, in the scratch folder: the
// reader KW.EXE, its help file and an editor file that the save replaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos/journal.h"
#include "platform/dos/locate_file.h"
#include "tests/support/scratch_dir.h"

namespace journal_fixture {

// A host name (UTF-8, as the file layer keeps it) as the library's path.
inline std::filesystem::path HostName(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string Slurp(const std::string& name) {
  std::ifstream in(HostName(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const std::string& name, const std::string& bytes) {
  std::ofstream(HostName(name), std::ios::binary | std::ios::trunc) << bytes;
}

inline bool Exists(const std::string& name) { return std::filesystem::exists(HostName(name)); }

inline const std::string kReaderOld = std::string(4000, 'r');
inline const std::string kHelpOld = std::string(3000, 'h');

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
  // The save when its journal cannot be made: it fails and changes nothing.
  void ExpectSaveWithoutJournalChangesNothing() {
    dos::Transaction save("KW.EXE");
    Plan(save);
    const dos::Transaction::Result result = save.Commit();
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.journal_written);
    EXPECT_TRUE(AllOld());
  }
  // The three files of `folder` ("" for the scratch folder) as before the save.
  static bool AllOld(const std::string& folder = "") {
    const auto in = [&](const char* name) { return dos::JoinPath(folder, name); };
    return Slurp(in("KW.EXE")) == kReaderOld && Slurp(in("KW.HLP")) == kHelpOld &&
           Slurp(in("KWEXTED.CFG")) == "old editor";
  }

  ScratchDir scratch_;
  dos::File reader_;
  dos::File help_;
};

}  // namespace journal_fixture
