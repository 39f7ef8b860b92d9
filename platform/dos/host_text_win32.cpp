// windows.h comes before the headers that build on it.
#include <windows.h>
//
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/dos/code_page_437.h"
#include "platform/dos/host_text.h"
#include "platform/dos/wide_name.h"

namespace dos {
namespace {

bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode) != 0;
}

// The length of the UTF-8 sequence that `lead` starts (1 for a byte that
// starts none, so that it is never waited for).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  return 1;
}

// A stream buffer that holds nothing back: every character goes to xsputn.
class UnbufferedOutput : public std::streambuf {
 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
  }
};

// A standard stream that is a console: the UTF-8 text goes out through the
// console's wide output, so that what the console shows does not depend on
// its code page. A sequence split between two writes waits for its end.
class ConsoleText final : public UnbufferedOutput {
 public:
  explicit ConsoleText(HANDLE console) : console_(console) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    // Whole sequences only: the tail of an unfinished one stays pending.
    std::size_t whole = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      if (SequenceLength(byte) > back) whole = pending_.size() - back;
      break;
    }
    const std::wstring wide = Utf16Of(std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    std::size_t done = 0;
    while (done < wide.size()) {
      DWORD put = 0;
      if (!WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &put,
                         nullptr) ||
          put == 0) {
        return 0;
      }
      done += put;
    }
    return count;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

// Standard output as a Windows text file: LF leaves as CR LF.
class TextFileOutput final : public UnbufferedOutput {
 public:
  explicit TextFileOutput(std::streambuf* target) : target_(target) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    std::string out;
    out.reserve(static_cast<std::size_t>(count) + 64);
    for (std::streamsize i = 0; i < count; ++i) {
      if (text[i] == '\n') out += '\r';
      out += text[i];
    }
    const auto size = static_cast<std::streamsize>(out.size());
    return target_->sputn(out.data(), size) == size ? count : 0;
  }

  int sync() override { return target_->pubsync(); }

 private:
  std::streambuf* target_;
};

}  // namespace

void PrepareStandardStreams() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // The buffers live until the process ends: the streams are flushed after
  // every static object of ours is gone.
  if (HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); IsConsole(out)) {
    std::cout.flush();
    std::cout.rdbuf(new ConsoleText(out));
  }
  if (HANDLE err = GetStdHandle(STD_ERROR_HANDLE); IsConsole(err)) {
    std::cerr.flush();
    std::cerr.rdbuf(new ConsoleText(err));
  }
}

bool OutputIsUtf8() { return GetConsoleOutputCP() == CP_UTF8; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(NarrowName(wide[i]));
  LocalFree(wide);
  return args;
}

std::string ShownName(std::string_view host_name) {
  const std::wstring wide = Utf16Of(host_name);
  std::string shown;
  shown.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const wchar_t ch = wide[i];
    if (ch < 0x80) {
      shown += static_cast<char>(ch);
      continue;
    }
    // A character beyond the first plane is one "?", not two.
    if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] < 0xE000) {
      ++i;
      shown += '?';
      continue;
    }
    const int byte = UnicodeToCp437(static_cast<char32_t>(ch));
    shown += byte < 0x80 ? '?' : static_cast<char>(byte);
  }
  return shown;
}

ReportOutput StandardReportOutput() {
  return {"UTF-8", IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)), false};
}

void WriteReportAsTextFile() {
  if (IsConsole(GetStdHandle(STD_OUTPUT_HANDLE))) return;
  std::cout.flush();
  std::cout.rdbuf(new TextFileOutput(std::cout.rdbuf()));
}

DecodedText DecodeUserTextFile(std::string_view bytes, std::string_view default_charset) {
  DecodedText utf8 = DecodeText(bytes, "UTF-8");
  if (utf8.ok() || utf8.encoding != TextEncoding::kDefault) return utf8;
  return DecodeText(bytes, default_charset);
}

std::string UserTextFileCharset() { return "CP" + std::to_string(GetACP()); }

}  // namespace dos
