// qp_scenario DIR HELP_DIR: one scripted run of every program in DIR, on the
// headless backend where a program has a screen, writing every file a user's
// session would: the sample installation (kwsample), KW.EXE, KW.HLP and
// KWMAIN.CFG changed by kwqinst (Options, Colors, Keyboard, Store, Quit),
// KW.TAG and BACK.TXT by quipper, KWANSI.OUT by kwansi, KWINFO.OUT by
// kwinfo. The files of two builds' runs are compared byte for byte.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ansiview/kwansi.h"
#include "installer/spine/kwqinst.h"
#include "platform/dos/locale_text.h"
#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "platform/pc/bios_keys.h"
#include "programs/kwinfo/kwinfo_run.h"
#include "programs/kwsample/kwsample_run.h"
#include "reader/report.h"
#include "tagutil/quipper.h"

namespace {

namespace k = pc::keys;

// The whole session at the keyboard, as a user types it.
void ScriptKwqinst(headless::HeadlessBackend& keys) {
  // Options: Right margin is the 53rd option.
  keys.Type("o");
  for (int i = 0; i < 52; ++i) keys.Key(k::kDown);
  keys.Type("72").Key(k::kDown).Key(k::kEsc);
  // Colors: the first role one step right in the grid, saved.
  keys.Type("c").Key(k::CtrlKey('e')).Key(k::kEnter).Key(k::kRight).Key(k::kEnter);
  keys.Key(k::kEsc).Key(k::kEnter).Type("Y");
  // Keyboard: F11 as the primary key of "Character right", written.
  keys.Type("k").Key(k::kEnter).Key(k::kDown).Key(k::kEnter).Type("C").Key(k::F(11));
  keys.Key(k::kEnter).Key(k::kEsc).Type("w");
  // Store KWMAIN.CFG, then Quit saving KW.EXE.
  keys.Type("s").Key(k::kEnter).Type("q").Type("Y");
}

bool Fails(const char* what) {
  std::cerr << "qp_scenario: " << what << " failed\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qp_scenario DIR HELP_DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  std::ostringstream quiet;
  if (sample::RunKwsample({"--no-config", dir}, quiet, std::cerr) != 0) return Fails("kwsample"), 1;
  std::filesystem::current_path(dir);
  bool failed = false;

  headless::HeadlessBackend backend;
  ScriptKwqinst(backend);
  installer::KwqinstEnvironment env;
  env.places = {};
  env.now = [] { return std::time_t{1798692000}; };
  env.help_places = {argv[2], ""};
  try {
    if (installer::RunKwqinst(backend, env) != 0) failed = Fails("kwqinst");
    if (backend.pending() != 0) failed = Fails("kwqinst (it ended before the script did)");
  } catch (const headless::ScriptExhausted&) {
    failed = Fails("kwqinst (the key script ran out)");
  }

  try {
    tagutil::RunQuipper({"KWTAG.TXT"}, quiet);
    tagutil::RunQuipper({"/X", "KW.TAG", "BACK.TXT"}, quiet);
  } catch (const dos::ProgramExit& end) {
    if (end.code != 0) failed = Fails("quipper");
  }

  std::FILE* copy = std::fopen("KWANSI.OUT", "wb");
  std::FILE* messages = std::fopen("KWANSI.MSG", "wb");
  if (copy == nullptr || messages == nullptr) return Fails("opening kwansi's output"), 1;
  ansiview::KwansiIo io;
  io.console_fd = fileno(copy);
  io.message_fd = io.error_fd = fileno(messages);
  io.terminal_fd = -1;
  if (ansiview::RunKwansi("SAMPLE.MSG", io) != 0) failed = Fails("kwansi");
  std::fclose(copy);
  std::fclose(messages);

  std::ostringstream report;
  const std::vector<std::string_view> args{"KW.EXE"};
  if (kwinfo::RunKwinfo(args, report, std::cerr, dos::LocaleText::ForCharset("UTF-8")) != 0)
    failed = Fails("kwinfo");
  // Up to the paths section: that one names each host's own folders.
  const std::string text = report.str();
  std::ofstream("KWINFO.OUT", std::ios::binary)
      << text.substr(0, text.find(std::string(kwinfo::kPathsHeading)));
  return failed ? 1 : 0;
}
