#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "installer/options/options_screen.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/main_record.h"

namespace installer {

// Runs the options screen on the scripted backend over a working record.
// A display of kTallRows shows the whole page of 89 rows at once (page row r
// on screen row 4 + r), so the layout can be read without scrolling.
class OptionsRun : public ::testing::Test {
 protected:
  static constexpr int kTallRows = 102;

  // Replaces the display (before any key is scripted).
  void UseDisplay(int rows, int video_mode = 3) {
    backend_ = std::make_unique<headless::HeadlessBackend>(rows, video_mode);
  }
  headless::HeadlessBackend& keys() { return *backend_; }

  // Runs the screen over the script; the script is expected to end it.
  void Run() {
    pc::Pc pc(*backend_);
    EditOptions(pc, record_, changes_pending_, [this](int topic) { help_.push_back(topic); });
    EXPECT_EQ(backend_->pending(), 0u) << "keys left over";
  }

  // Moves from the first option to field number n (the screen starts there).
  void GoTo(int n) {
    for (int i = 0; i < n; ++i) keys().Key(pc::keys::kDown);
  }

  const std::vector<pc::Screen>& waits() const { return backend_->screens_at_waits(); }
  // The status line, as the whole bottom row.
  static std::string Bottom(const pc::Screen& s) { return headless::Row(s, s.rows()); }

  // The offsets where two records differ, for readable failures.
  static std::string Diff(const MainAreaRecord& got, const MainAreaRecord& want) {
    std::ostringstream out;
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i] != want[i]) {
        out << "offset " << i << ": got " << int{got[i]} << ", want " << int{want[i]} << "\n";
      }
    }
    return out.str();
  }

  std::unique_ptr<headless::HeadlessBackend> backend_ =
      std::make_unique<headless::HeadlessBackend>(25, 3);
  MainAreaRecord record_ = DefaultMainRecord();
  bool changes_pending_ = false;
  std::vector<int> help_;
};

}  // namespace installer
