/*
 * Writes help files of several kinds into a scratch directory, runs the installer's help opening
 * on them and checks the exit code, the console text and the title that ends up loaded. The
 * opening reports failure by throwing dos::ProgramExit, which the tests turn into a number, with
 * -1 standing for a normal return. Which copy won a search is told by the title of topic 301, so
 * the files differ in that title. Relative names and dir_.path() have to meet in the same scratch
 * directory for the search tests to work.
 */
#include "installer/help/help_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/scratch_dir.h"
#include "tests/toolkit/help/help_fixture.h"

namespace {

// The title is the marker that file_.Title(301) reads back to tell one copy from another.
std::string HelpNamed(const std::string& title) {
  return CompileHelp("@topic 301 " + title + "\ntext\n");
}

class HelpSetup : public ::testing::Test {
 protected:
  // Opens the help as kwqinst's start-up does; returns the exit code it ended
  // with, or -1 when it carried on.
  int Start() {
    try {
      installer::OpenInstallerHelp(machine_, file_, places_);
    } catch (const dos::ProgramExit& end) {
      return end.code;
    }
    // The failures here end with code 1, so -1 cannot be mistaken for one of them.
    return -1;
  }
  // An install tree under the scratch directory, configured for another prefix.
  void MakeDirs() {
    places_.own_directory = dir_.path() + "/bin";
    places_.data_directory = dir_.path() + "/configured/quillpost";
    std::filesystem::create_directories(places_.own_directory);
    // "../share/quillpost" is resolved from bin, so this path comes out as share/quillpost beside
    // bin.
    std::filesystem::create_directories(places_.own_directory + "/" +
                                        std::string(installer::DataDirectoryFromBin()));
    std::filesystem::create_directories(places_.data_directory);
  }

  ScratchDir dir_;
  headless::HeadlessBackend backend_;
  // Members are built in the order they are declared, so backend_ has to stand before machine_.
  pc::Pc machine_{backend_};
  toolkit::HelpFile file_;
  installer::HelpSearchPlaces places_;
};

TEST_F(HelpSetup, EachFailureIsOneConsoleLineAndExitCode1) {
  struct Case {
    const char* what;
    std::string contents;  // of ./KWQINST.HLP; empty: no file
    const char* line;
  };
  const std::string good = HelpNamed("Load");
  // The oversized file is also no valid help file, yet the memory message is expected: size has to
  // be judged before format. The damaged one is a good file short of its last 3 bytes, enough to
  // pass as help but fail with 13.
  const Case cases[] = {
      {"missing", "", "Help file KWQINST.HLP not found"},
      {"a text file", "Just some text\r\n", "Help file has invalid format"},
      {"damaged", good.substr(0, good.size() - 3), "Help initialization error 13"},
      {"too large to hold",
       std::string(static_cast<std::size_t>(toolkit::kMaxHelpFileSize) + 1, 'x'),
       "Insufficient memory"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, so that the case with no contents finds no file.
    std::filesystem::remove("KWQINST.HLP");
    if (!c.contents.empty()) ScratchDir::Write("KWQINST.HLP", c.contents);
    // A fresh backend for each case keeps the output comparison to that case's single line.
    headless::HeadlessBackend backend;
    pc::Pc machine(backend);
    int code = -1;
    try {
      installer::OpenInstallerHelp(machine, file_, places_);
    } catch (const dos::ProgramExit& end) {
      code = end.code;
    }
    EXPECT_EQ(code, 1) << c.what;
    EXPECT_EQ(backend.plain_output(), std::string(c.line) + "\r\n") << c.what;
  }
}

TEST_F(HelpSetup, MessagesGoByTheDosCodeUnderTheOffset) {
  // 10002 less the offset of 10000 is DOS code 2, file not found, and 10008 is 8, out of memory.
  // Codes without a text of their own keep the whole status in the message, so 10005 is printed as
  // 10005 and not as 5.
  const std::pair<int, const char*> cases[] = {
      {10002, "Help file KWQINST.HLP not found"},
      {2, "Help file KWQINST.HLP not found"},
      {toolkit::kHelpInvalidFormat, "Help file has invalid format"},
      {10008, "Insufficient memory"},
      {10005, "Help initialization error 10005"},
      {10003, "Help initialization error 10003"},
      {toolkit::kHelpDamaged, "Help initialization error 13"},
  };
  for (const auto& [status, line] : cases) {
    EXPECT_EQ(installer::HelpStartupMessage(status), line) << status;
  }
}

TEST_F(HelpSetup, AGoodFileOpensQuietly) {
  ScratchDir::Write("KWQINST.HLP", HelpNamed("Load"));
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(backend_.plain_output(), "");
  EXPECT_EQ(file_.Title(301), "Load");
}

TEST_F(HelpSetup, LooksInTheCurrentDirectoryThenBesideTheProgramThenTheDataDirectory) {
  MakeDirs();
  // Files are added from the last place searched to the first and none is removed, so each new
  // title shows that its place goes before those already filled.
  ScratchDir::Write("configured/quillpost/KWQINST.HLP", HelpNamed("configured"));
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(file_.Title(301), "configured");

  ScratchDir::Write("share/quillpost/KWQINST.HLP", HelpNamed("installed"));
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(file_.Title(301), "installed");

  ScratchDir::Write("bin/KWQINST.HLP", HelpNamed("beside"));
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(file_.Title(301), "beside");

  // Names are matched as DOS matches them.
  ScratchDir::Write("kwqinst.hlp", HelpNamed("current"));
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(file_.Title(301), "current");
  // The result carries the spelling found on disk, not the upper-case name that was looked for.
  EXPECT_EQ(installer::FindInstallerHelp(places_), "kwqinst.hlp");
}

TEST_F(HelpSetup, TheFirstFileFoundIsTheOneUsed) {
  MakeDirs();
  ScratchDir::Write("bin/KWQINST.HLP", HelpNamed("beside"));
  ScratchDir::Write("KWQINST.HLP", "not a help file");
  // The good copy in bin must not rescue the start: a bad file found first ends the search.
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(backend_.plain_output(), "Help file has invalid format\r\n");
}

TEST_F(HelpSetup, ADirectoryOfThatNameIsPassedOver) {
  MakeDirs();
  std::filesystem::create_directory("KWQINST.HLP");
  ScratchDir::Write("bin/KWQINST.HLP", HelpNamed("beside"));
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(file_.Title(301), "beside");
}

TEST(HelpSetupPlaces, TheDataDirectoriesAreTheInstalledOnes) {
  const installer::HelpSearchPlaces places = installer::ProcessHelpPlaces();
  // The actual paths depend on the build and on where the test runs, so just their form is
  // checked.
  EXPECT_TRUE(places.data_directory.starts_with("/")) << places.data_directory;
  EXPECT_TRUE(places.data_directory.ends_with("/quillpost")) << places.data_directory;
  EXPECT_FALSE(places.own_directory.empty());
  EXPECT_EQ(installer::DataDirectoryFromBin(), "../share/quillpost");
}

}  // namespace
