// Whole runs of kwqinst through the menu's "Editor" item.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reader/external_editor_record.h"
#include "reader/record_bytes.h"
#include "tests/installer/spine/kwqinst_fixture.h"

namespace {

namespace k = pc::keys;

TEST_F(KwqinstRun, EditorFileIsWrittenBesideAReaderFoundOnThePath) {
  const std::string reader_dir = dir_.path() + "/kw";
  ASSERT_EQ(sample::WriteSampleInstallation(reader_dir, {}), "");
  const std::string exe_before = File(reader_dir + "/KW.EXE");
  installer::KwqinstEnvironment env = TestEnvironment();
  env.places.path_variable = "/nonexistent:" + reader_dir;
  // The reader's support path C:\KW\ makes the folder above kw/ its drive C:,
  // where the editor lies (its name in another case than the one typed).
  std::filesystem::create_directories(dir_.path() + "/ed");
  std::ofstream(dir_.path() + "/ed/q.exe") << "editor";
  // Editor; "Did not locate ..."; configure; the editor file spec; done; save; Quit.
  keys().Type("e").Key(k::kSpace).Type("Y").Key(k::kDown).Type("C:\\ED\\Q.EXE").Key(k::kEsc);
  keys().Type("Y").Type("q");
  EXPECT_EQ(installer::RunKwqinst(keys(), env), 0);
  EXPECT_EQ(keys().pending(), 0u);

  const std::string name = reader_dir + "/KWEXTED.CFG";
  bool notice_seen = false;
  for (std::size_t i = 0; i < waits().size(); ++i) {
    if (StatusAt(i) == "Did not locate " + name + ". Press any key...") notice_seen = true;
  }
  EXPECT_TRUE(notice_seen);
  const std::string saved = File(name);
  ASSERT_EQ(saved.size(), installer::kEditorRecordSize);
  const std::span<const std::uint8_t> rec(reinterpret_cast<const std::uint8_t*>(saved.data()),
                                          saved.size());
  EXPECT_EQ(installer::GetString(rec, installer::kEditorSpec, 64), "C:\\ED\\Q.EXE");
  EXPECT_EQ(installer::GetString(rec, installer::kReferSpec, 64), "C:\\KW\\WORK\\REFER.TXT");
  EXPECT_EQ(installer::GetString(rec, installer::kMessageSpec, 64), "C:\\KW\\WORK\\MESSAGE.TXT");
  EXPECT_FALSE(std::filesystem::exists("KWEXTED.CFG"));
  // The setup writes only its own file: no question on Quit, KW.EXE as it was.
  EXPECT_EQ(File(reader_dir + "/KW.EXE"), exe_before);
}

// F1 in each field opens that field's topic of the compiled help file.
TEST_F(KwqinstRun, EveryEditorFieldHasItsHelpTopic) {
  MakeInstallation();
  const char* titles[] = {"Use 2 file names",
                          "Editor file spec",
                          "Refer file spec",
                          "Message file spec",
                          "Editor options",
                          "Address first",
                          "Maximum RAM to free",
                          "Min. RAM free before smart swap",
                          "Allow disk shell swap",
                          "Enable smart shell swapping",
                          "Use EMS for swap if possible"};
  keys().Type("e").Key(k::kSpace).Type("Y");
  for (std::size_t i = 0; i < std::size(titles); ++i)
    keys().Key(k::F(1)).Key(k::kEsc).Key(k::kDown);
  keys().Key(k::kEsc).Type("N").Type("q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(keys().pending(), 0u);
  for (const pc::Screen& s : waits()) {
    if (headless::FindRow(s, "No help for this item") != 0) ADD_FAILURE() << "a topic is missing";
  }
  for (const char* title : titles) {
    bool found = false;
    for (const pc::Screen& s : waits()) {
      // The topic's title stands on the help window's bottom edge, row 18.
      if (headless::Row(s, 18).find(title) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << title;
  }
}

}  // namespace
