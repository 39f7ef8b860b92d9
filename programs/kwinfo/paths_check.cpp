/*
 * Takes the DOS paths stored in the reader's main record and editor setup, resolves them to places
 * on the host and records whether each is there. ReaderDriveMap comes first, since it yields both
 * the drive map and the absolute reader folder that CheckPaths needs. CheckPaths walks two tables
 * of offsets and passes each value to Check, which trims it and picks the test by its kind.
 * AnyProblem then sums up the results.
 */
#include "programs/kwinfo/paths_check.h"

#include <algorithm>

#include "platform/dos/host_path.h"
#include "platform/dos/locate_file.h"
#include "reader/external_editor_fields.h"
#include "reader/main_record.h"
#include "reader/option_table.h"
#include "reader/record_bytes.h"

namespace kwinfo {
namespace {

struct PathOption {
  std::size_t offset;
  PathKind kind;
};

// The main record's paths, in the option screen's order.
constexpr PathOption kMainPaths[] = {
    {installer::kSupportPath, PathKind::kFolder},
    {installer::kWorkPath, PathKind::kFolder},
    {installer::kFolderPath, PathKind::kFolder},
    {installer::kUploadDir, PathKind::kFolder},
    {installer::kDownloadDir, PathKind::kFolder},
    {installer::kDecompressProgram, PathKind::kProgram},
    {installer::kCompressProgram, PathKind::kProgram},
    {installer::kSwapPath, PathKind::kSwapFolder},
};

// The external editor's: the editor it starts and the two files it hands over.
constexpr PathOption kEditorPaths[] = {
    {installer::kEditorSpec, PathKind::kProgram},
    {installer::kReferSpec, PathKind::kFileFolder},
    {installer::kMessageSpec, PathKind::kFileFolder},
};

// Finds the label through the option table, so it matches the option screen. Only text options
// count, and an offset without one gives an empty label.
std::string_view MainLabel(std::size_t offset) {
  for (const installer::OptionSpec& option : installer::kOptions) {
    if (option.kind == installer::OptionKind::kText && option.offset == offset) return option.label;
  }
  return {};
}

std::string_view EditorLabel(std::size_t offset) {
  for (const installer::EditorField& field : installer::kEditorFields) {
    if (field.offset == offset) {
      // The label's trailing blanks and colons are dropped, so "Editor : " would become "Editor".
      std::string_view label = field.label;
      while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.remove_suffix(1);
      return label;
    }
  }
  return {};
}

// The folder part of the swap path, a folder and the start of the swap
// files' names: what stands before a ';' (DOS names hold none), else up to
// the last backslash or past the drive. "." when it names no folder: the
// files go to the reader's current directory, as with the default
// ";KWSWAP.$$$".
std::string SwapFolderOf(std::string_view swap_path) {
  // "C:\KW\;SWAP" has its ';' at index 6 and gives "C:\KW\".
  std::size_t end = swap_path.find(';');
  if (end == std::string_view::npos) {
    end = swap_path.find_last_of("\\/");
    if (end != std::string_view::npos) {
      // The backslash is kept: in "C:\TMP\SWAP" the last one is at index 6, so end is 7 and the
      // folder is "C:\TMP\".
      ++end;
    } else {
      // "D:SWAP" gives "D:", while a bare "SWAP" gives end 0 and so ".".
      end = swap_path.size() >= 2 && swap_path[1] == ':' ? 2 : 0;
    }
  }
  return end == 0 ? std::string(".") : std::string(swap_path.substr(0, end));
}

PathCheck Check(std::string_view label, std::string value, PathKind kind,
                const dos::DriveMap& drives, std::string_view reader_folder) {
  PathCheck check;
  check.label = label;
  check.kind = kind;
  // A program's value may carry options after the name.
  if (const std::size_t blank = value.find(' ');
      kind == PathKind::kProgram && blank != std::string::npos) {
    // Cuts at the first blank, so "ED.EXE /x" is looked up as "ED.EXE". Other kinds keep their
    // inner blanks and lose only trailing ones.
    value.resize(blank);
  }
  while (!value.empty() && value.back() == ' ') value.pop_back();
  // The report keeps the whole value, even for a swap path, where only the folder part is
  // resolved.
  check.dos = value;
  // An unset path is returned without a lookup; AnyProblem skips it because dos is empty.
  if (value.empty()) return check;
  check.place = dos::ResolveDosPath(
      drives, kind == PathKind::kSwapFolder ? SwapFolderOf(value) : value, reader_folder);
  switch (kind) {
    case PathKind::kFolder:
    case PathKind::kSwapFolder: check.state = dos::FolderState(check.place); break;
    case PathKind::kProgram: check.state = dos::FileState(check.place); break;
    case PathKind::kFileFolder: {
      // Only the folder is tested, so the file itself may be absent. The copy keeps the rest of
      // the resolved place and replaces just the host path.
      dos::HostPlace folder = check.place;
      std::string directory = dos::DirectoryOf(check.place.host);
      // A host path without a folder part means the current directory.
      folder.host = directory.empty() ? std::string(1, '.') : std::move(directory);
      check.state = dos::FolderState(folder);
      break;
    }
  }
  return check;
}

}  // namespace

std::vector<PathCheck> CheckPaths(const ReaderInfo& info, const dos::DriveMap& drives,
                                  std::string_view reader_folder) {
  std::vector<PathCheck> checks;
  for (const PathOption& p : kMainPaths) {
    checks.push_back(Check(MainLabel(p.offset), installer::GetString(info.main, p.offset, 64),
                           p.kind, drives, reader_folder));
  }
  // The editor's paths are added only when its setup was read.
  if (info.editor) {
    for (const PathOption& p : kEditorPaths) {
      checks.push_back(
          Check(EditorLabel(p.offset),
                installer::GetString(*info.editor, p.offset, installer::kEditorTextCapacity),
                p.kind, drives, reader_folder));
    }
  }
  return checks;
}

bool AnyProblem(const std::vector<PathCheck>& checks) {
  return std::any_of(checks.begin(), checks.end(), [](const PathCheck& c) {
    return !c.dos.empty() && c.state != dos::PlaceState::kFound;
  });
}

dos::DriveMap ReaderDriveMap(std::string_view reader_name, const ReaderInfo& info,
                             std::string& reader_folder) {
  // A plain "KW.EXE" has no folder part, so "." is made absolute instead. The result goes out
  // through reader_folder and also helps to build the map.
  std::string folder = dos::DirectoryOf(reader_name);
  reader_folder = dos::AbsolutePath(folder.empty() ? std::string_view(".") : folder);
  return dos::BuildDriveMap(dos::ProcessDriveSources(), reader_folder,
                            installer::GetString(info.main, installer::kSupportPath, 64));
}

}  // namespace kwinfo
