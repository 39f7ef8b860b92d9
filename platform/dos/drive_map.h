#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Where a drive letter's folder was learnt, in the order the sources count.
enum class DriveSource {
  kVariable,        // the QP_DRIVES environment variable
  kEmulatorConfig,  // a mount line of a DOS emulator's configuration file
  kReaderPlace,     // where KW.EXE lies, against the support path it holds
};

// One DOS drive letter and the host folder that stands for it.
struct DriveMapping {
  char letter = 'C';   // upper case
  std::string folder;  // a host path
  DriveSource source = DriveSource::kVariable;
  std::string origin;  // for people: "QP_DRIVES", "FILE, line N", "KW.EXE in FOLDER"
};

// The DOS drives of the reader's machine, each letter with one folder.
class DriveMap {
 public:
  // The first mapping of a letter holds; later ones of the same letter are
  // ignored, so adding the sources in their order gives each its precedence.
  void Add(DriveMapping mapping);
  const DriveMapping* Find(char letter) const;  // any case; nullptr when unmapped
  // Every mapping, by letter.
  const std::vector<DriveMapping>& mappings() const { return mappings_; }
  // The letter whose folder holds `host_folder` (the longest such folder), or 0.
  char DriveHolding(std::string_view host_folder) const;

 private:
  std::vector<DriveMapping> mappings_;
};

// The variable's value: entries "C=/home/u/dos" separated by ';' or by the
// host's list separator. An entry that is not a letter, '=' and a folder is
// ignored.
std::vector<DriveMapping> ParseDriveList(std::string_view value);

// The mount lines of an emulator configuration file's [autoexec] section:
// "mount c ~/dos", "MOUNT D "/media/my cd" -t cdrom", "mount c /x -freesize
// 1024", "@mount e: /y". A "~" starts the home folder; a relative folder
// counts from it too. Every other line, and a mount line that does not read
// so, is ignored.
std::vector<DriveMapping> ParseEmulatorMounts(std::string_view text, std::string_view file,
                                              std::string_view home);

// What the map is built from, read from the process's environment by
// ProcessDriveSources; tests build their own.
struct DriveSources {
  std::string drives_variable;            // QP_DRIVES's value ("" when unset)
  std::vector<std::string> config_files;  // emulator configuration files, first counts first
  std::string home;                       // for "~" in mount lines
};

// The QP_DRIVES variable and the configuration files that the DOSBox family
// of emulators reads by default in the user's home, those present.
DriveSources ProcessDriveSources();

// The candidate emulator configuration files under a home folder and the
// folders of per-user settings, in the order they count: DOSBox Staging,
// DOSBox-X, then classic DOSBox; of several versions the newest name first.
std::vector<std::string> EmulatorConfigFiles(std::string_view home, std::string_view config_home,
                                             std::string_view local_app_data);

// The drive that the reader's own place implies: KW.EXE in /x/y/KW with a
// support path of C:\KW\ makes C: the folder /x/y. Nothing when the support
// path names no drive or its folders are not the last ones of the reader's.
std::optional<DriveMapping> InferReaderDrive(std::string_view reader_folder,
                                             std::string_view support_path);

// The whole map: the variable, then the emulator files, then the reader's
// own place for a letter neither names. `reader_folder` is the absolute host
// folder of KW.EXE, `support_path` the reader's support path as stored.
DriveMap BuildDriveMap(const DriveSources& sources, std::string_view reader_folder,
                       std::string_view support_path);

}  // namespace dos
