#pragma once

#include <string>

#include "platform/dos/locale_text.h"
#include "tools/kwinfo/reader_info.h"

namespace kwinfo {

// The configuration as plain text: the main options with their labels and
// values as the option screens show them, the colour roles of both tables in
// hex, and the key assignments in the keyboard installer's order. The same
// configuration always gives the same text. Texts from the reader are code
// page 437, written as `text` shows them in the user's character set.
std::string FormatReport(const ReaderInfo& info, const dos::LocaleText& text);

}  // namespace kwinfo
