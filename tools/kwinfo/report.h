#pragma once

#include <string>

#include "tools/kwinfo/reader_info.h"

namespace kwinfo {

// The configuration as plain text: the main options with their labels and
// values as the option screens show them, the colour roles of both tables in
// hex, and the key assignments in the keyboard installer's order. The same
// configuration always gives the same text. Texts from the reader are code
// page 437; with `utf8` they are turned into UTF-8.
std::string FormatReport(const ReaderInfo& info, bool utf8);

}  // namespace kwinfo
