#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keyboard {

// Lines, messages and key texts of the keyboard installer hold at most 80
// characters; a longer value is cut.
inline constexpr std::size_t kMaxLineLength = 80;

// The first `length` characters of the text (all of it when shorter).
std::string_view CutText(std::string_view text, std::size_t length);

// A line of `width` fill characters with the text placed from position
// ((width - length) / 2) + 1 when the text is shorter than the width; the text
// unchanged otherwise. Both are cut to 80 characters.
std::string CentrePad(std::string_view text, char fill, std::size_t width);

// The text with blanks appended up to the width (at most 80).
std::string PadRight(std::string_view text, std::size_t width);

}  // namespace keyboard
