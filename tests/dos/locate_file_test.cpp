/*
 * Checks the search order of dos::LocateFile: the name as given comes first, then the own
 * directory, then the entries of the path list from left to right. The first test removes or adds
 * one candidate at a time on the same scratch tree, so each step depends on the files and on the
 * state of places left by the steps before it. The other tests cover names that lead nowhere, a
 * lower-case file behind an upper-case name, and the helpers that join and split paths.
 */
#include "platform/dos/locate_file.h"

#include <gtest/gtest.h>

#include "platform/dos/name_resolution.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(LocateFile, SearchesNameThenOwnDirectoryThenPathInOrder) {
  ScratchDir dir;
  const std::string d = dir.path();
  ScratchDir::Write("own/KW.EXE", "own");
  ScratchDir::Write("p1/KW.EXE", "p1");
  ScratchDir::Write("p2/KW.EXE", "p2");
  ScratchDir::Write("p2/KWMAIN.CFG", "cfg");
  std::filesystem::create_directories("p1/KWMAIN.CFG");  // a directory never counts

  // The list has empty entries at its start, middle and end, and the search must still reach p1
  // and then p2.
  dos::SearchPlaces places{d + "/own", "::" + d + "/p1::" + d + "/p2:"};
  std::string path = "KW.EXE";
  ASSERT_TRUE(dos::LocateFile("KW.EXE", path, places));
  EXPECT_EQ(path, d + "/own/KW.EXE");

  places.own_directory.clear();
  ASSERT_TRUE(dos::LocateFile("KW.EXE", path, places));
  EXPECT_EQ(path, d + "/p1/KW.EXE");

  ASSERT_TRUE(dos::LocateFile("KWMAIN.CFG", path, places));
  EXPECT_EQ(path, d + "/p2/KWMAIN.CFG");

  ScratchDir::Write("kw.exe", "here");  // under the name itself, in any case
  // path still holds the p2 result of the last call. With it reset, the check below also holds for
  // a hit that leaves path alone.
  path = "KW.EXE";
  ASSERT_TRUE(dos::LocateFile("KW.EXE", path, places));
  EXPECT_EQ(path, "KW.EXE");
}

TEST(LocateFile, MissingAndEmptyNamesAreNotFound) {
  ScratchDir dir;
  std::filesystem::create_directories("KW.EXE");
  // Both places lead to the scratch directory, where KW.EXE is a directory, so no place offers a
  // regular file.
  dos::SearchPlaces places{dir.path(), dir.path()};
  std::string path = "unchanged";
  EXPECT_FALSE(dos::LocateFile("KW.EXE", path, places));
  EXPECT_FALSE(dos::LocateFile("", path, places));
  EXPECT_FALSE(dos::LocateFile("KWCOLORS.LIB", path, places));
  EXPECT_EQ(path, "unchanged");
}

TEST(LocateFile, FindsLowerCaseFileInPathDirectory) {
  ScratchDir dir;
  ScratchDir::Write("bin/kwmain.cfg", "x");
  dos::SearchPlaces places{"", dir.path() + "/bin"};
  std::string path;
  ASSERT_TRUE(dos::LocateFile("KWMAIN.CFG", path, places));
  EXPECT_EQ(dos::ResolveName(path), dir.path() + "/bin/kwmain.cfg");
}

TEST(JoinPath, AddsOneSeparator) {
  EXPECT_EQ(dos::JoinPath("/a", "B"), "/a/B");
  EXPECT_EQ(dos::JoinPath("/a/", "B"), "/a/B");
  EXPECT_EQ(dos::JoinPath("", "B"), "B");
  EXPECT_EQ(dos::DirectoryOf("/x/y/KW.EXE"), "/x/y");
  EXPECT_EQ(dos::DirectoryOf("KW.EXE"), "");
}

}  // namespace
