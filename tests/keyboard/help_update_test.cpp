#include "reader/help_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "keyboard/help_file_update.h"
#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "reader/help_positions.h"
#include "reader/key_text.h"
#include "tests/support/scratch_dir.h"

namespace keyboard {
namespace {

using testing::Bytes;
using testing::ExitCodeOf;
using testing::Rig;

constexpr std::uint8_t kOn = 0x02;
constexpr std::uint8_t kOff = 0x03;
constexpr std::uint8_t kBlank = 0xFF;

// What the field holds: the bytes written out, 0xFF as '~' for reading.
std::string Shown(const HelpField& field) {
  std::string s;
  for (std::uint8_t b : field) {
    s += b == kOn ? '[' : b == kOff ? ']' : b == kBlank ? '~' : static_cast<char>(b);
  }
  return s;
}

TEST(KeyFieldTest, TextBetweenMarksFilledTo20) {
  struct Case {
    const char* what;
    KeySequence keys;
    const char* field;
  };
  const Case cases[] = {
      {"no key", {}, "[(None)]~~~~~~~~~~~~"},
      {"one control key", {0x0B, 0x02}, "[<CtrlK><CtrlB>]~~~~"},
      {"a two-byte key", {0x00, 0x3B}, "[<F1>]~~~~~~~~~~~~~~"},
      // 18 characters: both marks and no fill.
      {"18 characters", {0x00, 0x76, 0x00, 0x3B, 0x00, 0x3B}, "[<CtrlPgDn><F1><F1>]"},
      // 19 characters: the closing mark drops off.
      {"19 characters", {0x00, 0x76, 0x00, 0x3B, 0x00, 0x44}, "[<CtrlPgDn><F1><F10>"},
      // Longer: the text is cut too.
      {"30 characters", {0x00, 0x76, 0x00, 0x76, 0x00, 0x76}, "[<CtrlPgDn><CtrlPgDn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(KeyField(c.keys)), c.field);
  }
  EXPECT_EQ(KeyText({0x00, 0x76, 0x00, 0x3B, 0x00, 0x3B}).size(), 18u);
  EXPECT_EQ(KeyText({0x00, 0x76, 0x00, 0x3B, 0x00, 0x44}).size(), 19u);
}

TEST(KeyFieldTest, FunctionKeyNamesCutTo20AndBlankFilled) {
  EXPECT_EQ(Shown(FunctionKeyField("Save and continue edit")), "Save and continue ed");
  EXPECT_EQ(Shown(FunctionKeyField("(None)")), "(None)              ");
  EXPECT_EQ(Shown(FunctionKeyField("")), std::string(20, ' '));
}

TEST(HelpFileNameTest, BesideTheExecutable) {
  struct Case {
    const char* executable;
    const char* help;
  };
  const Case cases[] = {
      {"KW.EXE", "KW.HLP"},
      {"/opt/kw/KW.EXE", "/opt/kw/KW.HLP"},
      {"C:\\KW\\KW.EXE", "C:\\KW\\KW.HLP"},
      {"kw.exe", "kw.HLP"},
      {"/opt/kw.d/KW", "/opt/kw.d/KW.HLP"},
      {"./KW.EXE", "./KW.HLP"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpFileName(c.executable), c.help) << c.executable;
}

TEST(FunctionKeyOwnerTest, FirstCommandWithExactlyThatKey) {
  CommandTable table;
  InitialiseTable(table);
  EXPECT_EQ(FunctionKeyOwner(table, 0x3B), "(None)");
  // Bound only as the start of a longer sequence: not bound.
  table[50].primary.sequence = {0x00, 0x3B, 0x00, 0x3C};
  EXPECT_EQ(FunctionKeyOwner(table, 0x3B), "(None)");
  // Two commands with F1, one as its secondary: the lower code wins.
  table[200].primary.sequence = {0x00, 0x3B};
  table[43].secondary.sequence = {0x00, 0x3B};
  EXPECT_EQ(FunctionKeyOwner(table, 0x3B), "Save and continue edit");
  // 254 is looked at too, though it is never written to the area.
  table[254].primary.sequence = {0x00, 0x86};
  EXPECT_EQ(FunctionKeyOwner(table, 0x86), "No action (main)");
}

// A help file of 'h' bytes up to past the function-key page.
class HelpUpdateTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kHelpSize = 96400;
  void SetUp() override {
    InitialiseTable(table_);
    exe_ = dir_.File("KW.EXE");
    help_ = dir_.File("KW.HLP");
    testing::WriteBytes(help_, Bytes(kHelpSize, 'h'));
  }
  Bytes Field(const Bytes& file, std::uint32_t offset) const {
    return Bytes(file.begin() + offset, file.begin() + offset + 20);
  }
  static Bytes AsBytes(const HelpField& field) { return Bytes(field.begin(), field.end()); }
  // The file with the function-key page as an empty table writes it.
  Bytes WithEmptyPage() const {
    Bytes file(kHelpSize, 'h');
    for (const FunctionKeyPlace& key : kFunctionKeyPage) {
      HelpField f = FunctionKeyField("(None)");
      std::copy(f.begin(), f.end(), file.begin() + key.offset);
    }
    return file;
  }

  ScratchDir dir_{ScratchDir::kStay};
  Rig rig_;
  CommandTable table_;
  std::string exe_;
  std::string help_;
};

TEST_F(HelpUpdateTest, ChangedCellsWriteTheirPlacesOnly) {
  table_[0].primary.sequence = {0x13};  // unchanged: stays as the file has it
  table_[43].primary.sequence = {};     // emptied
  table_[43].primary.changed = true;
  table_[25].secondary.sequence = {0x10, 0x10};
  table_[25].secondary.changed = true;
  UpdateHelpFile(rig_.layer, exe_, table_);

  Bytes expected = WithEmptyPage();
  auto put = [&](std::span<const std::uint32_t> places, const HelpField& f) {
    for (std::uint32_t at : places) std::copy(f.begin(), f.end(), expected.begin() + at);
  };
  put(HelpPlacesOf(43).primary, KeyField({}));
  put(HelpPlacesOf(25).secondary, KeyField({0x10, 0x10}));
  const Bytes written = testing::ReadBytes(help_);
  EXPECT_EQ(written, expected);
  EXPECT_EQ(Field(written, 12057), AsBytes(KeyField({})));
  EXPECT_EQ(Field(written, 76251), AsBytes(KeyField({0x10, 0x10})));
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 1), "Updating Help file...");
}

TEST_F(HelpUpdateTest, CommandsWithoutPlacesAndTheSecondaryOf252WriteNothing) {
  table_[200].primary.sequence = {0x00, 0x30};
  table_[200].primary.changed = true;
  table_[252].secondary.sequence = {0x1B};
  table_[252].secondary.changed = true;
  UpdateHelpFile(rig_.layer, exe_, table_);
  EXPECT_EQ(testing::ReadBytes(help_), WithEmptyPage());
}

TEST_F(HelpUpdateTest, FunctionKeyPageNamesTheBoundCommands) {
  table_[50].primary.sequence = {0x00, 0x3B};       // F1, "Show help summary"
  table_[251].primary.sequence = {0x00, 0x3B};      // F1 again: the lower code wins
  table_[43].secondary.sequence = {0x00, 0x3C};     // F2 as a secondary key
  table_[10].primary.sequence = {0x00, 0x3D, 'x'};  // F3 only as a prefix
  table_[219].primary.sequence = {0x00, 0x8C};      // AltF12
  UpdateHelpFile(rig_.layer, exe_, table_);
  const Bytes written = testing::ReadBytes(help_);
  EXPECT_EQ(Field(written, 94039), AsBytes(FunctionKeyField("Show help summary")));
  EXPECT_EQ(Field(written, 94080), AsBytes(FunctionKeyField("Save and continue ed")));
  EXPECT_EQ(Field(written, 94121), AsBytes(FunctionKeyField("(None)")));
  EXPECT_EQ(Field(written, 96158), AsBytes(FunctionKeyField("Go to System Menu")));
}

TEST_F(HelpUpdateTest, MissingHelpFileEndsTheProgramNamingIt) {
  std::filesystem::remove(help_);
  EXPECT_EQ(ExitCodeOf([&] { UpdateHelpFile(rig_.layer, exe_, table_); }), 1);
  EXPECT_NE(rig_.backend.plain_output().find(dir_.File("KW.HLP") + " help file not found"),
            std::string::npos)
      << rig_.backend.plain_output();
  EXPECT_FALSE(std::filesystem::exists(help_));
}

TEST_F(HelpUpdateTest, AHelpFileThatIsNoRegularFileIsRefusedAtOnce) {
  // A FIFO would hold the keyboard editor's W with no key getting out.
  std::filesystem::remove(help_);
  ASSERT_EQ(mkfifo(help_.c_str(), 0600), 0);
  EXPECT_EQ(HelpFileProblem(exe_), help_ + " is not a regular file");
}

TEST_F(HelpUpdateTest, TruncatedHelpFileIsRefusedBeforeAnyWrite) {
  // Fields past the end would lengthen the file with holes instead of
  // landing in its text.
  const Bytes cut(kFunctionKeyPage.back().offset + 19, 'h');
  testing::WriteBytes(help_, cut);
  table_[0].primary.changed = true;
  EXPECT_EQ(ExitCodeOf([&] { UpdateHelpFile(rig_.layer, exe_, table_); }), 1);
  EXPECT_NE(rig_.backend.plain_output().find("KW.HLP is too short to be the reader's help file"),
            std::string::npos)
      << rig_.backend.plain_output();
  EXPECT_EQ(testing::ReadBytes(help_), cut);
}

}  // namespace
}  // namespace keyboard
