#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "installer/core/status_line.h"
#include "installer/editor/external_editor_screen.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/external_editor_record.h"
#include "reader/main_record.h"
#include "reader/record_bytes.h"
#include "tests/support/scratch_dir.h"

namespace installer {

// Runs the external editor setup on the scripted backend in a scratch
// directory that holds the reader, so the file is plain KWEXTED.CFG.
class EditorRun : public ::testing::Test {
 protected:
  static constexpr const char* kFile = "KWEXTED.CFG";

  EditorRun() { SetString(main_, kWorkPath, kPathCapacity, "C:\\WORK\\"); }

  headless::HeadlessBackend& keys() { return backend_; }

  // Runs the setup over the script; the script is expected to end it.
  void Run(const std::string& reader_path = "KW.EXE") {
    pc::Pc pc(backend_);
    ExternalEditorSetup(pc, reader_path, main_, drive_sources_,
                        [this](int topic) { help_.push_back(topic); });
    EXPECT_EQ(backend_.pending(), 0u) << "keys left over";
  }

  // Keys that get past "Did not locate" and its question into a fresh screen.
  void StartFresh() { keys().Key(pc::keys::kSpace).Type("Y"); }

  // Moves from the first field to field n.
  void GoTo(int n) {
    for (int i = 0; i < n; ++i) keys().Key(pc::keys::kDown);
  }

  const std::vector<pc::Screen>& waits() const { return backend_.screens_at_waits(); }
  static std::string Bottom(const pc::Screen& s) { return headless::Row(s, s.rows()); }
  static std::string Centred(const std::string& text) { return CentreInWidth(text, 80); }

  // The waits at which the bottom row read exactly `text`, centred.
  std::vector<std::size_t> WaitsShowing(const std::string& text) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < waits().size(); ++i) {
      if (Bottom(waits()[i]) == Centred(text)) found.push_back(i);
    }
    return found;
  }

  // A record with every byte set to its offset's low bits, so that any byte
  // moved, dropped or zeroed shows.
  static std::string PatternBytes(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
  }

  static bool Exists(const std::string& name) {
    struct stat st {};
    return stat(name.c_str(), &st) == 0;
  }

  ScratchDir dir_;
  headless::HeadlessBackend backend_;
  MainAreaRecord main_ = DefaultMainRecord();
  dos::DriveSources drive_sources_;  // none: only relative names are found
  std::vector<int> help_;
};

}  // namespace installer
