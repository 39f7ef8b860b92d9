#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "installer/spine/kwqinst.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/record_bytes.h"
#include "sample/sample_reader.h"
#include "tests/support/scratch_dir.h"

// The surroundings of a test run: nothing on the PATH, a fixed clock, and the
// help file the build compiled.
inline installer::KwqinstEnvironment TestEnvironment() {
  installer::KwqinstEnvironment env;
  env.places = {};
  env.drive_sources = {};
  env.now = [] { return std::time_t{1798692000}; };
  env.help_places = {QP_TEST_HELP_DIR, ""};
  return env;
}

// A whole run of kwqinst on the scripted backend, in a scratch directory that
// holds a sample reader installation.
class KwqinstRun : public ::testing::Test {
 protected:
  static constexpr std::time_t kNow = 1798692000;  // the clock the stamps are taken from

  void MakeInstallation(const sample::InstallationOptions& options = {}) {
    ASSERT_EQ(sample::WriteSampleInstallation(dir_.path(), options), "");
  }
  int Run() { return installer::RunKwqinst(backend_, TestEnvironment()); }
  headless::HeadlessBackend& keys() { return backend_; }
  const std::vector<pc::Screen>& waits() const { return backend_.screens_at_waits(); }
  // The bottom row at the n-th wait for a key, blanks trimmed.
  std::string StatusAt(std::size_t n) const { return Trim(headless::Row(waits().at(n), 25)); }
  static std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  static std::string File(const std::string& name) { return ScratchDir::Read(name); }
  // Rewrites the installation's KWMAIN.CFG with its right margin at 72, so that
  // a load changes one option; returns the new bytes.
  static std::string WriteConfigWithRightMargin72() {
    installer::MainAreaRecord changed = sample::SampleMainRecord(true);
    installer::SetU16(changed, installer::kRightMargin, 72);
    std::string cfg(reinterpret_cast<const char*>(changed.data()), changed.size());
    cfg += File("KWMAIN.CFG").substr(changed.size());
    ScratchDir::Write("KWMAIN.CFG", cfg);
    return cfg;
  }
  static time_t MTime(const std::string& name) {
    struct stat st {};
    stat(name.c_str(), &st);
    return st.st_mtime;
  }

  ScratchDir dir_;
  headless::HeadlessBackend backend_;
};
