#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "platform/dos/locale_text.h"

namespace kwinfo {

// The whole program: arguments (without the program name) in, the report on
// `out`, a failure as one line on `err`. Returns the exit status: 0 shown,
// 1 the file or one of its areas missing or damaged, 2 wrong usage.
//
// `--codepage 437` asks for the report's texts as CP437 bytes, for a program
// that reads the old code page: `cp437` is the text that request uses (by
// default LocaleText::CodePage437(); a console that shows Unicode whatever it
// is given passes `text` again).
int RunKwinfo(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              const dos::LocaleText& text, const dos::LocaleText* cp437 = nullptr);

}  // namespace kwinfo
