// The reader's DOS drive letters, from each source, and its paths through them.
#include "platform/dos/drive_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos_path.h"
#include "tests/support/scratch_dir.h"

namespace dos {
namespace {

std::string Folders(const DriveMap& map) {
  std::string text;
  for (const DriveMapping& m : map.mappings())
    text += std::string(1, m.letter) + "=" + m.folder + " ";
  return text;
}

DriveMap Of(const std::vector<DriveMapping>& mappings) {
  DriveMap map;
  for (const DriveMapping& m : mappings) map.Add(m);
  return map;
}

TEST(DriveList, TakesEntriesBetweenEitherSeparatorAndIgnoresBadOnes) {
  struct Case {
    const char* value;
    const char* folders;
  };
  const Case cases[] = {
      {"C=/home/u/dos;D=/media/cd", "C=/home/u/dos D=/media/cd "},
      {"c=/home/u/dos:d=/media/cd/", "C=/home/u/dos D=/media/cd "},  // the host's ':' too
      {"C=/a:b/dos;D=/x", "C=/a:b/dos D=/x "},  // ':' not before "X=" is the folder's own
      {"C=/x;;bad;1=/y;E=;F=/z", "C=/x F=/z "},
      {"", ""},
      {"C=/first;C=/second", "C=/first "},  // the first of a letter holds
  };
  for (const Case& c : cases) EXPECT_EQ(Folders(Of(ParseDriveList(c.value))), c.folders) << c.value;
}

TEST(EmulatorMounts, ReadsTheMountLinesOfTheAutoexecSectionOnly) {
  const std::string text =
      "[sdl]\n"
      "mount z /not/here\n"
      "[autoexec]\r\n"
      "# mount y /commented\n"
      "mount c ~/dos\r\n"
      "MOUNT D \"/media/my cd\" -t cdrom\n"
      "mount e /games -freesize 1024\n"
      "@mount f: /floppy -t floppy\n"
      "mount -t cdrom g /cdrom\n"
      "mount h relative/dir\n"
      "mount -u c\n"
      "imgmount i /disk.img -t iso\n"
      "mount j\n"
      "c:\n"
      "[other]\n"
      "mount k /after\n";
  const std::vector<DriveMapping> mounts = ParseEmulatorMounts(text, "/h/.dosbox/x.conf", "/h");
  EXPECT_EQ(Folders(Of(mounts)),
            "C=/h/dos D=/media/my cd E=/games F=/floppy G=/cdrom H=/h/relative/dir ");
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(mounts[0].origin, "/h/.dosbox/x.conf, line 5");
  EXPECT_EQ(mounts[0].source, DriveSource::kEmulatorConfig);
}

TEST(ReaderDrive, IsTheFolderAboveTheSupportPathsFolders) {
  struct Case {
    const char* reader_folder;
    const char* support_path;
    const char* drive;  // "" when nothing can be told
  };
  const Case cases[] = {
      {"/x/y/KW", "C:\\KW\\", "C=/x/y"},
      {"/x/y/kw", "c:\\KW", "C=/x/y"},  // any case, no final backslash
      {"/x/dos/APPS/KW", "D:\\APPS\\KW\\", "D=/x/dos"},
      {"/x/y/KW", "C:\\", "C=/x/y/KW"},
      {"/KW", "C:\\KW\\", "C=/"},
      {"/x/y/OTHER", "C:\\KW\\", ""},
      {"/x/y/KW", "\\KW\\", ""},  // no drive letter
      {"/x/y/KW", "", ""},
      {"/KW", "C:\\A\\KW\\", ""},  // more DOS folders than host ones
  };
  for (const Case& c : cases) {
    auto inferred = InferReaderDrive(c.reader_folder, c.support_path);
    const std::string got =
        inferred ? std::string(1, inferred->letter) + "=" + inferred->folder : std::string();
    EXPECT_EQ(got, c.drive) << c.reader_folder << " " << c.support_path;
  }
}

TEST(DriveMapBuild, TheVariableComesFirstThenTheEmulatorThenTheReadersPlace) {
  ScratchDir dir;
  ScratchDir::Write(".dosbox/dosbox-0.74-3.conf", "[autoexec]\nmount c /from/conf\nmount d /cd\n");
  ScratchDir::Write(".dosbox/dosbox-0.74.conf", "[autoexec]\nmount d /older\nmount e /e\n");
  DriveSources sources;
  sources.home = dir.path();
  sources.config_files = EmulatorConfigFiles(dir.path(), "", "");
  ASSERT_EQ(sources.config_files.size(), 2u);
  EXPECT_EQ(sources.config_files[0], dir.path() + "/.dosbox/dosbox-0.74-3.conf");
  sources.drives_variable = "D=/from/variable";
  const DriveMap map = BuildDriveMap(sources, "/x/y/KW", "C:\\KW\\");
  EXPECT_EQ(Folders(map), "C=/from/conf D=/from/variable E=/e ");
  EXPECT_EQ(map.Find('d')->source, DriveSource::kVariable);
  // Without the emulator's C:, the reader's place tells it.
  sources.config_files.clear();
  const DriveMap inferred = BuildDriveMap(sources, "/x/y/KW", "C:\\KW\\");
  EXPECT_EQ(Folders(inferred), "C=/x/y D=/from/variable ");
  EXPECT_EQ(inferred.Find('C')->source, DriveSource::kReaderPlace);
}

TEST(DosPath, ResolvesThroughTheDrivesInAnyCase) {
  ScratchDir dir;
  ScratchDir::Write("dos/kw/work/msg.txt", "x");
  std::filesystem::create_directories(dir.path() + "/dos/Tools");
  const std::string c = dir.path() + "/dos";
  const DriveMap map = Of(ParseDriveList("C=" + c));
  const std::string reader = c + "/kw";
  struct Case {
    const char* dos;
    bool mapped;
    const char* host;  // under the scratch folder
    PlaceState folder;
  };
  const Case cases[] = {
      {"C:\\KW\\WORK\\", true, "/dos/kw/work", PlaceState::kFound},
      {"c:\\tools", true, "/dos/Tools", PlaceState::kFound},
      {"C:\\KW\\..\\TOOLS\\.\\", true, "/dos/Tools", PlaceState::kFound},
      {"C:\\KW\\UP\\", true, "/dos/kw/UP", PlaceState::kMissing},
      {"WORK\\", true, "/dos/kw/work", PlaceState::kFound},           // from the reader's folder
      {"..\\TOOLS", true, "/dos/Tools", PlaceState::kFound},          // up from the reader's folder
      {"..\\..\\..\\TOOLS", true, "/dos/Tools", PlaceState::kFound},  // never above the drive
      {"C:\\..\\TOOLS", true, "/dos/Tools", PlaceState::kFound},
      {"\\TOOLS", true, "/dos/Tools", PlaceState::kFound},  // the reader's drive's root
      {"C:KW", true, "/dos/kw", PlaceState::kFound},        // counted from the root
      {"D:\\KW\\", false, "", PlaceState::kDriveNotMapped},
  };
  for (const Case& t : cases) {
    const HostPlace place = ResolveDosPath(map, t.dos, reader);
    EXPECT_EQ(place.mapped, t.mapped) << t.dos;
    if (t.mapped) {
      EXPECT_EQ(place.host, dir.path() + t.host) << t.dos;
    }
    EXPECT_EQ(FolderState(place), t.folder) << t.dos;
  }
  EXPECT_EQ(FileState(ResolveDosPath(map, "C:\\KW\\WORK\\MSG.TXT", reader)), PlaceState::kFound);
  EXPECT_EQ(FileState(ResolveDosPath(map, "C:\\KW\\WORK", reader)), PlaceState::kMissing);
  // A rooted name on a reader outside every drive has no drive to lie on;
  // a relative one still counts from the reader's folder, up through the host's.
  EXPECT_FALSE(ResolveDosPath(map, "\\TOOLS", "/elsewhere").mapped);
  EXPECT_EQ(ResolveDosPath(DriveMap(), "..\\TOOLS", reader).host, c + "/Tools");
}

}  // namespace
}  // namespace dos
