/*
 * Makes up a small reader installation and writes it to a directory. BuildReaderExe lays generated
 * filler under a DOS header and puts the main, screen and keyboard areas on top, at the places
 * LayoutOf works out from the options. SampleFiles adds a help file made from the same keys, tag
 * lines, a message and, on request, a configuration file. WriteSampleInstallation stores these one
 * by one, and ExistingSampleFiles tells beforehand which names are already taken.
 */
#include "sample/sample_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/file.h"
#include "platform/dos/host_path.h"
#include "platform/dos/link_rule.h"
#include "platform/dos/locate_file.h"
#include "platform/dos/name_resolution.h"
#include "platform/dos/new_file.h"
#include "platform/dos/replace_file.h"
#include "reader/command_table.h"
#include "reader/find_area.h"
#include "reader/help_positions.h"
#include "reader/help_update.h"
#include "reader/record_bytes.h"

namespace sample {

namespace {

constexpr std::string_view kKeyboardId = "KEYBOARD INSTALLATION AREA";

// Keeps the low five bits, which is how a control key is coded: 'K' is 0x4B and becomes 0x0B.
std::string Ctrl(char c) { return std::string(1, static_cast<char>(c & 0x1F)); }
// An extended key is two bytes, a zero and the scan code. The zero is made by count because a "\0"
// literal would give an empty string.
std::string Ext(std::uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Filler that looks like code and data: bytes from a fixed generator with
// runs of zeros and a few texts, the same for every build.
void Fill(std::string& exe, std::size_t from) {
  // The seed of a xorshift generator. It must not be zero, as shifts and exclusive-ors would then
  // give zero for ever.
  std::uint32_t x = 0x2545F491u;
  static constexpr std::string_view kTexts[] = {
      "Runtime error ",   " at ",       "Divide by zero", "Stack overflow", "Not enough memory",
      "Packet not found", "Conference", "Reply packet",
  };
  std::size_t i = from;
  std::size_t t = 0;
  while (i < exe.size()) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // About one step in 1024 puts in the next of the texts, in turn. The inner test cuts a text
    // off where the image ends.
    if ((x & 0x3FF) == 7) {
      std::string_view text = kTexts[t++ % std::size(kTexts)];
      for (char c : text) {
        if (i < exe.size()) exe[i++] = c;
      }
      continue;
    }
    // Three bits decide on a zero, so about one filler byte in eight is forced to zero; otherwise
    // the generator's top byte is used.
    exe[i++] = (x & 0x70) == 0 ? '\0' : static_cast<char>(x >> 24);
  }
}

// Lays bytes over the image without changing its size. A negative position or one past the end
// writes nothing, and a block that reaches over the end is clipped, so areas placed at odd
// positions by the options cannot grow the file.
void Put(std::string& exe, std::int64_t at, std::string_view bytes) {
  if (at < 0) return;
  auto pos = static_cast<std::size_t>(at);
  if (pos >= exe.size()) return;
  std::size_t n = std::min(bytes.size(), exe.size() - pos);
  std::memcpy(exe.data() + pos, bytes.data(), n);
}

// Takes the element count as the byte count, so it fits only records whose elements are one byte
// each.
std::string AsBytes(const auto& record) {
  return {reinterpret_cast<const char*>(record.data()), record.size()};
}

void WriteMzHeader(std::string& exe) {
  // DOS headers store words with the low byte first. The last field below fills bytes 24 and 25,
  // so the image must have at least 26 bytes.
  auto put16 = [&](std::size_t at, std::uint32_t v) {
    exe[at] = static_cast<char>(v & 0xFF);
    exe[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  std::fill_n(exe.begin(), std::min<std::size_t>(512, exe.size()), '\0');
  exe[0] = 'M';
  exe[1] = 'Z';
  // The bytes used in the last 512-byte page, then the number of pages: 1000 bytes give 488 and 2.
  // A remainder of 0 means the last page is full.
  put16(2, static_cast<std::uint32_t>(exe.size() % 512));
  put16(4, static_cast<std::uint32_t>((exe.size() + 511) / 512));
  put16(6, 0);        // relocations
  // 32 paragraphs of 16 bytes are the 512 bytes cleared above, and BuildReaderExe starts its
  // filler right behind them.
  put16(8, 32);       // header paragraphs
  put16(10, 0x0100);  // minimum extra paragraphs
  put16(12, 0xFFFF);  // maximum extra paragraphs
  put16(14, 0x2000);  // SS
  put16(16, 0x4000);  // SP
  put16(20, 0x0000);  // IP
  put16(22, 0x0000);  // CS
  put16(24, 0x001C);  // relocation table
}

std::string InFolder(const std::string& dir, std::string_view name) {
  return dos::JoinPath(dir, name);
}

// Why the file could not be written, or "" when it was. It is there whole
// or not at all: a new file gets its name only once complete, and one that
// is there is replaced as every whole-file save replaces it, so a full disk
// or a file-size limit leaves neither a part of a file nor an emptied one.
std::string WriteFile(const std::string& path, std::string_view bytes) {
  if (dos::IsDirectory(path)) return "it is a directory";
  // A name that is free goes through CreateNewFile, which reports kExists if somebody takes it
  // after this test, so a file made in between is not overwritten.
  if (!dos::NameTaken(path)) {
    dos::Error error = dos::Error::kNone;
    switch (dos::CreateNewFile(path, bytes, &error)) {
      case dos::NewFile::kCreated: return {};
      case dos::NewFile::kExists: return "another program made it meanwhile";
      case dos::NewFile::kCannotCreate:
      case dos::NewFile::kWriteFailed: break;
    }
    // Callers read an empty reason as success, so a failure that set no error is reported as a
    // disk write error.
    return std::string(dos::ErrorText(error == dos::Error::kNone ? dos::Error::kDiskWrite : error));
  }
  const dos::SaveResult saved = dos::ReplaceFile(path, bytes);
  return saved.ok() ? std::string() : std::string(dos::ErrorText(saved.error));
}

}  // namespace

// The sample's key assignments, as pairs of command code and key sequence. A code listed twice has
// two keys, and none is listed more often, which matches the two key cells a command has in the
// report.
std::vector<KeyEntry> DefaultKeyList() {
  const std::string k = Ctrl('K');
  const std::string q = Ctrl('Q');
  const std::string o = Ctrl('O');
  std::vector<KeyEntry> list = {
      {0, Ctrl('S')},       {0, Ext(0x4B)},       {1, Ctrl('D')},       {1, Ext(0x4D)},
      {2, Ctrl('A')},       {2, Ext(0x73)},       {3, Ctrl('F')},       {3, Ext(0x74)},
      {4, Ctrl('E')},       {4, Ext(0x48)},       {5, Ctrl('X')},       {5, Ext(0x50)},
      {6, Ctrl('W')},       {7, Ctrl('Z')},       {8, Ctrl('C')},       {8, Ext(0x51)},
      {9, Ctrl('R')},       {9, Ext(0x49)},       {10, q + Ctrl('E')},  {10, Ext(0x77)},
      {11, q + Ctrl('X')},  {11, Ext(0x75)},      {12, q + Ctrl('S')},  {12, Ext(0x47)},
      {13, q + Ctrl('D')},  {13, Ext(0x4F)},      {14, q + Ctrl('R')},  {14, Ext(0x84)},
      {15, q + Ctrl('C')},  {15, Ext(0x76)},      {18, q + Ctrl('L')},  {19, q + Ctrl('N')},
      {21, q + Ctrl('P')},  {22, Ctrl('U')},      {23, q + Ctrl('U')},  {24, Ctrl('I')},
      {25, Ctrl('P')},      {26, Ctrl('M')},      {27, Ctrl('N')},      {28, Ctrl('G')},
      {28, Ext(0x53)},      {29, Ctrl('H')},      {29, "\x7F"},         {30, Ctrl('T')},
      {31, q + Ctrl('Y')},  {32, Ctrl('Y')},      {34, q + Ctrl('F')},  {35, q + Ctrl('A')},
      {37, Ctrl('L')},      {38, k + Ctrl('O')},  {39, Ext(0x0F)},      {40, k + Ctrl('E')},
      {41, k + Ctrl('Q')},  {42, k + Ctrl('R')},  {43, k + Ctrl('S')},  {43, Ext(0x3C)},
      {44, k + Ctrl('W')},  {45, k + Ctrl('X')},  {46, o + Ctrl('A')},  {47, o + Ctrl('S')},
      {48, k + Ctrl('T')},  {49, o + Ctrl('N')},  {49, Ext(0x40)},      {50, Ext(0x3B)},
      {51, o + Ctrl('Z')},  {52, k + Ctrl('B')},  {52, Ext(0x41)},      {53, k + Ctrl('K')},
      {53, Ext(0x42)},      {54, q + Ctrl('B')},  {55, q + Ctrl('K')},  {56, k + Ctrl('C')},
      {57, k + Ctrl('V')},  {58, k + Ctrl('Y')},  {59, k + Ctrl('H')},  {60, k + Ctrl('J')},
      {84, Ext(0x5D)},      {94, Ext(0x71)},      {106, Ctrl('V')},     {106, Ext(0x52)},
      {107, q + Ctrl('I')}, {111, o + Ctrl('R')}, {112, Ctrl('B')},     {113, o + Ctrl('W')},
      {114, o + Ctrl('L')}, {117, o + Ctrl('J')}, {120, o + Ctrl('C')}, {123, k + Ctrl('P')},
      {142, o + Ctrl('K')}, {153, o + Ctrl('P')}, {174, Ext(0x23)},     {200, Ext(0x30)},
      {201, Ext(0x2E)},     {203, Ext(0x16)},     {207, Ext(0x1F)},     {215, Ext(0x21)},
      {216, Ext(0x12)},     {217, Ext(0x13)},     {218, Ext(0x19)},     {219, Ext(0x15)},
      {220, Ext(0x14)},     {221, Ext(0x22)},     {251, Ext(0x44)},     {252, Ctrl('J')},
  };
  for (int d = 0; d <= 9; ++d) {
    // Digit 0 gives codes 62 and 72, digit 9 gives 71 and 81. The second stroke is the plain
    // digit, not a control character.
    char digit = static_cast<char>('0' + d);
    list.push_back({static_cast<std::uint8_t>(62 + d), k + digit});
    list.push_back({static_cast<std::uint8_t>(72 + d), q + digit});
  }
  for (int m = 1; m <= 9; ++m) {
    // Runs from code 85 with scan 0x68 to code 93 with scan 0x70; the entry for 94 with 0x71 in
    // the list above continues the row.
    list.push_back({static_cast<std::uint8_t>(84 + m), Ext(static_cast<std::uint8_t>(0x67 + m))});
  }
  return list;
}

// Each entry becomes a length byte, the keys and the command code: command 10 on Ctrl-Q Ctrl-E is
// 02 11 05 0A. A sequence's length must therefore fit in one byte.
std::string SerializeKeyList(const std::vector<KeyEntry>& entries, std::size_t len) {
  std::string out;
  for (const KeyEntry& e : entries) {
    out += static_cast<char>(e.keys.size());
    out += e.keys;
    out += static_cast<char>(e.code);
  }
  // Pads with zeros up to `len` but never shortens, so a list that is too long comes back whole
  // and the caller has to limit it.
  out.resize(std::max(out.size(), len), '\0');
  return out;
}

// Starts from the installer's defaults either way; `configured` replaces just the paths, the
// packet search and the two programs, so other settings stay at their defaults.
installer::MainAreaRecord SampleMainRecord(bool configured) {
  installer::MainAreaRecord rec = installer::DefaultMainRecord();
  if (configured) {
    using installer::SetString;
    SetString(rec, installer::kSupportPath, installer::kPathCapacity, "C:\\KW\\");
    SetString(rec, installer::kWorkPath, installer::kPathCapacity, "C:\\KW\\WORK\\");
    SetString(rec, installer::kFolderPath, installer::kPathCapacity, "C:\\KW\\FOLDERS\\");
    SetString(rec, installer::kUploadDir, installer::kPathCapacity, "C:\\KW\\UP\\");
    SetString(rec, installer::kDownloadDir, installer::kPathCapacity, "C:\\KW\\DOWN\\");
    SetString(rec, installer::kPacketSearchSpec, 12, "*.QWK");
    SetString(rec, installer::kDecompressProgram, installer::kPathCapacity,
              "C:\\UTIL\\PKUNZIP.EXE");
    SetString(rec, installer::kCompressProgram, installer::kPathCapacity, "C:\\UTIL\\PKZIP.EXE");
  }
  return rec;
}

// Works out where each record starts, behind its search key. With a size of 100000 the main key is
// at 75424 and its record at 75447, the screen record is at 76367 and the keyboard length at
// 76568. Moving one area moves the later ones that have no position of their own. An omitted area
// keeps its room, so leaving it out does not shift the rest.
ReaderLayout LayoutOf(const ReaderOptions& options) {
  auto size = static_cast<std::int64_t>(options.size);
  std::int64_t main_at = options.main_at.value_or(size - 24576);
  std::int64_t screen_at = options.screen_at.value_or(main_at + 23 + 831 + 64);
  std::int64_t keyboard_at = options.keyboard_at.value_or(screen_at + 25 + 46 + 128);
  ReaderLayout layout;
  if (!options.omit_main) layout.main_record = main_at + 23;
  if (!options.omit_screen) layout.screen_record = screen_at + 25;
  if (!options.omit_keyboard) layout.keyboard_len = keyboard_at + 1 + 26;
  return layout;
}

std::string BuildReaderExe(const ReaderOptions& options) {
  std::string exe(options.size, '\0');
  // The filler has to come before the areas, since it overwrites the image from byte 512 to the
  // end.
  Fill(exe, 512);
  WriteMzHeader(exe);
  ReaderLayout layout = LayoutOf(options);
  const installer::MainAreaRecord main =
      options.main_record.value_or(SampleMainRecord(options.configured));
  const installer::ColourSet screen = options.screen_record.value_or(installer::DefaultColourSet());

  // The decoy has the same search key as the main area but 0xEE bytes for a record, so a search
  // for the key meets it too. It is laid down first, and where the two overlap the main area wins.
  if (options.decoy_main_at) {
    installer::MainAreaRecord decoy{};
    decoy.fill(0xEE);
    Put(exe, *options.decoy_main_at, installer::SearchKey(installer::kMainAreaId) + AsBytes(decoy));
  }
  if (!options.omit_main) {
    std::string key = installer::SearchKey(installer::kMainAreaId);
    // The key's first byte is its length. Clearing it leaves the identifying text readable but no
    // longer a full match for the search key.
    if (options.main_without_length_byte) key[0] = '\0';
    Put(exe, layout.main_record - 23, key + AsBytes(main));
  }
  if (!options.omit_screen) {
    Put(exe, layout.screen_record - 25,
        installer::SearchKey(installer::kScreenAreaId) + AsBytes(screen));
  }
  if (!options.omit_keyboard) {
    std::string area = installer::SearchKey(kKeyboardId);
    // The list's length goes between key and list, low byte first: 500 is stored as F4 01. It is
    // the length from the options, even if the entries take more room than that.
    area += static_cast<char>(options.keyboard_len & 0xFF);
    area += static_cast<char>(options.keyboard_len >> 8);
    area += SerializeKeyList(options.keys.value_or(DefaultKeyList()), options.keyboard_len);
    Put(exe, layout.keyboard_len - 27, area);
  }
  return exe;
}

namespace {

// The keys as the installer loads them from the area built from `keys`.
keyboard::CommandTable LoadedKeys(const std::vector<KeyEntry>& keys) {
  // Sends the keys through the stored form and the loader instead of filling the table directly,
  // so the help file shows what loading the list gives. SerializeKeyList may return more than
  // kListBytes, hence the limit on the copy.
  const std::string list = SerializeKeyList(keys, keyboard::kListBytes);
  keyboard::ListBuffer buffer{};
  std::copy_n(list.begin(), std::min(list.size(), keyboard::kListBytes), buffer.begin());
  keyboard::CommandTable table;
  keyboard::InitialiseTable(table);
  keyboard::LoadTable(table, buffer);
  return table;
}

// Unlike Put this does not clip: the whole field must lie inside the help text.
void PutField(std::string& help, std::uint32_t offset, const keyboard::HelpField& field) {
  std::memcpy(help.data() + offset, field.data(), field.size());
}

// A help file of the size the reader's own has: every place that quotes a
// key shows the key the sample executable gives that command, and the
// function-key page names the commands bound to the function keys.
std::string BuildReaderHelp(const std::vector<KeyEntry>& keys) {
  // The file starts out as 0xFF throughout, and the later steps write over it. The key fields come
  // last, so they replace whatever stands at their offsets.
  std::string help(96400, '\xFF');
  const std::string intro =
      "Quillpost reader help. Press \x02<F1>\x03 for the index, \x02<Esc>\x03 to leave.";
  std::memcpy(help.data() + 16, intro.data(), intro.size());
  // Seven bytes, without the literal's closing zero; they end well before the intro at 16.
  std::memcpy(help.data(), "QPHELP\x1A", 7);
  const keyboard::CommandTable table = LoadedKeys(keys);
  // Goes through the whole table, so the places of a command without a key are written as well,
  // from its empty sequence.
  for (std::size_t code = 0; code < table.size(); ++code) {
    const keyboard::HelpPlaces places = keyboard::HelpPlacesOf(static_cast<std::uint8_t>(code));
    for (std::uint32_t at : places.primary) {
      PutField(help, at, keyboard::KeyField(table[code].primary.sequence));
    }
    for (std::uint32_t at : places.secondary) {
      PutField(help, at, keyboard::KeyField(table[code].secondary.sequence));
    }
  }
  for (const keyboard::FunctionKeyPlace& key : keyboard::kFunctionKeyPage) {
    // This page works the other way round: it starts from a key's scan code and looks up the
    // command that owns it.
    PutField(help, key.offset,
             keyboard::FunctionKeyField(keyboard::FunctionKeyOwner(table, key.scan)));
  }
  return help;
}

// A message with ANSI colour sequences and code page 437 frame and shading characters, so showing
// it needs both. The bytes are meant to be written unconverted. Each coloured line ends with a
// reset, which keeps its colours from running into the next.
std::string BuildSampleMessage() {
  std::string m;
  m += "Msg#: 1042  From: SYSOP  To: ALL  Subj: Welcome\r\n";
  m += "\x1B[2J\x1B[1;33;44m "
       "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB "
       "\x1B[0m\r\n";
  m += "\x1B[1;33;44m \xBA  Welcome aboard!  \xBA \x1B[0m\r\n";
  m += "\x1B[1;33;44m "
       "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC "
       "\x1B[0m\r\n";
  m += "\x1B[0;32mNew files this week: \x1B[1;32m42\x1B[0m  \x1B[36m\xB0\xB1\xB2\xDB\x1B[0m\r\n";
  m += "\x1B[1;31mThe board is down for upkeep on Sunday.\x1B[0m\r\n";
  m += "\r\n---\r\n";
  m += " * PCRelay: DEMO -> The Quillpost Demo Board\r\n";
  return m;
}

// One tag line per row, each closed by CR and LF; the fourth row is empty.
constexpr std::string_view kTagLines =
    "If at first you don't succeed, read the manual.\r\n"
    "Offline is the new online.\r\n"
    "My other computer is a BBS.\r\n"
    "\r\n"
    "Quillpost: mail without the wait.\r\n"
    "Tag lines: the bumper stickers of the message base.\r\n";

}  // namespace

std::vector<SampleFile> SampleFiles(const InstallationOptions& options) {
  std::vector<SampleFile> files;
  files.push_back({"KW.EXE", BuildReaderExe(options.reader)});
  // Falls back to the same default keys as BuildReaderExe, so the help file and the executable
  // agree on the keys.
  files.push_back({"KW.HLP", BuildReaderHelp(options.reader.keys.value_or(DefaultKeyList()))});
  files.push_back({"KWTAG.TXT", std::string(kTagLines)});
  files.push_back({"SAMPLE.MSG", BuildSampleMessage()});
  if (options.with_config_file) {
    // The configuration file is the main record followed directly by the screen record, without
    // search keys or keyboard list. Both fall back as in BuildReaderExe, so it repeats the
    // executable's values, and it holds them even when the options omit those areas there.
    std::string cfg =
        AsBytes(options.reader.main_record.value_or(SampleMainRecord(options.reader.configured)));
    cfg += AsBytes(options.reader.screen_record.value_or(installer::DefaultColourSet()));
    files.push_back({"KWMAIN.CFG", std::move(cfg)});
  }
  return files;
}

std::vector<std::string> ExistingSampleFiles(const std::string& dir,
                                             const InstallationOptions& options) {
  std::vector<std::string> existing;
  // No such directory means nothing can be in the way, so the list is empty.
  if (!dos::IsDirectory(dir)) return existing;
  for (const SampleFile& file : SampleFiles(options)) {
    std::string path = dos::ResolveName(InFolder(dir, file.name));
    // Cuts the resolved path down to its last part, so the caller sees the name as it was resolved
    // rather than the sample's own spelling.
    std::size_t name = path.size();
    while (name > 0 && !dos::IsDirectorySeparator(path[name - 1])) --name;
    // A link to nothing counts: writing there would make a file where it points.
    if (dos::NameTaken(path)) existing.push_back(path.substr(name));
  }
  return existing;
}

// Returns an empty text on success, otherwise the message for the first failure. Files of the same
// names are replaced without asking, so a caller who wants to warn has to call ExistingSampleFiles
// first, with the same options.
std::string WriteSampleInstallation(const std::string& dir, const InstallationOptions& options) {
  std::string reason;
  if (!dos::MakeDirectory(dir, &reason)) {
    // The system's own words for why, except for the one case where they
    // would mislead: a file of that name is there ("File exists").
    return "cannot create " + dir + ": " +
           (dos::PathExists(dir) ? std::string("it is a file") : reason);
  }
  for (const SampleFile& file : SampleFiles(options)) {
    // A file that is there in another case is the one replaced, as on DOS.
    if (std::string why = WriteFile(dos::ResolveName(InFolder(dir, file.name)), file.bytes);
        !why.empty()) {
      // Stops at once; the files written before this one stay where they are.
      return "cannot write " + file.name + ": " + why;
    }
  }
  return {};
}

}  // namespace sample
