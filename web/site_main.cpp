// The programs of the web page, one WebAssembly module: the page calls these
// entry points (with ccall, the key waits suspending through Asyncify) on the
// files it put into the module's file system.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ansiview/kwansi.h"
#include "installer/spine/kwqinst.h"
#include "platform/dos/code_page_437.h"
#include "platform/dos/locale_text.h"
#include "platform/dos/program_exit.h"
#include "platform/webcon/web_backend.h"
#include "programs/kwinfo/kwinfo_run.h"
#include "programs/kwsample/kwsample_run.h"

namespace {

// What the last run said on its error stream, for the page to show.
std::string& LastMessage() {
  static std::string message;
  return message;
}

int Finish(int status, const std::ostringstream& err) {
  LastMessage() = err.str();
  return status;
}

}  // namespace

extern "C" {

// kwqinst in the folder `dir`, its help file in `help_dir`.
EMSCRIPTEN_KEEPALIVE int qp_kwqinst(const char* dir, const char* help_dir) {
  std::ostringstream err;
  if (::chdir(dir) != 0) {
    err << "cannot open the folder " << dir << "\n";
    return Finish(1, err);
  }
  webcon::WebBackend backend;
  installer::KwqinstEnvironment env;
  // The reader's folder is all there is: no PATH, no folder of kwqinst's own.
  env.places = {};
  env.help_places = {help_dir, ""};
  try {
    return Finish(installer::RunKwqinst(backend, env), err);
  } catch (const dos::ProgramExit& end) {
    return Finish(end.code, err);
  } catch (const std::bad_alloc&) {
    err << "Insufficient memory\n";
  } catch (const std::exception& e) {
    err << "kwqinst: " << e.what() << "\n";
  }
  return Finish(1, err);
}

// kwsample: a sample installation written into `dir`.
EMSCRIPTEN_KEEPALIVE int qp_kwsample(const char* dir) {
  std::ostringstream out;
  std::ostringstream err;
  return Finish(sample::RunKwsample({dir}, out, err), err);
}

// kwinfo's report of `exe` written to the file `report`.
EMSCRIPTEN_KEEPALIVE int qp_kwinfo(const char* exe, const char* report) {
  std::ostringstream err;
  std::ofstream out(report, std::ios::binary | std::ios::trunc);
  const std::string_view args[] = {exe};
  const int status = kwinfo::RunKwinfo(args, out, err, dos::LocaleText::ForCharset("UTF-8"));
  out.close();
  if (!out && status == 0) {
    err << "kwinfo: cannot write the report\n";
    return Finish(1, err);
  }
  return Finish(status, err);
}

// kwansi's copy of the message `file`: its ANSI part, the sequences a DOS
// console driver knew and the text as code page 437 bytes, into `copy`,
// which the page's console driver shows.
EMSCRIPTEN_KEEPALIVE int qp_kwansi(const char* file, const char* copy) {
  std::ostringstream err;
  const int fd = ::open(copy, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    err << "kwansi: cannot write " << copy << "\n";
    return Finish(2, err);
  }
  ansiview::KwansiIo io;
  io.console_fd = fd;
  io.console_is_terminal = true;
  io.terminal_fd = -1;
  io.message_fd = fd;
  io.error_fd = fd;
  io.table = ansiview::OutputTable::Verbatim();
  int status = 0;
  try {
    status = ansiview::RunKwansi(file, io);
  } catch (const dos::ProgramExit& end) {
    status = end.code;
  }
  ::close(fd);
  return Finish(status, err);
}

// The Unicode glyph of a code page 437 byte, for the page's console driver.
EMSCRIPTEN_KEEPALIVE int qp_glyph(int byte) {
  return static_cast<int>(dos::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
}

EMSCRIPTEN_KEEPALIVE const char* qp_last_message() { return LastMessage().c_str(); }

}  // extern "C"
