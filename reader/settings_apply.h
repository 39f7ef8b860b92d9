#pragma once

#include <string_view>

#include "platform/dos/locale_text.h"
#include "platform/dos/text_decoding.h"
#include "reader/settings.h"

namespace kwset {

// Applies a whole settings file to `settings.after`, section by section in
// the order their rules need (options first, since a new KWEXTED.CFG starts
// from them), and refuses into `settings.problems` every line that cannot be
// applied. The text is read by `settings.codec`, which must be set.
void ApplySettingsText(std::string_view text, Settings& settings);

// The character set the lines of a decoded settings file are in: `text`,
// the set of a file without a byte-order mark, or UTF-8 for a file with one.
const dos::LocaleText& FileCharset(const dos::DecodedText& decoded, const dos::LocaleText& text);

}  // namespace kwset
