#include <iconv.h>
#include <langinfo.h>

#include <cerrno>

#include "platform/dos/charset_converter.h"
#include "platform/dos/text_decoding.h"

namespace dos {
namespace {

// What iconv_open gives for a pair of character sets it cannot convert.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

// The header keeps each host's converter as an integer (an iconv_t here, a
// code page number on Windows); this gives back the pointer it was made from.
iconv_t Converter(std::intptr_t handle) {
  return reinterpret_cast<iconv_t>(handle);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

std::string HostCharsetName() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr ? codeset : "ANSI_X3.4-1968";
}

bool C1BytesMayAct() { return true; }

CharsetConverter::CharsetConverter(std::string_view charset) {
  if (charset.empty()) return;
  iconv_t converter = ::iconv_open(std::string(charset).c_str(), "UTF-8");
  if (converter != kNoConverter) handle_ = reinterpret_cast<std::intptr_t>(converter);
}

CharsetConverter::~CharsetConverter() {
  if (usable()) ::iconv_close(Converter(handle_));
}

std::string CharsetConverter::FromUtf8(std::string_view utf8) {
  if (!usable()) return {};
  iconv_t converter = Converter(handle_);
  std::string in(utf8);
  char out[16];
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out;
  std::size_t out_left = sizeof out;
  ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // the initial shift state
  if (::iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0) {
    return {};
  }
  // A stateful set may need to shift back: that belongs to the glyph too.
  if (::iconv(converter, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
    return {};
  }
  return std::string(out, static_cast<std::size_t>(out_at - out));
}

std::string HostFileCharsetName() { return HostCharsetName(); }

bool HostCharsetToUtf8(std::string_view charset, std::string_view bytes, std::string& utf8,
                       std::size_t& bad) {
  utf8.clear();
  iconv_t converter = ::iconv_open("UTF-8", std::string(charset).c_str());
  if (converter == kNoConverter) return true;
  std::string in(bytes);
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char out[4096];
  bool valid = true;
  while (in_left > 0) {
    char* out_at = out;
    std::size_t out_left = sizeof out;
    const std::size_t done = ::iconv(converter, &in_at, &in_left, &out_at, &out_left);
    const int error = errno;
    utf8.append(out, static_cast<std::size_t>(out_at - out));
    if (done != static_cast<std::size_t>(-1)) continue;
    if (error == E2BIG) continue;
    // EILSEQ: no character of the set; EINVAL: one cut short by the end.
    valid = false;
    bad = static_cast<std::size_t>(in_at - in.data());
    break;
  }
  ::iconv_close(converter);
  return valid;
}

}  // namespace dos
