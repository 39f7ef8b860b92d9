// kwsample: writes a sample reader installation for demonstrations and tests.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sample_reader/sample_reader.h"

namespace {

constexpr const char* kUsage =
    "usage: kwsample [--unconfigured] [--no-config] DIR\n"
    "\n"
    "Writes a sample Quillpost reader installation into DIR: KW.EXE with its\n"
    "main, screen and keyboard installation areas, KW.HLP, KWTAG.TXT, an ANSI\n"
    "message SAMPLE.MSG and KWMAIN.CFG.\n"
    "\n"
    "  --unconfigured  a reader that was never set up (Work path and Support\n"
    "                  path empty)\n"
    "  --no-config     leave KWMAIN.CFG out\n";

}  // namespace

int main(int argc, char** argv) {
  sample::InstallationOptions options;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--unconfigured") == 0) {
      options.reader.configured = false;
    } else if (std::strcmp(argv[i], "--no-config") == 0) {
      options.with_config_file = false;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (argv[i][0] == '-' || !dir.empty()) {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      dir = argv[i];
    }
  }
  if (dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error = sample::WriteSampleInstallation(dir, options);
  if (!error.empty()) {
    std::fprintf(stderr, "kwsample: %s\n", error.c_str());
    return 1;
  }
  std::printf("Sample reader installation written to %s\n", dir.c_str());
  return 0;
}
