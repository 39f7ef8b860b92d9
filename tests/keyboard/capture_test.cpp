#include "keyboard/capture.h"

#include <gtest/gtest.h>

#include <vector>

#include "keyboard_fixture.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios_keys.h"
#include "reader/key_text.h"

namespace keyboard {
namespace {

namespace k = pc::keys;
using testing::Rig;

// One step of a script: a key, or Scroll Lock switched on or off.
struct Step {
  bool is_key = true;
  pc::Key key;
  bool scroll_on = false;
};
Step K(pc::Key key) { return {true, key, false}; }
Step K(char c) { return {true, k::CharKey(c), false}; }
const Step kLiteralOn{false, {}, true};
const Step kLiteralOff{false, {}, false};

struct CaptureCase {
  const char* what;
  KeySequence start;
  std::vector<Step> script;
  KeySequence result;
  bool changed;
  bool escaped;
};

const pc::Key kCtrlK = k::CtrlKey('K');
const pc::Key kCtrlB = k::CtrlKey('B');

const CaptureCase kCases[] = {
    {"control keys in command mode",
     {},
     {K(kCtrlK), K(kCtrlB), K(k::kEnter)},
     {0x0B, 0x02},
     true,
     false},
    {"a letter in literal mode",
     {},
     {K(kCtrlK), kLiteralOn, K('B'), kLiteralOff, K(k::kEnter)},
     {0x0B, 'B'},
     true,
     false},
    {"letters and punctuation do nothing in command mode",
     {},
     {K('a'), K('Z'), K(' '), K('/'), K(':'), K('~'), K('5'), K(k::kEnter)},
     {'5'},
     true,
     false},
    {"digits, Ctrl+Backspace and Tab are taken in command mode",
     {},
     {K('0'), K('9'), K(k::kCtrlBackspace), K(k::kTab), K(k::kEnter)},
     {'0', '9', 0x7F, 0x09},
     true,
     false},
    {"a two-byte key fits behind four bytes",
     {},
     {K('1'), K('2'), K('3'), K('4'), K(k::F(1)), K(k::kEnter)},
     {'1', '2', '3', '4', 0x00, 0x3B},
     true,
     false},
    {"five bytes refuse a two-byte key but take a one-byte key",
     {'1', '2', '3', '4', '5'},
     {K(k::F(1)), K('6'), K('7'), K(k::kEnter)},
     {'1', '2', '3', '4', '5', '6'},
     true,
     false},
    {"the same limits in literal mode",
     {'1', '2', '3', '4', '5'},
     {kLiteralOn, K(k::kUp), K('x'), K('y'), kLiteralOff, K(k::kEnter)},
     {'1', '2', '3', '4', '5', 'x'},
     true,
     false},
    {"Backspace takes a two-byte key back whole",
     {0x0B},
     {K(k::F(1)), K(k::kBackspace), K(k::kEnter)},
     {0x0B},
     false,
     false},
    {"Backspace takes one byte of one-byte keys",
     {0x0B, 0x02},
     {K(k::kBackspace), K(k::kEnter)},
     {0x0B},
     true,
     false},
    {"Backspace on an empty sequence",
     {},
     {K(k::kBackspace), K(k::kBackspace), K(k::kEnter)},
     {},
     false,
     false},
    {"C then R brings back the start value",
     {0x00, 0x3B},
     {K('c'), K(kCtrlK), K('R'), K(k::kEnter)},
     {0x00, 0x3B},
     false,
     false},
    {"C clears", {0x00, 0x3B}, {K('C'), K(k::kEnter)}, {}, true, false},
    {"back to the start value by typing is not a change",
     {0x0B},
     {K(k::kBackspace), K(kCtrlK), K(k::kEnter)},
     {0x0B},
     false,
     false},
    {"Esc in literal mode is appended",
     {},
     {kLiteralOn, K(k::kEsc), kLiteralOff, K(k::kEnter)},
     {0x1B},
     true,
     false},
    {"Enter and Backspace in literal mode are appended; the first Enter after it ends",
     {},
     {kLiteralOn, K(k::kEnter), K(k::kBackspace), K('c'), K('r'), kLiteralOff, K(k::kEnter)},
     {0x0D, 0x08, 'c', 'r'},
     true,
     false},
    {"nothing ends the capture while Scroll Lock stays on",
     {},
     {kLiteralOn, K(k::kEnter), K(k::kEnter), K(k::kEnter), K(k::kEnter), K(k::kEnter),
      K(k::kEnter), K(k::kEnter), K(k::kEsc), kLiteralOff, K(k::kEsc)},
     {0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D},
     true,
     true},
    {"Esc in command mode ends the capture keeping the keys",
     {0x01},
     {K('5'), K(k::kEsc)},
     {0x01, '5'},
     true,
     true},
    {"Esc with nothing typed", {0x01}, {K(k::kEsc)}, {0x01}, false, true},
    {"an extended key whose scan code is a letter is still a key",
     {},
     {K(k::AltKey('C')), K(k::kIns), K(k::kEnter)},  // scan codes 0x2E and 0x52 ("R")
     {0x00, 0x2E, 0x00, 0x52},
     true,
     false},
};

TEST(CaptureTest, ScriptedKeysBuildTheSequence) {
  for (const CaptureCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    for (const Step& s : c.script) {
      if (s.is_key) {
        rig.backend.Key(s.key);
      } else {
        rig.backend.ScrollLock(s.scroll_on);
      }
    }
    KeyCell cell{false, false, c.start, 31, 52};
    CaptureResult r = CaptureSequence(rig.layer, cell, 9);
    EXPECT_EQ(KeyText(cell.sequence), KeyText(c.result));
    EXPECT_EQ(cell.sequence, c.result);
    EXPECT_EQ(r.changed, c.changed);
    EXPECT_EQ(r.escaped, c.escaped);
    EXPECT_EQ(rig.backend.pending(), 0u) << "the capture ended early";
  }
}

// Records what the screen showed each time the capture waited for a key.
class WatchingBackend : public headless::HeadlessBackend {
 public:
  pc::Key WaitKey(const pc::Screen& screen) override {
    indicator.push_back(headless::Row(screen, 1, 70, 7));
    indicator_attr.push_back(screen.At(1, 76).attr);
    cell.push_back(headless::Row(screen, 9, 31, 22));
    cell_attr.push_back(screen.At(9, 31).attr);
    return HeadlessBackend::WaitKey(screen);
  }
  std::vector<std::string> indicator, cell;
  std::vector<std::uint8_t> cell_attr, indicator_attr;
};

TEST(CaptureTest, ShowsTheModeAndTheCellWhileItWaits) {
  WatchingBackend backend;
  backend.TakeOver(pc::Screen());
  pc::Pc pc(backend);
  ScreenLayer layer(pc);
  backend.Key(k::F(5)).ScrollLock(true).Key(k::CharKey('x')).ScrollLock(false).Key(k::kEnter);
  KeyCell cell{false, false, {}, 31, 52};
  CaptureSequence(layer, cell, 9);

  EXPECT_EQ(backend.indicator, (std::vector<std::string>{"Command", "Literal", "Command"}));
  EXPECT_EQ(backend.cell[0], std::string(22, ' '));
  EXPECT_EQ(backend.cell[1], "<F5>" + std::string(18, ' '));
  EXPECT_EQ(backend.cell[2], "<F5>x" + std::string(17, ' '));
  for (std::uint8_t attr : backend.cell_attr) EXPECT_EQ(attr, kColourAttributes.editing);
  for (std::uint8_t attr : backend.indicator_attr) EXPECT_EQ(attr, kColourAttributes.normal);
  // Afterwards the indicator is covered with the header's double line.
  EXPECT_EQ(headless::Row(pc.screen, 1, 70, 7), "═══════");
  EXPECT_EQ(headless::Attributes(pc.screen, 1, 70, 7), "1F 1F 1F 1F 1F 1F 1F");
}

}  // namespace
}  // namespace keyboard
