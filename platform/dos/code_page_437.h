#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The glyph of every byte of PC code page 437 as Unicode, the control range
// 0x00 to 0x1F and 0x7F included (0x00 shows as a blank, 0xFF as a no-break space).
char32_t Cp437ToUnicode(std::uint8_t byte);

// A printable ASCII character that looks like the glyph, for output where the
// glyph itself cannot be shown: the byte itself for 0x20 to 0x7E, "+" and "|"
// for frames, "e" for the accented e's, a blank for 0x00 and 0xFF.
char Cp437AsciiLookAlike(std::uint8_t byte);

// The same glyph as UTF-8 (1 to 3 bytes), from a table built once.
std::string_view Cp437ToUtf8(std::uint8_t byte);

// Appends a code point (up to U+10FFFF) as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// A whole CP437 text as UTF-8.
std::string Cp437StringToUtf8(std::string_view cp437);

// The CP437 byte whose glyph is the given code point, or -1 when none has it.
int UnicodeToCp437(char32_t code_point);

// A UTF-8 text as CP437 (code points without a glyph become '?').
std::string Utf8ToCp437(std::string_view utf8);

// DOS upper-casing: only the letters a to z change.
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
std::string UpperAscii(std::string_view text);

}  // namespace dos
