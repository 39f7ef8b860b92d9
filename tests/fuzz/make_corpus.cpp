// make_corpus OUT_DIR HELP_SOURCE_DIR: writes the seed corpus of every fuzz
// target into OUT_DIR/<target>/, from what the project itself makes: the
// sample installation, the help compiler's output for help/menu.txt, and
// records built by the installer's own code. The targets start from valid
// files, so that fuzzing gets past the first length or header check at once.
// Run it through the build: cmake --build --preset fuzz --target fuzz_corpus
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "reader/colour_library.h"
#include "reader/external_editor_record.h"
#include "reader/find_area.h"
#include "reader/keyboard_area.h"
#include "reader/report.h"
#include "sample/sample_reader.h"
#include "tagutil/conversion.h"
#include "tools/help_compiler/help_source.h"
#include "tools/help_compiler/help_writer.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Seed(const fs::path& out, const std::string& target, const std::string& name,
          const std::string& bytes) {
  fs::create_directories(out / target);
  std::ofstream(out / target / name, std::ios::binary) << bytes;
}

std::string Bytes(const auto& record) { return std::string(record.begin(), record.end()); }

std::string WithoutTrailingZeros(std::string s) {
  s.erase(s.find_last_not_of('\0') + 1);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_corpus OUT_DIR HELP_SOURCE_DIR\n", stderr);
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path help_sources = argv[2];
  std::string exe, help, config, tags, message;
  for (const sample::SampleFile& file : sample::SampleFiles({})) {
    if (file.name == "KW.EXE") exe = file.bytes;
    if (file.name == "KW.HLP") help = file.bytes;
    if (file.name == "KWMAIN.CFG") config = file.bytes;
    if (file.name == "KWTAG.TXT") tags = file.bytes;
    if (file.name == "SAMPLE.MSG") message = file.bytes;
  }
  if (exe.empty() || help.empty() || config.empty() || tags.empty() || message.empty()) {
    std::fputs("make_corpus: the sample installation lacks a file\n", stderr);
    return 1;
  }

  // KWMAIN.CFG in the three sizes a version can have.
  for (std::size_t size : {849u, 875u, 877u}) {
    Seed(out, "config_file_fuzz", "kwmain-" + std::to_string(size), config.substr(0, size));
  }

  // KWCOLORS.LIB: the header and two sets of the sample's screen colours.
  installer::ColourSet colours{};
  std::copy(config.end() - static_cast<std::ptrdiff_t>(colours.size()), config.end(),
            colours.begin());
  installer::LibraryRecord header{};
  std::copy(installer::kColourLibraryHeader.begin(), installer::kColourLibraryHeader.end(),
            header.begin());
  Seed(out, "colour_library_fuzz", "two-sets",
       Bytes(header) + Bytes(installer::BuildSetRecord("Sample", colours)) +
           Bytes(installer::BuildSetRecord("Sample again, name of 28 ch", colours)));
  Seed(out, "colour_library_fuzz", "header-only", Bytes(header));

  // KWEXTED.CFG as a first setup proposes it for the sample reader.
  installer::MainAreaRecord main_record = sample::SampleMainRecord(true);
  Seed(out, "external_editor_fuzz", "fresh", Bytes(installer::FreshEditorRecord(main_record)));

  // The keyboard area's list as the sample carries it, every cell marked.
  const std::size_t area = exe.rfind(keyboard::kKeyboardAreaId);
  const std::string after_id =
      exe.substr(area + keyboard::kKeyboardAreaId.size(), keyboard::kAreaReadLength);
  Seed(out, "keyboard_area_fuzz", "sample", WithoutTrailingZeros(after_id));
  Seed(out, "help_update_fuzz", "all-marked",
       std::string(1, '\x08') + std::string(64, '\xff') + WithoutTrailingZeros(after_id.substr(2)));
  Seed(out, "help_update_fuzz", "none-marked",
       std::string(1, '\x08') + std::string(64, '\0') + WithoutTrailingZeros(after_id.substr(2)));

  // The one-pass search: the length of a key, the number of keys made from
  // it and the window, then the key, the bytes that make the other keys, and
  // the file: the sample's areas with the bytes around them.
  for (std::string_view id : {installer::kMainAreaId, installer::kScreenAreaId}) {
    const std::string key(id.substr(0, 24));
    const std::size_t at = exe.rfind(key);
    Seed(out, "find_area_fuzz", std::string(id.substr(0, 4)),
         std::string(1, static_cast<char>(key.size() - 1)) + "\x02\x31" + key + "\x02\x05" +
             exe.substr(at > 300 ? at - 300 : 0, 600));
  }

  // quipper: the sample's tag text, and the tag file made from it.
  Seed(out, "quipper_fuzz", "kwtag.txt", tags);
  const fs::path scratch = out / ".quipper";
  fs::create_directories(scratch);
  std::ofstream(scratch / "KWTAG.TXT", std::ios::binary) << tags;
  tagutil::ConvertToTags((scratch / "KWTAG.TXT").string(), (scratch / "KW.TAG").string(),
                         std::cerr);
  Seed(out, "quipper_fuzz", "kw.tag", Read(scratch / "KW.TAG"));
  fs::remove_all(scratch);

  Seed(out, "kwansi_fuzz", "sample.msg", message);
  Seed(out, "kwansi_name_fuzz", "tail", "msg.txt");
  Seed(out, "kwansi_name_fuzz", "typed", std::string("\0msg.txt\r\n", 10));

  // QP_DRIVES, an emulator configuration, and a DOS path, cut apart at NULs.
  const std::string drives = "C=/home/u/dos;D=/media/cd";
  const std::string conf =
      "[sdl]\nfullscreen=false\n[autoexec]\nmount c ~/dos\n"
      "MOUNT D \"/media/my cd\" -t cdrom\n@mount e: /games -freesize 1024\nc:\n";
  Seed(out, "drive_map_fuzz", "mapped",
       drives + std::string(1, '\0') + conf + std::string(1, '\0') + "C:\\KW\\WORK\\");
  Seed(out, "drive_map_fuzz", "relative",
       std::string(1, '\0') + conf + std::string(1, '\0') + "..\\KW\\.\\Q.EXE");

  // Terminal input: Alt+x, a CSI key, an SS3 key, the Scroll Lock stand-in, an
  // old-style mouse report, with pauses between.
  Seed(out, "key_decoder_fuzz", "keys",
       std::string("\x01\x1bx\xf0\x1b[1;5A\xf0\x1bOP\xf0\x1b\x13\xf0\x1b[M !!\xf0\xf1\x03\x05"
                   "\xf2\x03\x04\x01\xf3\xf4\xf5\x25\x50"
                   "a"));
  Seed(out, "key_decoder_fuzz", "name", "kLFT5");

  // The help compiler's input, and its output for the one source that stands alone.
  const std::string menu = Read(help_sources / "menu.txt");
  Seed(out, "help_compiler_fuzz", "menu.txt", menu);
  Seed(out, "help_compiler_fuzz", "editor.txt", Read(help_sources / "editor.txt"));
  help_compiler::HelpCompiler compiler;
  compiler.AddSource("menu.txt", menu);
  Seed(out, "help_file_fuzz", "menu.hlp", help_compiler::WriteHelpFile(compiler.Finish()));

  // kwset: the sample reader's report in pieces of a few kilobytes, each
  // under its section's heading (small inputs run fast), and a few lines
  // typed by hand, also as editors save them.
  const fs::path reader = out / ".kwset";
  fs::create_directories(reader);
  std::ofstream(reader / "KW.EXE", std::ios::binary) << exe;
  kwinfo::ReaderInfo info;
  if (kwinfo::ReadReaderInfo((reader / "KW.EXE").string(), info).empty()) {
    std::istringstream report(kwinfo::FormatReport(info, dos::LocaleText::ForCharset("UTF-8")));
    std::vector<std::string> pieces;
    std::string heading;
    for (std::string line; std::getline(report, line);) {
      if (line.starts_with("[")) {
        heading = line;
        pieces.push_back("");
      } else if (pieces.empty() || pieces.back().size() + line.size() > 3000) {
        pieces.push_back(heading + "\n");
      }
      pieces.back() += line + "\n";
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      Seed(out, "kwset_settings_fuzz", "report-" + std::to_string(i + 1), pieces[i]);
    }
  }
  fs::remove_all(reader);
  const std::string typed =
      "# typed\n[Options]\nRight margin 72\nDefault right justify Y\n"
      "[Keys: command, primary, secondary]\nCharacter left  <F11>  <CtrlQ>s\n"
      "Page up  literal:pu  (None)\nScroll up  <AltF11>\n"
      "[External editor: KWEXTED.CFG]\nSmart swap shell Y\n";
  Seed(out, "kwset_settings_fuzz", "typed", typed);
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : typed) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Seed(out, "kwset_settings_fuzz", "typed-utf8-bom-crlf", crlf);
  std::string utf16 = "\xFF\xFE";
  for (char c : typed) utf16 += std::string{c, '\0'};
  Seed(out, "kwset_settings_fuzz", "typed-utf16le", utf16);
  return 0;
}
