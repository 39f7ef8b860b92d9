#include "keyboard/keyboard_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "keyboard/keyboard_installer.h"
#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"

namespace keyboard {
namespace {

namespace k = pc::keys;
using testing::Bytes;
using testing::Concat;
using testing::Entry;
using testing::Filler;
using testing::kBefore;
using testing::kHelpSize;
using testing::kListAt;
using testing::Rig;

std::string AsNoticeShows(const std::string& message) {
  return message.size() <= 80 ? message : "..." + message.substr(message.size() - 77);
}

// W writes KW.EXE and KW.HLP as one save: when it cannot be finished, or
// KW.EXE's area or KW.HLP's fields no longer hold what was read at the
// start, both files stay as they were (as another program left them), the
// notice says why, and the W/Q prompt comes back with the edits kept.
TEST(KeyboardSave, AFailedWriteLeavesBothFilesAndKeepsTheEdits) {
  struct Case {
    const char* what;
    std::function<void(const std::string& exe, const std::string& help)> before_w;
    const char* named;   // the file the notice begins with; none when ""
    std::string notice;  // after that name
  };
  const std::string changed =
      " was changed by another program while the installation program ran; nothing written";
  std::unique_ptr<FileSizeLimit> limit;
  const Case cases[] = {
      {"KW.HLP cannot take its fields (a full disk)",
       [&](const std::string&, const std::string&) {
         limit = std::make_unique<FileSizeLimit>(90000);
       },
       "", "Error writing help file; nothing written"},
      {"KW.EXE written in place by another program",
       [](const std::string& exe, const std::string&) {
         std::fstream file(exe, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(kListAt + 1);
         file.put('\x7F');
       },
       "KW.EXE", changed},
      {"KW.HLP written in place by another program",
       [](const std::string&, const std::string& help) {
         testing::WriteBytes(help, Bytes(kHelpSize, 'H'));
       },
       "KW.HLP", changed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir(ScratchDir::kStay);
    Rig rig;
    const std::string exe_path = dir.File("KW.EXE");
    const std::string help_path = dir.File("KW.HLP");
    testing::WriteBytes(
        exe_path,
        Concat({Filler(kBefore), testing::KeyboardArea(2048, {Entry({0x13}, 0), Entry({0x04}, 1)}),
                Filler(500)}));
    testing::WriteBytes(help_path, Bytes(kHelpSize, 'h'));
    Bytes exe_before, help_before, exe_at_notice, help_at_notice;
    for (const pc::Key& key : {k::kEnter, k::kEnter, k::CtrlKey('A'), k::kEnter, k::kEsc}) {
      rig.backend.Key(key);
    }
    rig.backend.Then([&] {
      c.before_w(exe_path, help_path);
      exe_before = testing::ReadBytes(exe_path);
      help_before = testing::ReadBytes(help_path);
    });
    rig.backend.Key(k::CharKey('W')).Then([&] {
      limit.reset();
      exe_at_notice = testing::ReadBytes(exe_path);
      help_at_notice = testing::ReadBytes(help_path);
    });
    // The notice takes a key, then the prompt is back.
    rig.backend.Key(k::CharKey(' ')).Key(k::CharKey('Q'));
    StartKeyboardInstaller(rig.layer, exe_path);
    EXPECT_EQ(rig.backend.pending(), 0u);

    EXPECT_EQ(exe_at_notice, exe_before);
    EXPECT_EQ(help_at_notice, help_before);
    EXPECT_FALSE(std::filesystem::exists(exe_path + "-journal"));
    const auto& waits = rig.backend.screens_at_waits();
    ASSERT_GE(waits.size(), 2u);
    const std::string notice = (*c.named != '\0' ? dir.File(c.named) : "") + c.notice;
    EXPECT_EQ(headless::TrimmedRow(waits[waits.size() - 2], 1), AsNoticeShows(notice));
    EXPECT_EQ(headless::TrimmedRow(waits.back(), 1),
              "W to update KW.EXE and KW.HLP files, Q to quit without writing:");
  }
}

}  // namespace
}  // namespace keyboard
