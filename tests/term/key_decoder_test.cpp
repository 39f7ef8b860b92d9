#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"

namespace term {
namespace {

using pc::Key;
namespace keys = pc::keys;

TermEvent Ch(char32_t c) { return {TermEvent::Kind::kChar, c, {}, {}, false}; }
TermEvent Named(BaseKey base, unsigned mods = 0) {
  return {TermEvent::Kind::kKey, 0, {base, mods}, {}, false};
}
TermEvent Mouse(int row, int col, bool down) {
  return {TermEvent::Kind::kMouse, 0, {}, {row, col}, down};
}
TermEvent Resize() { return {TermEvent::Kind::kResize, 0, {}, {}, false}; }
TermEvent Unknown() { return {TermEvent::Kind::kUnknownKey, 0, {}, {}, false}; }

// Input as it arrives: the events of one burst are there together (one
// keystroke's bytes); between bursts time passes, so a read that does not
// wait finds nothing.
class ScriptSource : public EventSource {
 public:
  explicit ScriptSource(std::vector<std::vector<TermEvent>> bursts) : bursts_(std::move(bursts)) {}

  std::optional<TermEvent> Read(int timeout_ms) override {
    while (burst_ < bursts_.size() && next_ == bursts_[burst_].size()) {
      if (timeout_ms == 0) return std::nullopt;
      ++burst_;
      next_ = 0;
    }
    if (burst_ >= bursts_.size()) return std::nullopt;
    return bursts_[burst_][next_++];
  }

 private:
  std::vector<std::vector<TermEvent>> bursts_;
  std::size_t burst_ = 0;
  std::size_t next_ = 0;
};

// What the decoder gives, one entry per outcome other than "nothing":
// "key 00:48", "toggle", "resize", "click 3,5".
std::vector<std::string> DecodeAll(std::vector<std::vector<TermEvent>> bursts, bool mouse = false) {
  ScriptSource source(std::move(bursts));
  KeyDecoder decoder;
  decoder.set_mouse_reporting(mouse);
  std::vector<std::string> out;
  for (int i = 0; i < 32; ++i) {
    Decoded d = decoder.Next(source, -1);
    char text[32];
    switch (d.kind) {
      case Decoded::Kind::kNothing: continue;
      case Decoded::Kind::kScrollLockToggle: out.push_back("toggle"); continue;
      case Decoded::Kind::kResize: out.push_back("resize"); continue;
      case Decoded::Kind::kKey:
        if (d.key.scan == pc::kMouseClickScan && d.key.ch == 0) {
          std::snprintf(text, sizeof text, "click %d,%d", d.click.row, d.click.col);
        } else {
          std::snprintf(text, sizeof text, "key %02X:%02X", d.key.ch, d.key.scan);
        }
        out.push_back(text);
    }
  }
  return out;
}

using Out = std::vector<std::string>;
const TermEvent kEscEvent = Ch(27);

TEST(KeyDecoder, EscAloneAndEscAsAltPrefix) {
  EXPECT_EQ(DecodeAll({{kEscEvent}}), Out{"key 1B:01"});
  // Esc, then a key a moment later: two keys.
  EXPECT_EQ(DecodeAll({{kEscEvent}, {Ch('x')}}), (Out{"key 1B:01", "key 78:2D"}));
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('x')}}), Out{"key 00:2D"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('X')}}), Out{"key 00:2D"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('1')}}), Out{"key 00:78"});
  EXPECT_EQ(DecodeAll({{kEscEvent, kEscEvent}}), Out{"key 00:01"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch(0x7F)}}), Out{"key 00:0E"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('\r')}}), Out{"key 00:1C"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Named(BaseKey::kUp)}}), Out{"key 00:98"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Named(BaseKey::kF3)}}), Out{"key 00:6A"});
}

TEST(KeyDecoder, EscWithAKeyThatHasNoAltFormGivesBothKeys) {
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('!')}}), (Out{"key 1B:01", "key 21:02"}));
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch(1)}}), (Out{"key 1B:01", "key 01:1E"}));
  EXPECT_EQ(DecodeAll({{kEscEvent, Resize()}}), (Out{"key 1B:01", "resize"}));
}

TEST(KeyDecoder, CtrlAltSTogglesScrollLockAndIsNotAKey) {
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch(0x13)}}), Out{"toggle"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch(0x13), Ch('a')}}), (Out{"toggle", "key 61:1E"}));
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch(0x13)}, {kEscEvent, Ch(0x13)}}), (Out{"toggle", "toggle"}));
  // Ctrl+S alone stays a key.
  EXPECT_EQ(DecodeAll({{Ch(0x13)}}), Out{"key 13:1F"});
}

TEST(KeyDecoder, UnknownControlSequencesAreDroppedWhole) {
  // A modifier the table does not know, and a report, typed nowhere.
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('['), Ch('1'), Ch(';'), Ch('9'), Ch('A')}, {Ch('b')}}),
            Out{"key 62:30"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('['), Ch('2'), Ch('0'), Ch('0'), Ch('~'), Ch('z')}}),
            Out{"key 7A:2C"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('O'), Ch('x'), Ch('y')}}), Out{"key 79:15"});
  // A sequence cut short by a key the terminal named stops before that key.
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('['), Ch('1'), Named(BaseKey::kDown)}}), Out{"key 00:50"});
  // A mouse report that arrives after reporting was switched off.
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('['), Ch('M'), Ch(' '), Ch('%'), Ch('#')}, {Ch('a')}}),
            Out{"key 61:1E"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('['), Ch('<'), Ch('0'), Ch(';'), Ch('5'), Ch('M'), Ch('a')}}),
            Out{"key 61:1E"});
  // With nothing behind them, Esc [ and Esc O are Alt+[ and Alt+O.
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('[')}}), Out{"key 00:1A"});
  EXPECT_EQ(DecodeAll({{kEscEvent, Ch('O')}, {Ch('k')}}), (Out{"key 00:18", "key 6B:25"}));
}

TEST(KeyDecoder, NamedKeysCharactersAndOtherEvents) {
  EXPECT_EQ(DecodeAll({{Named(BaseKey::kLeft, kCtrl)}}), Out{"key 00:73"});
  EXPECT_EQ(DecodeAll({{Named(BaseKey::kF5, kShift)}}), Out{"key 00:58"});
  EXPECT_EQ(DecodeAll({{Named(BaseKey::kTab, kShift)}}), Out{"key 00:0F"});
  EXPECT_EQ(DecodeAll({{Ch(3)}}), Out{"key 03:2E"});
  EXPECT_EQ(DecodeAll({{Ch(U'é')}, {Ch(U'€')}, {Unknown()}, {Ch('a')}}),
            (Out{"key 82:00", "key 61:1E"}));
  EXPECT_EQ(DecodeAll({{Resize()}}), Out{"resize"});
}

TEST(KeyDecoder, MouseClicksOnlyWhileReportingIsOn) {
  EXPECT_EQ(DecodeAll({{Mouse(3, 5, true)}, {Ch('a')}}, false), Out{"key 61:1E"});
  EXPECT_EQ(DecodeAll({{Mouse(3, 5, true)}}, true), Out{"click 3,5"});
  // The release of the button is not a second click.
  EXPECT_EQ(DecodeAll({{Mouse(3, 5, true)}, {Mouse(3, 5, false)}}, true), Out{"click 3,5"});
}

}  // namespace
}  // namespace term
