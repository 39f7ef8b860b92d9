#pragma once

#include <functional>
#include <string_view>

#include "platform/dos/drive_map.h"
#include "platform/pc/pc.h"
#include "reader/external_editor_record.h"
#include "reader/main_record.h"

namespace installer {

// The main menu's "Editor" item: creates or changes KWEXTED.CFG beside the
// reader found at `reader_path`. A new file starts from the main record's
// work path and shell-swap options; the main record itself is only read.
// F1 in a field calls show_help with the field's topic. Ends the program
// (dos::ProgramExit{0}) when the screen cannot be built for lack of memory.
// The editor spec is checked where the reader would find it, through the
// drive letters that `drive_sources` give.
void ExternalEditorSetup(pc::Pc& pc, std::string_view reader_path,
                         const MainAreaRecord& main_record, const dos::DriveSources& drive_sources,
                         const std::function<void(int topic)>& show_help);

}  // namespace installer
