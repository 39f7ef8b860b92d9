// The reader's DOS drive letters, from each source, and its paths through them.
#include "platform/dos/drive_map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/dos/host_path.h"
#include "tests/support/scratch_dir.h"

namespace dos {
namespace {

// The host's own forms, so that each table holds on every host: a folder
// written "/x/y" below is "C:\x\y" on Windows, whose file system matches
// names without regard to case, and DOSBox keeps its settings there under
// %LOCALAPPDATA% rather than in the home folder.
#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

std::string Host(std::string_view posix) {
  std::string path = kWindows && posix.starts_with('/') ? "C:" : "";
  for (char c : posix) path += c == '/' ? DirectorySeparator() : c;
  return path;
}

// A host path as the host tells names apart.
std::string Comparable(std::string_view path) {
  std::string comparable(path);
  if (kWindows) {
    for (char& c : comparable) {
      c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return comparable;
}

// The folder of a user's DOSBox settings under `home`, and the files found
// there as the host looks for them.
std::string SettingsFolder(const std::string& home) {
  return home + (kWindows ? "/AppData/Local/DOSBox" : "/.dosbox");
}
std::vector<std::string> SettingsFiles(const std::string& home) {
  return kWindows ? EmulatorConfigFiles("", "", home + "/AppData/Local")
                  : EmulatorConfigFiles(home, "", "");
}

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
    std::string value;
    std::string folders;
  };
  const std::string dos = Host("/home/u/dos"), cd = Host("/media/cd");
  const Case cases[] = {
      {"C=" + dos + ";D=" + cd, "C=" + dos + " D=" + cd + " "},
      // The host's list separator too (':' on POSIX), and a final separator dropped.
      {"c=" + dos + PathListSeparator() + "d=" + Host("/media/cd/"), "C=" + dos + " D=" + cd + " "},
      // A ':' not before "X=" is the folder's own.
      {"C=" + Host("/a:b/dos") + ";D=" + Host("/x"),
       "C=" + Host("/a:b/dos") + " D=" + Host("/x") + " "},
      {"C=" + Host("/x") + ";;bad;1=" + Host("/y") + ";E=;F=" + Host("/z"),
       "C=" + Host("/x") + " F=" + Host("/z") + " "},
      {"", ""},
      {"C=" + Host("/first") + ";C=" + Host("/second"),
       "C=" + Host("/first") + " "},  // the first holds
  };
  for (const Case& c : cases) EXPECT_EQ(Folders(Of(ParseDriveList(c.value))), c.folders) << c.value;
}

TEST(EmulatorMounts, ReadsTheMountLinesOfTheAutoexecSectionOnly) {
  const std::string lines[] = {
      "[sdl]",
      "mount z " + Host("/not/here"),
      "[autoexec]\r",
      "# mount y " + Host("/commented"),
      "mount c ~/dos\r",
      "MOUNT D \"" + Host("/media/my cd") + "\" -t cdrom",
      "mount e " + Host("/games") + " -freesize 1024",
      "@mount f: " + Host("/floppy") + " -t floppy",
      "mount -t cdrom g " + Host("/cdrom"),
      "mount h " + Host("relative/dir"),
      "mount -u c",
      "imgmount i " + Host("/disk.img") + " -t iso",
      "mount j",
      "c:",
      "[other]",
      "mount k " + Host("/after"),
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const std::vector<DriveMapping> mounts =
      ParseEmulatorMounts(text, "/h/.dosbox/x.conf", Host("/h"));
  EXPECT_EQ(Folders(Of(mounts)), "C=" + Host("/h/dos") + " D=" + Host("/media/my cd") +
                                     " E=" + Host("/games") + " F=" + Host("/floppy") + " G=" +
                                     Host("/cdrom") + " H=" + Host("/h/relative/dir") + " ");
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(mounts[0].origin, "/h/.dosbox/x.conf, line 5");
  EXPECT_EQ(mounts[0].source, DriveSource::kEmulatorConfig);
}

TEST(ReaderDrive, IsTheFolderAboveTheSupportPathsFolders) {
  struct Case {
    const char* reader_folder;  // in the POSIX form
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
    auto inferred = InferReaderDrive(Host(c.reader_folder), c.support_path);
    const std::string got =
        inferred ? std::string(1, inferred->letter) + "=" + inferred->folder : std::string();
    const std::string_view want = c.drive;
    EXPECT_EQ(got, want.empty() ? "" : std::string(want.substr(0, 2)) + Host(want.substr(2)))
        << c.reader_folder << " " << c.support_path;
  }
}

TEST(DriveMapBuild, TheVariableComesFirstThenTheEmulatorThenTheReadersPlace) {
  ScratchDir dir;
  const std::string settings = SettingsFolder(dir.path());
  ScratchDir::Write(settings + "/dosbox-0.74-3.conf", "[autoexec]\nmount c " + Host("/from/conf") +
                                                          "\nmount d " + Host("/cd") + "\n");
  ScratchDir::Write(settings + "/dosbox-0.74.conf",
                    "[autoexec]\nmount d " + Host("/older") + "\nmount e " + Host("/e") + "\n");
  DriveSources sources;
  sources.home = dir.path();
  sources.config_files = SettingsFiles(dir.path());
  ASSERT_EQ(sources.config_files.size(), 2u);
  EXPECT_EQ(Comparable(sources.config_files[0]), Comparable(settings + "/dosbox-0.74-3.conf"));
  sources.drives_variable = "D=" + Host("/from/variable");
  const DriveMap map = BuildDriveMap(sources, Host("/x/y/KW"), "C:\\KW\\");
  EXPECT_EQ(Folders(map),
            "C=" + Host("/from/conf") + " D=" + Host("/from/variable") + " E=" + Host("/e") + " ");
  EXPECT_EQ(map.Find('d')->source, DriveSource::kVariable);
  // Without the emulator's C:, the reader's place tells it.
  sources.config_files.clear();
  const DriveMap inferred = BuildDriveMap(sources, Host("/x/y/KW"), "C:\\KW\\");
  EXPECT_EQ(Folders(inferred), "C=" + Host("/x/y") + " D=" + Host("/from/variable") + " ");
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
      EXPECT_EQ(Comparable(place.host), Comparable(dir.path() + t.host)) << t.dos;
    }
    EXPECT_EQ(FolderState(place), t.folder) << t.dos;
  }
  EXPECT_EQ(FileState(ResolveDosPath(map, "C:\\KW\\WORK\\MSG.TXT", reader)), PlaceState::kFound);
  EXPECT_EQ(FileState(ResolveDosPath(map, "C:\\KW\\WORK", reader)), PlaceState::kMissing);
  // A rooted name on a reader outside every drive has no drive to lie on;
  // a relative one still counts from the reader's folder, up through the host's.
  EXPECT_FALSE(ResolveDosPath(map, "\\TOOLS", Host("/elsewhere")).mapped);
  EXPECT_EQ(Comparable(ResolveDosPath(DriveMap(), "..\\TOOLS", reader).host),
            Comparable(c + "/Tools"));
}

}  // namespace
}  // namespace dos
