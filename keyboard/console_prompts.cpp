#include "keyboard/console_prompts.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/dos/code_page_437.h"
#include "reader/line_text.h"

namespace keyboard {

namespace {

constexpr std::uint8_t kEnter = 13;

char ReadUpperChar(pc::Pc& pc) {
  return dos::UpperAscii(static_cast<char>(pc.keyboard.ReadChar()));
}

// Cursor and paging keys become the control codes that the editor also
// takes from the keyboard for the same moves.
struct ExtendedKeyCode {
  std::uint8_t scan;
  std::uint8_t code;
};
constexpr std::array<ExtendedKeyCode, 8> kExtendedKeyCodes = {{
    {0x4B, 19},  // Left
    {0x4D, 4},   // Right
    {0x48, 5},   // Up
    {0x50, 24},  // Down
    {0x47, 20},  // Home
    {0x49, 18},  // PgUp
    {0x51, 3},   // PgDn
    {0x4F, 2},   // End
}};

constexpr std::array<std::uint8_t, 17> kEditorCodes = {1,  2,  3,  4,  5,  6,  8,   13, 18,
                                                       19, 20, 23, 24, 26, 27, 'C', 'R'};

std::uint8_t EditorCodeOf(const pc::Key& key) {
  if (!key.extended()) return static_cast<std::uint8_t>(dos::UpperAscii(static_cast<char>(key.ch)));
  for (const ExtendedKeyCode& e : kExtendedKeyCodes) {
    if (e.scan == key.scan) return e.code;
  }
  return key.scan;
}

}  // namespace

bool AskYesNo(ScreenLayer& layer, std::string_view question, char default_letter) {
  pc::Pc& pc = layer.pc();
  std::string prompt(CutText(question, kMaxLineLength));
  prompt += " (Y/N/<Enter> for ";
  prompt += default_letter;
  prompt += ") ";
  pc.console.Write(prompt);
  const char fallback = dos::UpperAscii(default_letter);
  char answer = 0;
  while (answer != 'Y' && answer != 'N') {
    char c = ReadUpperChar(pc);
    answer = c == kEnter ? fallback : c;
  }
  pc.console.WriteLine(std::string(1, answer));
  return answer == 'Y';
}

char AskChoice(ScreenLayer& layer, std::string_view prompt, std::string_view letters) {
  pc::Pc& pc = layer.pc();
  pc.console.Write(CutText(prompt, kMaxLineLength));
  for (;;) {
    char c = ReadUpperChar(pc);
    if (c != 0 && letters.find(c) != std::string_view::npos) return c;
  }
}

std::uint8_t ReadEditorKey(ScreenLayer& layer) {
  for (;;) {
    std::uint8_t code = EditorCodeOf(layer.pc().keyboard.ReadKey());
    if (std::find(kEditorCodes.begin(), kEditorCodes.end(), code) != kEditorCodes.end()) {
      return code;
    }
  }
}

}  // namespace keyboard
