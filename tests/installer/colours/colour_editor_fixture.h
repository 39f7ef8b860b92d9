#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installer/colours/colour_editor.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/main_record.h"
#include "reader/record_bytes.h"
#include "tests/support/scratch_dir.h"

namespace installer {

// Runs the colour editor on the scripted backend over a fresh program state,
// in a scratch directory (where a colour library may be put).
class ColourEditorRun : public ::testing::Test {
 protected:
  // Replaces the display (before any key is scripted).
  void UseDisplay(int video_mode) {
    backend_ = std::make_unique<headless::HeadlessBackend>(25, video_mode);
  }
  headless::HeadlessBackend& keys() { return *backend_; }

  // Runs the editor over the script; the script is expected to end it.
  void Run() {
    pc_ = std::make_unique<pc::Pc>(*backend_);
    RunColourEditor(*pc_, state_, library_);
    EXPECT_EQ(backend_->pending(), 0u) << "keys left over";
  }
  const pc::Screen& screen() const { return pc_->screen; }
  const std::vector<pc::Screen>& waits() const { return backend_->screens_at_waits(); }

  // Opens the Colors list on role `role` (1 to 16) and its Choices grid.
  void OpenGridOn(int role) {
    keys().Key(pc::keys::CtrlKey('E'));
    for (int r = 1; r < role; ++r) keys().Key(pc::keys::kDown);
    keys().Key(pc::keys::kEnter);
  }

  bool HighlightBackground() const { return GetBool(state_.main_record, kHighlightBackground); }
  void SetHighlightBackground(bool on) { SetBool(state_.main_record, kHighlightBackground, on); }

  // The offsets at which the screen record differs from the original.
  std::vector<std::size_t> ChangedBytes() const {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kColourSetSize; ++i) {
      if (state_.screen_record[i] != original_[i]) changed.push_back(i);
    }
    return changed;
  }

  ScratchDir dir_;
  std::unique_ptr<headless::HeadlessBackend> backend_ =
      std::make_unique<headless::HeadlessBackend>(25, 3);
  std::unique_ptr<pc::Pc> pc_;
  InstallerState state_;
  ColourLibraryPlace library_;
  const ColourSet original_ = DefaultColourSet();
};

}  // namespace installer
