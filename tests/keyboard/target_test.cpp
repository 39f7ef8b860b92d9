#include "keyboard/target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "keyboard/fatal_exit.h"
#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace keyboard {
namespace {

using testing::Bytes;
using testing::ExitCodeOf;
using testing::Rig;

class TargetTest : public ::testing::Test {
 protected:
  std::string MakeFile(std::string_view name, const Bytes& contents) {
    std::string path = dir_.File(name);
    testing::WriteBytes(path, contents);
    return path;
  }
  ScratchDir dir_{ScratchDir::kStay};
  Rig rig_;
  Target target_{rig_.layer};
};

TEST_F(TargetTest, OpenTargetShowsTheBannerAloneOnRowTwo) {
  std::string path = MakeFile("KW.EXE", testing::Filler(100));
  rig_.layer.FastWrite("old screen", 1, 1, 0x07);
  target_.OpenTarget(path, "1.00");
  const std::uint8_t frame = kColourAttributes.frame;
  EXPECT_EQ(rig_.pc.console.text_attr(), frame);
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 1), "");
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 2), path + " Installation Program Version 1.00");
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 3), "");
  EXPECT_EQ(rig_.pc.screen.At(1, 1).attr, frame);
  EXPECT_EQ(rig_.pc.screen.At(25, 80).attr, frame);
  EXPECT_EQ(rig_.pc.screen.cursor_row(), 4);
  EXPECT_EQ(rig_.pc.screen.cursor_col(), 1);
  EXPECT_EQ(target_.name(), path);
}

TEST_F(TargetTest, AFileInADeepFolderIsOpenedUnderItsWholeName) {
  // Its first 64 characters name a folder that holds another KW.EXE-like file:
  // only the banner may be cut.
  const std::string deep = dir_.File(std::string(40, 'd')) + "/" + std::string(40, 'e');
  std::filesystem::create_directories(deep);
  const std::string path = deep + "/KW.EXE";
  testing::WriteBytes(path, testing::Filler(100));
  ASSERT_GT(path.size(), 64u);
  target_.OpenTarget(path, "1.00");
  EXPECT_EQ(target_.name(), path);
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 2).substr(0, 77),
            path.substr(0, 64) + " Installation");
  std::array<std::uint8_t, 1> got{};
  EXPECT_EQ(target_.FindArea("NOT THERE", got), 0);
}

TEST_F(TargetTest, AMissingFileWithALongNameIsFatalWithTheMessageCutTo80) {
  std::string name = std::string(70, 'N');
  EXPECT_EQ(ExitCodeOf([&] { target_.OpenTarget(name, "1.00"); }), 1);
  EXPECT_EQ(target_.name(), name);
  const std::string message = "Executable file " + name + " not found";
  EXPECT_EQ(rig_.backend.plain_output(), "\r\n" + message.substr(0, 80) + "\r\n");
}

TEST_F(TargetTest, AFileThatCannotBeWrittenIsNotFound) {
  struct Case {
    const char* what;
    std::string name;
  } cases[] = {
      {"missing", dir_.File("NOPE.EXE")},
      {"read-only", MakeFile("RO.EXE", testing::Filler(10))},
      {"a directory", dir_.File("")},
  };
  chmod(dir_.File("RO.EXE").c_str(), 0444);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    Target target(rig.layer);
    EXPECT_EQ(ExitCodeOf([&] { target.OpenTarget(c.name, "1.00"); }), 1);
    EXPECT_FALSE(rig.backend.taken_over());
    EXPECT_NE(rig.backend.plain_output().find("\r\nExecutable file " +
                                              std::string(c.name.substr(0, 64)) + " not found\r\n"),
              std::string::npos)
        << rig.backend.plain_output();
  }
}

TEST_F(TargetTest, CanOpenTellsWhetherTheFileOpensForWriting) {
  std::string path = MakeFile("KW.HLP", testing::Filler(10));
  dos::File file;
  EXPECT_TRUE(CanOpen(path, file));
  EXPECT_TRUE(file.is_open());
  dos::File missing;
  EXPECT_FALSE(CanOpen(dir_.File("KW2.HLP"), missing));
  EXPECT_FALSE(missing.is_open());
}

TEST_F(TargetTest, CanOpenUsesTheWholeName) {
  std::string dir = dir_.File("");
  ASSERT_LT(dir.size(), 70u);
  std::string path = MakeFile(std::string(80 - dir.size(), 'k'), testing::Filler(10));
  ASSERT_EQ(path.size(), 80u);
  dos::File file;
  EXPECT_FALSE(CanOpen(path + ".BAK", file));
  std::string longer = MakeFile(std::string(120 - dir.size(), 'k'), testing::Filler(10));
  EXPECT_TRUE(CanOpen(longer, file));
  EXPECT_EQ(file.host_path(), longer);
}

TEST_F(TargetTest, FindAreaDeliversTheBytesBehindTheId) {
  Bytes file = testing::Concat({testing::Filler(300), {26}});
  testing::Append(file, "KEYBOARD INSTALLATION AREA");
  file.insert(file.end(), {0x34, 0x12, 0x01});
  std::string path = MakeFile("KW.EXE", file);
  target_.OpenTarget(path, "1.00");
  std::array<std::uint8_t, 3> got{};
  EXPECT_EQ(target_.FindArea("KEYBOARD INSTALLATION AREA", got), 327);
  EXPECT_EQ(got, (std::array<std::uint8_t, 3>{0x34, 0x12, 0x01}));
  EXPECT_EQ(target_.FindArea("SOMETHING ELSE", got), 0);
}

TEST_F(TargetTest, FindAreaWithTooFewBytesBehindTheIdIsFatal) {
  Bytes file = testing::Filler(30);
  testing::Append(file, "KEYBOARD INSTALLATION AREA");
  file.resize(file.size() + 100, 0);
  std::string path = MakeFile("KW.EXE", file);
  target_.OpenTarget(path, "1.00");
  std::array<std::uint8_t, 2050> got{};
  EXPECT_EQ(ExitCodeOf([&] { target_.FindArea("KEYBOARD INSTALLATION AREA", got); }), 1);
  EXPECT_NE(rig_.backend.plain_output().find("\r\nI/O error reading from " + path + "\r\n"),
            std::string::npos);
}

TEST_F(TargetTest, WriteAtWritesInPlace) {
  std::string path = MakeFile("KW.EXE", Bytes(20, 0xAA));
  target_.OpenTarget(path, "1.00");
  const std::array<std::uint8_t, 3> data{1, 2, 3};
  EXPECT_TRUE(target_.WriteAt(5, data));
  target_.CloseTarget();
  Bytes expected(20, 0xAA);
  expected[5] = 1;
  expected[6] = 2;
  expected[7] = 3;
  EXPECT_EQ(testing::ReadBytes(path), expected);
}

TEST_F(TargetTest, AShortWriteIsReportedNotFatal) {
  std::string path = MakeFile("KW.EXE", Bytes(2, 0xAA));
  target_.OpenTarget(path, "1.00");
  const std::array<std::uint8_t, 3> data{1, 2, 3};
  FileSizeLimit full(2);  // the third byte finds the disk full
  EXPECT_FALSE(target_.WriteAt(0, data));
}

TEST_F(TargetTest, APositionThatCannotBeReachedIsFatal) {
  std::string path = MakeFile("KW.EXE", Bytes(20, 0xAA));
  target_.OpenTarget(path, "1.00");
  const std::array<std::uint8_t, 1> data{1};
  EXPECT_EQ(ExitCodeOf([&] { target_.WriteAt(-1, data); }), 1);
  EXPECT_NE(rig_.backend.plain_output().find("Seek error while writing to " + path),
            std::string::npos);
  EXPECT_EQ(testing::ReadBytes(path), Bytes(20, 0xAA));
}

TEST_F(TargetTest, CloseTargetResetsTheScreen) {
  std::string path = MakeFile("KW.EXE", Bytes(20, 0xAA));
  target_.OpenTarget(path, "1.00");
  target_.CloseTarget();
  EXPECT_EQ(rig_.pc.console.text_attr(), rig_.layer.start_attribute());
  EXPECT_EQ(headless::TrimmedRow(rig_.pc.screen, 2), "");
  EXPECT_EQ(rig_.pc.screen.At(2, 1).attr, rig_.layer.start_attribute());
}

TEST(FatalExitTest, TheMessageOutlivesTheTakenOverScreen) {
  Rig rig;
  rig.layer.SetConsoleColour(0x1F);
  rig.layer.FastWrite("editor", 5, 5, 0x1F);
  EXPECT_EQ(
      ExitCodeOf([&] { FatalExit(rig.layer, "Unable to locate keyboard installation area"); }), 1);
  EXPECT_FALSE(rig.backend.taken_over());
  EXPECT_EQ(rig.backend.plain_output(), "\r\nUnable to locate keyboard installation area\r\n");
  EXPECT_EQ(headless::TrimmedRow(rig.pc.screen, 5), "");
  EXPECT_EQ(rig.pc.console.text_attr(), rig.layer.start_attribute());
}

TEST(FatalExitTest, LongMessagesAreCutAndNotesComeFirst) {
  Rig rig(pc::kModeColour80, /*taken_over=*/false);
  EXPECT_EQ(ExitCodeOf([&] { FatalExit(rig.layer, std::string(100, 'm'), {"first note"}); }), 1);
  EXPECT_EQ(rig.backend.plain_output(), "\r\nfirst note\r\n" + std::string(80, 'm') + "\r\n");
}

}  // namespace
}  // namespace keyboard
