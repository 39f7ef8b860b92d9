#include "reader/help_update.h"

#include <algorithm>

#include "platform/dos/file.h"
#include "platform/dos/host_text.h"
#include "reader/help_positions.h"
#include "reader/key_text.h"
#include "reader/line_text.h"

namespace keyboard {

namespace {

constexpr std::string_view kNoKey = "(None)";
constexpr std::string_view kHelpExtension = ".HLP";
constexpr std::string_view kNotFound = " help file not found";
constexpr std::string_view kTooShort = " is too short to be the reader's help file";
constexpr std::string_view kNotWritable = " help file cannot be opened for writing";
constexpr std::uint8_t kHighlightOn = 0x02;
constexpr std::uint8_t kHighlightOff = 0x03;
constexpr std::uint8_t kHelpBlank = 0xFF;

constexpr std::int64_t kHelpFileMinimumSize =
    kFunctionKeyPage.back().offset + static_cast<std::int64_t>(kHelpFieldLength);

bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

}  // namespace

std::string HelpFileName(std::string_view executable) {
  std::size_t base = executable.size();
  while (base > 0 && !IsSeparator(executable[base - 1])) --base;
  std::size_t dot = executable.rfind('.');
  std::size_t end = dot != std::string_view::npos && dot >= base ? dot : executable.size();
  return std::string(executable.substr(0, end)) + std::string(kHelpExtension);
}

HelpField KeyField(const KeySequence& sequence) {
  std::string text = sequence.empty() ? std::string(kNoKey) : KeyText(sequence);
  std::string arranged;
  arranged += static_cast<char>(kHighlightOn);
  arranged += text;
  arranged += static_cast<char>(kHighlightOff);
  HelpField field;
  field.fill(kHelpBlank);
  std::copy_n(arranged.begin(), std::min(arranged.size(), field.size()), field.begin());
  return field;
}

HelpField FunctionKeyField(std::string_view name) {
  const std::string shown = PadRight(CutText(name, kHelpFieldLength), kHelpFieldLength);
  HelpField field;
  std::copy_n(shown.begin(), field.size(), field.begin());
  return field;
}

std::string FunctionKeyOwner(const CommandTable& table, std::uint8_t scan) {
  const KeySequence key{0x00, scan};
  for (const CommandEntry& command : table) {
    if (command.primary.sequence == key || command.secondary.sequence == key) return command.name;
  }
  return std::string(kNoKey);
}

std::string HelpFileProblem(std::string_view executable) {
  const std::string name = HelpFileName(executable);
  dos::File file;
  switch (const dos::Error e = file.Open(name, dos::File::Mode::kReadWrite)) {
    case dos::Error::kNone: break;
    case dos::Error::kFileNotFound:
    case dos::Error::kPathNotFound: return dos::ShownName(name) + std::string(kNotFound);
    default:
      // A FIFO or a planted link is told as what it is.
      return dos::IsRefusal(e) ? dos::FileErrorMessage(dos::ShownName(name), e)
                               : dos::ShownName(name) + std::string(kNotWritable);
  }
  // Every field lies inside the edition the places were taken from; a file
  // that ends before the last of them is damaged, and writing past its end
  // would only lengthen it.
  if (file.Size() < kHelpFileMinimumSize) return dos::ShownName(name) + std::string(kTooShort);
  return {};
}

std::vector<HelpFieldWrite> HelpFieldWrites(const CommandTable& table) {
  std::vector<HelpFieldWrite> writes;
  const auto add_cell = [&writes](const KeyCell& cell, std::span<const std::uint32_t> places) {
    if (!cell.changed || places.empty()) return;
    const HelpField field = KeyField(cell.sequence);
    for (std::uint32_t offset : places) writes.push_back({offset, field});
  };
  // 254 and the codes without a name never have places, so 0 to 253 covers
  // every command the help quotes.
  for (int code = 0; code <= 253; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const HelpPlaces places = HelpPlacesOf(c);
    add_cell(table[c].primary, places.primary);
    add_cell(table[c].secondary, places.secondary);
  }
  for (const FunctionKeyPlace& key : kFunctionKeyPage) {
    writes.push_back({key.offset, FunctionKeyField(FunctionKeyOwner(table, key.scan))});
  }
  return writes;
}

}  // namespace keyboard
