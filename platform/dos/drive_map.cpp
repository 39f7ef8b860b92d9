/*
 * Works out which host folder stands for each DOS drive letter. Three sources are turned into
 * DriveMapping values: the environment variable's list, the mount lines of DOS emulator
 * configuration files, and the reader's own folder compared with its support path. BuildDriveMap
 * feeds them to one DriveMap in that order, and because Add keeps the first mapping of a letter,
 * the order of those calls alone settles conflicts. The environment is read in
 * ProcessDriveSources, so the parsers work purely on the text handed to them. An entry or line
 * that does not parse is dropped without an error.
 */
#include "platform/dos/drive_map.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/file.h"
#include "platform/dos/host_path.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"

namespace dos {
namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A folder without the separators at its end (the root keeps its own).
std::string WithoutTrailingSeparators(std::string folder) {
  // Stopping at the root's length keeps "/" from becoming an empty string, which would no longer
  // name the root.
  while (folder.size() > RootLength(folder) && IsDirectorySeparator(folder.back())) {
    folder.pop_back();
  }
  return folder;
}

// The words of a mount line; a word in double quotes may hold blanks.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    // Quotes count only at the start of a word. One that is never closed takes the rest of the
    // line, and "" gives an empty word that is still pushed.
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) end = line.size();
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// A configuration file's text; false when it cannot be read. Such files are
// small: a longer one is read only so far.
bool ReadConfigText(const std::string& name, std::string& text) {
  constexpr std::size_t kMost = 1 << 20;
  File file;
  if (file.Open(name, File::Mode::kRead) != Error::kNone) return false;
  text.resize(kMost);
  Error error = Error::kNone;
  text.resize(file.Read(text.data(), text.size(), &error));
  return error == Error::kNone;
}

// Options of the mount command that take the next word as their value.
bool TakesValue(std::string_view option) {
  static constexpr std::string_view kWithValue[] = {"-t",     "-freesize", "-size", "-label",
                                                    "-usecd", "-ioctl_dx", "-pr"};
  return std::any_of(std::begin(kWithValue), std::end(kWithValue),
                     [&](std::string_view o) { return EqualIgnoringCase(o, option); });
}

// Splits the line into words, sets the options aside and accepts it only when exactly a drive and
// a folder remain. `home` may be empty; then a line whose folder depends on it gives nothing.
std::optional<DriveMapping> ParseMountLine(std::string_view line, std::string_view home) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) return std::nullopt;
  std::string_view command = words[0];
  if (command.starts_with('@')) command.remove_prefix(1);
  if (!EqualIgnoringCase(command, "mount")) return std::nullopt;
  std::vector<std::string> plain;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i].size() > 1 && words[i][0] == '-') {
      // "-u" unmounts: such a line gives no folder.
      if (EqualIgnoringCase(words[i], "-u")) return std::nullopt;
      // Without this skip the value would count as a plain word: "mount d /cd -t cdrom" would
      // leave three of them and be refused below. An option at the end of the line just ends the
      // loop.
      if (TakesValue(words[i])) ++i;
      continue;
    }
    plain.push_back(words[i]);
  }
  if (plain.size() != 2) return std::nullopt;
  std::string_view drive = plain[0];
  if (drive.size() == 2 && drive[1] == ':') drive.remove_suffix(1);
  if (drive.size() != 1 || !IsLetter(drive[0])) return std::nullopt;
  std::string folder = plain[1];
  if (folder.empty()) return std::nullopt;
  if (folder == "~" || (folder.size() > 1 && folder[0] == '~' && IsDirectorySeparator(folder[1]))) {
    if (home.empty()) return std::nullopt;
    // For "~/dos" the rest from index 2 is "dos"; for "~" and "~/" it is empty, which means the
    // home folder itself.
    folder = JoinPath(home, folder.size() > 2 ? folder.substr(2) : std::string());
  } else if (RootLength(folder) == 0) {
    if (home.empty()) return std::nullopt;
    folder = JoinPath(home, folder);
  }
  DriveMapping mapping;
  mapping.letter = Upper(drive[0]);
  mapping.folder = WithoutTrailingSeparators(folder);
  // `origin` stays empty here, since only ParseEmulatorMounts knows the file and the line number.
  mapping.source = DriveSource::kEmulatorConfig;
  return mapping;
}

// The DOS path's folders, upper case, without the drive and the separators.
std::vector<std::string> DosComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += Upper(c);
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

}  // namespace

void DriveMap::Add(DriveMapping mapping) {
  mapping.letter = Upper(mapping.letter);
  if (Find(mapping.letter) != nullptr) return;
  // Inserting before the first greater letter keeps the vector sorted, which mappings() promises
  // and ties in DriveHolding rely on.
  auto at = std::find_if(mappings_.begin(), mappings_.end(),
                         [&](const DriveMapping& m) { return m.letter > mapping.letter; });
  mappings_.insert(at, std::move(mapping));
}

// The pointer leads into the vector, so a later Add may leave it dangling.
const DriveMapping* DriveMap::Find(char letter) const {
  letter = Upper(letter);
  for (const DriveMapping& m : mappings_) {
    if (m.letter == letter) return &m;
  }
  return nullptr;
}

char DriveMap::DriveHolding(std::string_view host_folder) const {
  char best = 0;
  std::size_t best_length = 0;
  for (const DriveMapping& m : mappings_) {
    const std::string_view folder = m.folder;
    // A common prefix alone is not enough: "/home/u/dos" also starts "/home/u/dosbox". The match
    // must end the path or be followed by a separator, unless the folder itself ends in one, as
    // the root does.
    const bool holds =
        host_folder.starts_with(folder) &&
        (host_folder.size() == folder.size() || IsDirectorySeparator(host_folder[folder.size()]) ||
         (!folder.empty() && IsDirectorySeparator(folder.back())));
    // Nested mappings go to the deepest folder: with C: on "/d" and D: on "/d/cd", "/d/cd/x" lies
    // on D:. Of two letters with the same folder the lower wins, as the list is sorted.
    if (holds && (best == 0 || folder.size() > best_length)) {
      best = m.letter;
      best_length = folder.size();
    }
  }
  return best;
}

std::vector<DriveMapping> ParseDriveList(std::string_view value) {
  // Entries are split at every ';' and, where the host's list separator is
  // another character (':'), at that one only where a letter and '=' follow,
  // so that a folder may hold it.
  auto ends_entry = [&](std::size_t i) {
    if (value[i] == ';') return true;
    // In "C=/a:b:D=/c" with ':' as the separator, the one at index 4 is followed by "b:" and stays
    // in the folder, while the one at index 6 is followed by "D=" and ends the entry.
    return value[i] == PathListSeparator() && i + 2 < value.size() && IsLetter(value[i + 1]) &&
           value[i + 2] == '=';
  };
  std::vector<DriveMapping> mappings;
  std::size_t i = 0;
  while (i < value.size()) {
    std::size_t end = i;
    while (end < value.size() && !ends_entry(end)) ++end;
    std::string_view entry = Trim(value.substr(i, end - i));
    if (entry.size() > 2 && IsLetter(entry[0]) && entry[1] == '=') {
      DriveMapping mapping;
      mapping.letter = Upper(entry[0]);
      mapping.folder = WithoutTrailingSeparators(std::string(Trim(entry.substr(2))));
      mapping.source = DriveSource::kVariable;
      mapping.origin = "QP_DRIVES";
      if (!mapping.folder.empty()) mappings.push_back(std::move(mapping));
    }
    i = end + 1;
  }
  return mappings;
}

std::vector<DriveMapping> ParseEmulatorMounts(std::string_view text, std::string_view file,
                                              std::string_view home) {
  std::vector<DriveMapping> mappings;
  bool in_autoexec = false;
  std::size_t line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // Counted before any line is skipped, so the origin shows the line as an editor numbers it,
    // from 1.
    ++line_number;
    if (line.starts_with('[')) {
      const std::size_t close = line.find(']');
      // A header without its closing bracket leaves no section active, so the mounts after it are
      // ignored until the next [autoexec].
      in_autoexec = close != std::string_view::npos &&
                    EqualIgnoringCase(Trim(line.substr(1, close - 1)), "autoexec");
      continue;
    }
    if (!in_autoexec || line.empty() || line.starts_with('#')) continue;
    if (auto mapping = ParseMountLine(line, home)) {
      mapping->origin = std::string(file) + ", line " + std::to_string(line_number);
      mappings.push_back(std::move(*mapping));
    }
  }
  return mappings;
}

std::vector<std::string> EmulatorConfigFiles(std::string_view home, std::string_view config_home,
                                             std::string_view local_app_data) {
  std::string settings(config_home);
  if (settings.empty() && !home.empty()) settings = JoinPath(home, ".config");
  struct Place {
    std::string folder;
    std::string_view prefix;  // the file name's start; every such ".conf" counts
  };
  std::vector<Place> places;
  if (!settings.empty()) {
    places.push_back({JoinPath(settings, "dosbox"), "dosbox-staging"});
    places.push_back({JoinPath(settings, "dosbox-x"), "dosbox-x"});
  }
  if (!local_app_data.empty()) {
    places.push_back({JoinPath(local_app_data, "DOSBox"), "dosbox-staging"});
    places.push_back({JoinPath(local_app_data, "DOSBox-X"), "dosbox-x"});
    // The same folder again with a wider prefix: "dosbox-" also matches the staging files already
    // listed, and the duplicate test below keeps them at their earlier place.
    places.push_back({JoinPath(local_app_data, "DOSBox"), "dosbox-"});
  }
  if (!home.empty()) places.push_back({JoinPath(home, ".dosbox"), "dosbox-"});
  std::vector<std::string> files;
  for (const Place& place : places) {
    std::vector<std::string> names;
    for (std::string& name : DirectoryEntries(place.folder)) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      });
      if (lower.starts_with(place.prefix) && lower.ends_with(".conf")) {
        // The ending must go before the sort: '.' comes after '-' in ASCII, so with it
        // "dosbox-0.74.conf" would rank above "dosbox-0.74-3.conf" and the older version would
        // count first.
        name.resize(name.size() - 5);
        names.push_back(name);
      }
    }
    // Newest version first, told by the names without ".conf":
    // "dosbox-0.74-3" before "dosbox-0.74-2" before "dosbox-0.74".
    std::sort(names.begin(), names.end(), std::greater<>());
    for (const std::string& name : names) {
      std::string file = JoinPath(place.folder, name + ".conf");
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
  }
  return files;
}

DriveSources ProcessDriveSources() {
  DriveSources sources;
  sources.drives_variable = EnvironmentValue("QP_DRIVES");
  sources.home = EnvironmentValue("HOME");
  if (sources.home.empty()) sources.home = EnvironmentValue("USERPROFILE");
  sources.config_files = EmulatorConfigFiles(sources.home, EnvironmentValue("XDG_CONFIG_HOME"),
                                             EnvironmentValue("LOCALAPPDATA"));
  return sources;
}

std::optional<DriveMapping> InferReaderDrive(std::string_view reader_folder,
                                             std::string_view support_path) {
  if (support_path.size() < 2 || !IsLetter(support_path[0]) || support_path[1] != ':') {
    return std::nullopt;
  }
  // Only the folder names matter, so "C:KW" and "C:\KW\" ask for the same match. A bare "C:\"
  // gives no names, and the reader's folder itself becomes the drive.
  const std::vector<std::string> wanted = DosComponents(support_path.substr(2));
  std::string folder = WithoutTrailingSeparators(std::string(reader_folder));
  if (RootLength(folder) == 0) return std::nullopt;
  // Walk up one host folder per DOS folder, each matching it in any case.
  for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
    if (folder.size() <= RootLength(folder)) return std::nullopt;
    std::size_t cut = folder.size();
    while (cut > 0 && !IsDirectorySeparator(folder[cut - 1])) --cut;
    if (!EqualIgnoringCase(std::string_view(folder).substr(cut), *it)) return std::nullopt;
    // With "/x/y/APPS/kw" and "C:\APPS\KW\", the first pass cuts at 10, matches "kw" and leaves
    // "/x/y/APPS"; the second leaves "/x/y" as the drive's folder. Dropping the separators
    // matters, as the next pass would otherwise find an empty last name.
    folder = WithoutTrailingSeparators(folder.substr(0, cut));
  }
  DriveMapping mapping;
  mapping.letter = Upper(support_path[0]);
  mapping.folder = folder;
  mapping.source = DriveSource::kReaderPlace;
  mapping.origin =
      "KW.EXE in " + std::string(reader_folder) + ", support path " + std::string(support_path);
  return mapping;
}

DriveMap BuildDriveMap(const DriveSources& sources, std::string_view reader_folder,
                       std::string_view support_path) {
  DriveMap map;
  for (DriveMapping& m : ParseDriveList(sources.drives_variable)) map.Add(std::move(m));
  for (const std::string& file : sources.config_files) {
    std::string text;
    // An unreadable file is passed over, so the remaining ones can still name drives.
    if (!ReadConfigText(file, text)) continue;
    for (DriveMapping& m : ParseEmulatorMounts(text, file, sources.home)) map.Add(std::move(m));
  }
  if (auto inferred = InferReaderDrive(reader_folder, support_path)) map.Add(std::move(*inferred));
  return map;
}

}  // namespace dos
