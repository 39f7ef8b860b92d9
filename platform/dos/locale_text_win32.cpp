#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/dos/charset_converter.h"
#include "platform/dos/text_decoding.h"

namespace dos {
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The digits after `prefix`, as a number; 0 when the name is not that form.
unsigned NumberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return 0;
  unsigned number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9' || number > 100000) return 0;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  return number;
}

// The Windows code page of a character set named as the C library names it.
unsigned CodePageOf(std::string_view charset) {
  const std::string name = Upper(charset);
  struct Named {
    const char* name;
    unsigned code_page;
  };
  static constexpr Named kNamed[] = {
      {"ANSI_X3.4-1968", 20127}, {"ASCII", 20127},          {"US-ASCII", 20127}, {"KOI8-R", 20866},
      {"KOI8-U", 21866},         {"GB18030", 54936},        {"EUC-JP", 20932},   {"SHIFT_JIS", 932},
      {"ISO-2022-JP", 50220},    {"CSPC8CODEPAGE437", 437},
  };
  for (const Named& n : kNamed) {
    if (name == n.name) return n.code_page;
  }
  if (unsigned n = NumberAfter(name, "ISO-8859-"); n >= 1 && n <= 16) return 28590 + n;
  for (std::string_view prefix : {"CP", "IBM", "WINDOWS-", ""}) {
    if (unsigned n = NumberAfter(name, prefix); n != 0) return n;
  }
  return 0;
}

std::wstring Wide(unsigned code_page, std::string_view bytes) {
  const int n =
      MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return wide;
}

// Code pages that MultiByteToWideChar cannot be asked to check.
bool TakesNoChecks(unsigned code_page) {
  return code_page == 42 || (code_page >= 50220 && code_page <= 50229) || code_page == 54936 ||
         (code_page >= 57002 && code_page <= 57011) || code_page == 65000;
}

bool ToWide(unsigned code_page, std::string_view bytes, std::wstring& wide) {
  const int size = static_cast<int>(bytes.size());
  const int n =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (n <= 0) return bytes.empty();
  wide.assign(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n);
  return true;
}

std::string WideToUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(n, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::string HostCharsetName() {
  // The console's own code page is what it shows; without a console the
  // system's ANSI code page is what a file is read in.
  UINT code_page = GetConsoleOutputCP();
  if (code_page == 0) code_page = GetACP();
  return code_page == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(code_page);
}

bool C1BytesMayAct() { return false; }

CharsetConverter::CharsetConverter(std::string_view charset) {
  if (charset.empty()) return;
  const unsigned code_page = CodePageOf(charset);
  if (code_page != 0 && IsValidCodePage(code_page)) handle_ = code_page;
}

CharsetConverter::~CharsetConverter() = default;

std::string CharsetConverter::FromUtf8(std::string_view utf8) {
  if (!usable()) return {};
  const auto code_page = static_cast<unsigned>(handle_);
  const std::wstring wide = Wide(CP_UTF8, utf8);
  if (wide.empty()) return {};
  char out[16];
  const int n = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), out,
                                    sizeof out, nullptr, nullptr);
  if (n <= 0) return {};
  std::string glyph(out, static_cast<std::size_t>(n));
  // A set without the glyph gives a stand-in ("?", or a best fit such as "-"
  // for a line): only a conversion that reads back as the glyph counts.
  return Wide(code_page, glyph) == wide ? glyph : std::string();
}

std::string HostFileCharsetName() { return HostCharsetName(); }

bool HostCharsetToUtf8(std::string_view charset, std::string_view bytes, std::string& utf8,
                       std::size_t& bad) {
  utf8.clear();
  const unsigned code_page = CodePageOf(charset);
  if (code_page == 0 || !IsValidCodePage(code_page) || TakesNoChecks(code_page)) return true;
  std::wstring wide;
  if (ToWide(code_page, bytes, wide)) return true;
  // The first character that does not convert: each one is at most four
  // bytes long in any code page (GB18030's longest).
  std::wstring before;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t length = 1;
    std::wstring one;
    while (length <= 4 && at + length <= bytes.size() &&
           !ToWide(code_page, bytes.substr(at, length), one)) {
      ++length;
    }
    if (length > 4 || at + length > bytes.size()) break;
    before += one;
    at += length;
  }
  utf8 = WideToUtf8(before);
  bad = at;
  return false;
}

}  // namespace dos
