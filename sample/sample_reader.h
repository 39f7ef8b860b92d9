#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reader/colour_set.h"
#include "reader/main_record.h"

namespace sample {

// One entry of a keyboard installation area's command list.
struct KeyEntry {
  std::uint8_t code;
  std::string keys;  // the key sequence as BIOS bytes (1 to 6)
};

// A plausible default key list for the reader's commands.
std::vector<KeyEntry> DefaultKeyList();

// The command list as the area stores it: length, keys, code, ..., then zeros up to `len`.
std::string SerializeKeyList(const std::vector<KeyEntry>& entries, std::size_t len);

// How a sample KW.EXE is laid out. Positions are file offsets of the first
// byte of each ID (the length byte for the main and screen keys); nothing
// means the default place near the end of the file.
struct ReaderOptions {
  std::size_t size = std::size_t{320} * 1024;
  // WorkPath and SupportPath filled in (a reader that has been set up).
  bool configured = true;
  std::optional<std::int64_t> main_at;
  std::optional<std::int64_t> screen_at;
  std::optional<std::int64_t> keyboard_at;
  bool omit_main = false;
  bool omit_screen = false;
  bool omit_keyboard = false;
  // The main key without its leading length byte (the characters alone).
  bool main_without_length_byte = false;
  // An earlier copy of the main key, with a different record behind it, that
  // the backward search must not take.
  std::optional<std::int64_t> decoy_main_at;
  // The records placed in the areas (defaults when not given).
  std::optional<installer::MainAreaRecord> main_record;
  std::optional<installer::ColourSet> screen_record;
  std::optional<std::vector<KeyEntry>> keys;
  std::uint16_t keyboard_len = 2048;
};

// The record a configured sample carries: the defaults with the paths filled in.
installer::MainAreaRecord SampleMainRecord(bool configured);

// The bytes of a sample KW.EXE: an MZ header, code-like filler and the areas.
std::string BuildReaderExe(const ReaderOptions& options);

// Where the pieces of a built executable lie (offsets of the records).
struct ReaderLayout {
  std::int64_t main_record = -1;
  std::int64_t screen_record = -1;
  std::int64_t keyboard_len = -1;
};
ReaderLayout LayoutOf(const ReaderOptions& options);

// A whole sample installation in `dir`: KW.EXE, KW.HLP, KWTAG.TXT, a sample
// ANSI message SAMPLE.MSG and, unless told otherwise, KWMAIN.CFG.
struct InstallationOptions {
  ReaderOptions reader;
  bool with_config_file = true;
};
// One file of an installation: its name in the folder and its bytes.
struct SampleFile {
  std::string name;
  std::string bytes;
};
// The files WriteSampleInstallation writes, in the order it writes them.
std::vector<SampleFile> SampleFiles(const InstallationOptions& options);
// Those of them that `dir` holds already, named as they are there (found in
// any case, the way the reader finds them).
std::vector<std::string> ExistingSampleFiles(const std::string& dir,
                                             const InstallationOptions& options);
// Writes the files, replacing any that are there (in whatever case). Returns
// an empty string on success, else what went wrong.
std::string WriteSampleInstallation(const std::string& dir, const InstallationOptions& options);

}  // namespace sample
