#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos/host_path.h"
#include "reader/record_bytes.h"
#include "tests/installer/spine/kwqinst_fixture.h"

namespace {

struct StartupCase {
  const char* what;
  sample::ReaderOptions reader;
  const char* last_line;
};

TEST_F(KwqinstRun, StartupFailuresArePlainLinesAndExitCodeOne) {
  sample::ReaderOptions no_main;
  no_main.omit_main = true;
  sample::ReaderOptions no_screen;
  no_screen.omit_screen = true;
  sample::ReaderOptions bare_main;
  bare_main.main_without_length_byte = true;
  sample::ReaderOptions near_end;  // the screen record runs past the end of the file
  near_end.screen_at = static_cast<std::int64_t>(near_end.size) - 40;
  near_end.keyboard_at = 1000;
  StartupCase cases[] = {
      {"main key missing", no_main, "ID string (MAIN INST_82_TION AREA) not found"},
      {"screen key missing", no_screen, "ID string (SCREEN INSTALLATION AREA) not found"},
      {"main key without its length byte", bare_main,
       "ID string (MAIN INST_82_TION AREA) not found"},
      {"screen area cut short", near_end, "Error reading from KW.EXE"},
  };
  for (const StartupCase& c : cases) {
    ScratchDir inner;
    sample::InstallationOptions options;
    options.reader = c.reader;
    ASSERT_EQ(sample::WriteSampleInstallation(inner.path(), options), "");
    headless::HeadlessBackend backend;
    installer::KwqinstEnvironment env = TestEnvironment();
    EXPECT_EQ(installer::RunKwqinst(backend, env), 1) << c.what;
    EXPECT_EQ(backend.plain_output(),
              std::string("Locating KW.EXE...\r\nInitializing ...\r\n") + c.last_line + "\r\n")
        << c.what;
    EXPECT_FALSE(backend.taken_over());
  }
}

TEST_F(KwqinstRun, MissingAndReadOnlyReaders) {
  headless::HeadlessBackend missing;
  installer::KwqinstEnvironment env = TestEnvironment();
  EXPECT_EQ(installer::RunKwqinst(missing, env), 1);
  EXPECT_EQ(missing.plain_output(), "Locating KW.EXE...\r\nKW.EXE not found\r\n");

  MakeInstallation();
  chmod("KW.EXE", 0444);
  headless::HeadlessBackend read_only;
  EXPECT_EQ(installer::RunKwqinst(read_only, env), 1);
  EXPECT_EQ(read_only.plain_output(), "Locating KW.EXE...\r\nUnable to open KW.EXE\r\n");
}

TEST_F(KwqinstRun, AReaderOnThePathIsUsedUnderItsFullName) {
  ASSERT_EQ(sample::WriteSampleInstallation(dir_.path() + "/reader", {}), "");
  installer::KwqinstEnvironment env = TestEnvironment();
  env.places = {
      "", "/nonexistent" + std::string(1, dos::PathListSeparator()) + dir_.path() + "/reader"};
  keys().Type("LyQy");
  EXPECT_EQ(installer::RunKwqinst(backend_, env), 0);
  EXPECT_EQ(keys().plain_output(), "Locating KW.EXE...\r\nInitializing ...\r\n");
  // KWMAIN.CFG was found there too, and the load marked the configuration changed.
  EXPECT_EQ(StatusAt(1), "Read KWMAIN.CFG? [Y]");
  EXPECT_EQ(StatusAt(3), "Save changes to KW.EXE? [Y]");
}

}  // namespace

namespace {

TEST_F(KwqinstRun, TheAreasNearestTheEndAreReadPastDecoysAndBlockBoundaries) {
  sample::InstallationOptions options;
  const auto size = static_cast<std::int64_t>(options.reader.size);
  options.reader.decoy_main_at = 4000;                           // an earlier copy, not the area
  options.reader.main_at = size - 4096 - 10;                     // straddles the last block's start
  options.reader.screen_at = size - 2 * (4096 - 23) - 4096 - 7;  // straddles the next boundary
  options.reader.keyboard_at = 8000;
  installer::MainAreaRecord rec = sample::SampleMainRecord(true);
  installer::SetU16(rec, installer::kRightMargin, 77);
  options.reader.main_record = rec;
  options.with_config_file = false;
  MakeInstallation(options);
  // Store writes the working copies, so KWMAIN.CFG shows what was read.
  keys().Type("S").Type("y").Type("q");
  EXPECT_EQ(Run(), 0);
  const std::string cfg = File("KWMAIN.CFG");
  ASSERT_EQ(cfg.size(), 877u);
  EXPECT_EQ(cfg.substr(0, 831), std::string(reinterpret_cast<const char*>(rec.data()), 831));
  installer::ColourSet colours = installer::DefaultColourSet();
  EXPECT_EQ(cfg.substr(831), std::string(reinterpret_cast<const char*>(colours.data()), 46));
}

}  // namespace
