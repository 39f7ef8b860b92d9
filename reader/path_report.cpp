/*
 * Formats the configured paths and the DOS drive map as report sections. Both functions collect
 * lines in a ReportLines and hand back its text, and neither looks at the disk: they show the
 * states and places that the caller has already worked out.
 */
#include "reader/path_report.h"

#include "reader/report.h"
#include "reader/report_lines.h"

namespace kwinfo {

std::string FormatPaths(const std::vector<PathCheck>& checks, const dos::LocaleText& text) {
  ReportLines out(text);
  out.Add("");
  out.Add(kPathsHeading);
  for (const PathCheck& check : checks) {
    const std::string start = " " + Column(check.label, kLabelWidth);
    if (check.dos.empty()) {
      out.Add(start + "(not set)");
      continue;
    }
    // Without a mapped drive there is no host path to show, so the line leaves out the arrow.
    if (check.state == dos::PlaceState::kDriveNotMapped) {
      out.Add(start + check.dos + ": " + std::string(dos::PlaceStateText(check.state)));
      continue;
    }
    std::string state(dos::PlaceStateText(check.state));
    // For these kinds the state is that of the folder, not of the file, so "found" becomes "folder
    // found".
    if (check.kind == PathKind::kFileFolder || check.kind == PathKind::kSwapFolder) {
      state.insert(0, "folder ");
    }
    std::string line = start;
    line += check.dos;
    line += " -> ";
    out.AddWithHost(line, check.place.host, ": " + state);
  }
  return out.Take();
}

std::string FormatDrives(const dos::DriveMap& drives, const dos::LocaleText& text) {
  ReportLines out(text);
  out.Add(kDrivesHeading);
  if (drives.mappings().empty()) out.Add(" (no drive is mapped)");
  for (const dos::DriveMapping& m : drives.mappings()) {
    out.AddWithHost(std::string(" ") + m.letter + ": ", m.folder, "");
    out.AddWithHost("     from ", m.origin, "");
  }
  return out.Take();
}

}  // namespace kwinfo
