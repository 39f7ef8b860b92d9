#include "platform/dos/link_rule.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/dos/file.h"
#include "platform/dos/replace_file.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using dos::Error;
using Mode = dos::File::Mode;

const std::string kSecret = "root's own bytes";

uid_t Nobody() {
  const passwd* pw = getpwnam("nobody");
  return pw != nullptr ? pw->pw_uid : 65534;
}

// A folder another user ("nobody") owns and can write, as root sees it, with
// a file beside it in a folder only root may enter: what a planted link
// would lead a program run by root to.
class PlantedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "planted links matter to root: run the tests as root";
    ScratchDir::Write("private/secret", kSecret);
    chmod("private", 0700);
    chmod("private/secret", 0600);
    fs::create_directory("shared");
    ASSERT_EQ(chown("shared", Nobody(), Nobody()), 0);
    chmod("shared", 0755);
    secret_ = dir_.path() + "/private/secret";
  }

  // A symbolic link at `name` in the shared folder, made by `owner`.
  void Plant(const std::string& name, const std::string& to, uid_t owner) {
    fs::create_symlink(to, "shared/" + name);
    ASSERT_EQ(lchown(("shared/" + name).c_str(), owner, owner), 0);
  }

  ScratchDir dir_;
  std::string secret_;
};

TEST_F(PlantedLinks, ALinkNeitherTheUserNorTheFolderOwnerMadeIsNeverFollowed) {
  // Made by a third user (a member of a group that may write the folder).
  chmod("shared", 0775);
  Plant("KWMAIN.CFG", secret_, 4321);
  dos::File f;
  EXPECT_EQ(f.Open("shared/KWMAIN.CFG", Mode::kRead), Error::kForeignLink);
  EXPECT_EQ(f.Open("shared/KWMAIN.CFG", Mode::kReadWrite), Error::kForeignLink);
  EXPECT_EQ(f.Open("shared/kwmain.cfg", Mode::kCreate), Error::kForeignLink);
  EXPECT_EQ(dos::ReplaceFile("shared/KWMAIN.CFG", "planted").error, Error::kForeignLink);
  EXPECT_EQ(ScratchDir::Read(secret_), kSecret);
  EXPECT_TRUE(fs::is_symlink("shared/KWMAIN.CFG"));
}

TEST_F(PlantedLinks, TheFolderOwnersLinkToAnotherUsersFileIsNeverFollowed) {
  Plant("KWMAIN.CFG", secret_, Nobody());
  Plant("KWEXTED.CFG", "../private/secret", Nobody());
  dos::File f;
  for (const char* name : {"shared/KWMAIN.CFG", "shared/KWEXTED.CFG"}) {
    EXPECT_EQ(f.Open(name, Mode::kRead), Error::kForeignLink) << name;
    EXPECT_EQ(dos::ReplaceFile(name, "planted").error, Error::kForeignLink) << name;
  }
  EXPECT_EQ(ScratchDir::Read(secret_), kSecret);
}

TEST_F(PlantedLinks, LinksOfTheUserOrOfTheFolderOwnerAreFollowed) {
  ScratchDir::Write("shared/nobodys.cfg", "old");
  ASSERT_EQ(chown("shared/nobodys.cfg", Nobody(), Nobody()), 0);
  Plant("OWN.CFG", secret_, 0);  // the user's own
  // The folder owner's, to a file of theirs.
  Plant("FOLDERS.CFG", dir_.path() + "/shared/nobodys.cfg", Nobody());
  ASSERT_TRUE(dos::ReplaceFile("shared/OWN.CFG", "new secret").ok());
  EXPECT_EQ(ScratchDir::Read(secret_), "new secret");
  ASSERT_TRUE(dos::ReplaceFile("shared/FOLDERS.CFG", "new").ok());
  EXPECT_EQ(ScratchDir::Read("shared/nobodys.cfg"), "new");
  EXPECT_TRUE(fs::is_symlink("shared/FOLDERS.CFG"));
}

TEST_F(PlantedLinks, ADanglingLinkIsNeverWrittenThrough) {
  // The user's own link, even: writing through it makes a file where it points.
  const std::string made = dir_.path() + "/private/made";
  Plant("KWCOLORS.LIB", made, 0);
  dos::File f;
  EXPECT_EQ(f.Open("shared/KWCOLORS.LIB", Mode::kCreate), Error::kDanglingLink);
  EXPECT_EQ(f.Open("shared/KWCOLORS.LIB", Mode::kReadWrite), Error::kDanglingLink);
  EXPECT_EQ(dos::ReplaceFile("shared/KWCOLORS.LIB", "x").error, Error::kDanglingLink);
  EXPECT_EQ(f.Open("shared/KWCOLORS.LIB", Mode::kRead), Error::kFileNotFound);
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(dos::NameTaken("shared/KWCOLORS.LIB"));
}

TEST_F(PlantedLinks, ASecondNameOfAnotherUsersFileIsNotWritten) {
  ASSERT_EQ(link("private/secret", "shared/KW.EXE"), 0);
  dos::File f;
  EXPECT_EQ(f.Open("shared/KW.EXE", Mode::kReadWrite), Error::kForeignHardLink);
  EXPECT_EQ(f.Open("shared/KW.EXE", Mode::kCreate), Error::kForeignHardLink);
  EXPECT_EQ(dos::ReplaceFile("shared/KW.EXE", "planted").error, Error::kForeignHardLink);
  EXPECT_EQ(ScratchDir::Read(secret_), kSecret);
  // Reading it shows nothing the reader could not read anyway.
  EXPECT_EQ(f.Open("shared/KW.EXE", Mode::kRead), Error::kNone);
  f.Close();

  // The folder owner's own file with two names is theirs to have.
  ScratchDir::Write("shared/own.cfg", "old");
  ASSERT_EQ(chown("shared/own.cfg", Nobody(), Nobody()), 0);
  ASSERT_EQ(link("shared/own.cfg", "shared/OTHER.CFG"), 0);
  ASSERT_TRUE(dos::ReplaceFile("shared/OTHER.CFG", "new").ok());
  EXPECT_EQ(ScratchDir::Read("shared/own.cfg"), "new");
}

TEST(LinkRule, TheRefusalsAreToldInASentenceThatNamesTheFile) {
  struct Case {
    Error error;
    std::string line;
  };
  const Case cases[] = {
      {Error::kForeignLink, "KWMAIN.CFG is a link owned by another user; not followed"},
      {Error::kDanglingLink, "KWMAIN.CFG is a link to a missing file; nothing written"},
      {Error::kNotRegularFile, "KWMAIN.CFG is not a regular file"},
      {Error::kForeignHardLink,
       "KWMAIN.CFG is a link to a file owned by another user; not written"},
      {Error::kFileNotFound, "KWMAIN.CFG: File not found"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::FileErrorMessage("KWMAIN.CFG", c.error), c.line);
    EXPECT_EQ(dos::IsRefusal(c.error), c.error != Error::kFileNotFound) << c.line;
  }
  EXPECT_EQ(dos::FileErrorMessage("\x1b[2J.CFG", Error::kNotRegularFile),
            "^[[2J.CFG is not a regular file");
}

}  // namespace
