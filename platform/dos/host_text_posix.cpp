/*
 * Takes the user's text settings from the POSIX locale and otherwise hands names, arguments and
 * output through unchanged.
 */
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "platform/dos/charset_converter.h"
#include "platform/dos/host_text.h"

namespace dos {

void PrepareStandardStreams() { std::setlocale(LC_CTYPE, ""); }

bool OutputIsUtf8() {
  // Before PrepareStandardStreams has run, this reports the character set of the "C" locale, not
  // the user's.
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 both ends are argv, which gives an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string ShownName(std::string_view host_name) { return std::string(host_name); }

ReportOutput StandardReportOutput() { return {HostCharsetName(), false, ::isatty(1) == 1}; }

void WriteReportAsTextFile() {}

DecodedText DecodeUserTextFile(std::string_view bytes, std::string_view default_charset) {
  return DecodeText(bytes, default_charset);
}

std::string UserTextFileCharset() { return HostFileCharsetName(); }

}  // namespace dos
