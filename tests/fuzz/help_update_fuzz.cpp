// The key update of the reader's help file for any command list and any set of
// changed marks. The file's bytes are never interpreted, only its length, so
// the target makes the file itself: a pattern a little shorter or longer than
// the shortest file the update accepts. Input: one byte for the length, 64
// bytes of changed marks (primary and secondary of each code), then the list.
// A file too short is refused untouched; in any other the update writes the
// changed cells' places and the function-key page and nothing else.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "keyboard/help_file_update.h"
#include "keyboard/screen_layer.h"
#include "platform/dos/program_exit.h"
#include "platform/headless/headless_backend.h"
#include "reader/command_table.h"
#include "reader/help_positions.h"
#include "reader/help_update.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using keyboard::kHelpFieldLength;

constexpr std::size_t kMarkBytes = 64;
constexpr std::size_t kShortest =
    keyboard::kFunctionKeyPage.back().offset + keyboard::kHelpFieldLength;

bool Marked(const std::uint8_t* marks, std::size_t bit) {
  return (marks[bit / 8] >> (bit % 8) & 1) != 0;
}

void MarkPlaces(std::vector<bool>& written, std::span<const std::uint32_t> places) {
  for (std::uint32_t offset : places) {
    std::fill_n(written.begin() + offset, kHelpFieldLength, true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + kMarkBytes) return 0;
  EnterFuzzScratch();
  const std::uint8_t* marks = data + 1;
  keyboard::ListBuffer list{};
  std::copy_n(data + 1 + kMarkBytes, std::min(size - 1 - kMarkBytes, keyboard::kListBytes),
              list.begin());
  if (!keyboard::ListDamage(list, 0).empty()) return 0;  // such a list is refused when read
  keyboard::CommandTable table;
  keyboard::InitialiseTable(table);
  keyboard::LoadTable(table, list);
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code].primary.changed = Marked(marks, 2 * code);
    table[code].secondary.changed = Marked(marks, 2 * code + 1);
  }

  const std::size_t length = kShortest - 8 + data[0] % 32;
  std::string help(length, '\0');
  for (std::size_t i = 0; i < length; ++i) help[i] = static_cast<char>(i % 251);
  ScratchDir::Write("KW.HLP", help);

  headless::HeadlessBackend backend;
  pc::Pc pc(backend);
  keyboard::ScreenLayer layer(pc);
  int exit_code = 0;
  try {
    keyboard::UpdateHelpFile(layer, "KW.EXE", table);
  } catch (const dos::ProgramExit& e) {
    exit_code = e.code;
  }
  const std::string after = ScratchDir::Read("KW.HLP");
  if (length < kShortest) {
    if (exit_code != 1 || after != help) std::abort();
    return 0;
  }
  if (exit_code != 0 || after.size() != length) std::abort();

  std::vector<bool> written(length, false);
  for (std::size_t code = 0; code < table.size(); ++code) {
    const keyboard::HelpPlaces places = keyboard::HelpPlacesOf(static_cast<std::uint8_t>(code));
    if (table[code].primary.changed) MarkPlaces(written, places.primary);
    if (table[code].secondary.changed) MarkPlaces(written, places.secondary);
  }
  for (const keyboard::FunctionKeyPlace& key : keyboard::kFunctionKeyPage) {
    const keyboard::HelpField field =
        keyboard::FunctionKeyField(keyboard::FunctionKeyOwner(table, key.scan));
    if (after.compare(key.offset, kHelpFieldLength, std::string(field.begin(), field.end())) != 0) {
      std::abort();
    }
    std::fill_n(written.begin() + key.offset, kHelpFieldLength, true);
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (!written[i] && after[i] != help[i]) std::abort();
  }
  return 0;
}
