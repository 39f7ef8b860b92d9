#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "platform/dos/drive_map.h"
#include "platform/dos/locate_file.h"
#include "reader/colour_set.h"
#include "reader/main_record.h"
#include "reader/reader_file.h"

namespace installer {

// What lives for the whole run of kwqinst: the two working copies, the two
// paths, the changes-pending flag and the open reader executable.
struct InstallerState {
  std::string reader_path = "KW.EXE";
  std::string config_path = "KWMAIN.CFG";
  MainAreaRecord main_record = DefaultMainRecord();
  ColourSet screen_record = DefaultColourSet();
  // Set by loading KWMAIN.CFG, by leaving a modified option and by saving
  // colours; never cleared.
  bool changes_pending = false;

  ReaderFile reader;
  std::int64_t main_area_position = 0;
  std::int64_t screen_area_position = 0;
  // The two records as read at start-up: what the file must still hold
  // where they lie when they are written back.
  MainAreaRecord main_at_start{};
  ColourSet screen_at_start{};

  // What the start found of a save cut off by a crash, told once the
  // screen is up ("" when there was none).
  std::string recovery_note;

  // Where LocateFile looks besides the current directory.
  dos::SearchPlaces places;
  // What the reader's DOS drive letters are learnt from.
  dos::DriveSources drive_sources;
  // The clock for file stamps (tests fix it).
  std::function<std::time_t()> now = [] { return std::time(nullptr); };
};

}  // namespace installer
