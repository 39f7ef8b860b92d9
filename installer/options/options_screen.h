#pragma once

#include <functional>

#include "platform/pc/pc.h"
#include "reader/main_record.h"

namespace installer {

// Runs the configuration options screen over the working copy of the main
// record until the user ends it. Every edit lands in the record at once; the
// changes-pending flag is set when the user leaves a field that was changed.
// F1 calls show_help with the current option's row as the topic.
void EditOptions(pc::Pc& pc, MainAreaRecord& record, bool& changes_pending,
                 const std::function<void(int topic)>& show_help);

}  // namespace installer
