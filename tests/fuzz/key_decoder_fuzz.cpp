// Any stream of terminal input through the key decoder. Bytes below 0xF0 are
// typed characters; the rest mark a pause (0xF0), a named key with modifiers
// (0xF1, two bytes follow), a mouse event (0xF2, three), a resize (0xF3), an
// unknown key (0xF4) and a character beyond Latin-1 (0xF5, two). The first
// byte says whether mouse reporting is on. Every step takes input or ends
// it, clicks come only while reporting is on and only from mouse events, and
// the decoder never blocks once the input is gone. The same bytes are also
// read as a terminal key name.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/term/key_decoder.h"
#include "platform/termcore/key_table.h"

namespace {

constexpr std::size_t kBaseKeys = static_cast<std::size_t>(term::BaseKey::kEsc) + 1;

// The input in bursts: what arrives together, with time passing between.
class Bursts : public term::EventSource {
 public:
  explicit Bursts(std::vector<std::vector<term::TermEvent>> bursts) : bursts_(std::move(bursts)) {}
  std::optional<term::TermEvent> Read(int timeout_ms) override {
    while (burst_ < bursts_.size() && next_ == bursts_[burst_].size()) {
      if (timeout_ms == 0) return std::nullopt;
      ++burst_;
      next_ = 0;
    }
    if (burst_ >= bursts_.size()) return std::nullopt;
    ++reads_;
    return bursts_[burst_][next_++];
  }
  std::size_t reads() const { return reads_; }

 private:
  std::vector<std::vector<term::TermEvent>> bursts_;
  std::size_t burst_ = 0;
  std::size_t next_ = 0;
  std::size_t reads_ = 0;
};

std::vector<std::vector<term::TermEvent>> Events(const std::uint8_t* data, std::size_t size,
                                                 std::size_t& mice) {
  using Kind = term::TermEvent::Kind;
  std::vector<std::vector<term::TermEvent>> bursts(1);
  auto byte = [&](std::size_t& i) { return i < size ? data[i++] : std::uint8_t{0}; };
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t b = byte(i);
    term::TermEvent e;
    switch (b) {
      case 0xF0: bursts.emplace_back(); continue;
      case 0xF1:
        e.kind = Kind::kKey;
        e.key.base = static_cast<term::BaseKey>(byte(i) % kBaseKeys);
        e.key.mods = byte(i) % 8;
        break;
      case 0xF2:
        e.kind = Kind::kMouse;
        e.click = {byte(i), byte(i)};
        e.button_down = (byte(i) & 1) != 0;
        ++mice;
        break;
      case 0xF3: e.kind = Kind::kResize; break;
      case 0xF4: e.kind = Kind::kUnknownKey; break;
      case 0xF5: e.ch = 0x100 + (char32_t{byte(i)} << 8 | byte(i)); break;
      default: e.ch = b; break;
    }
    bursts.back().push_back(e);
  }
  return bursts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  (void)term::ParseKeyName(
      std::string_view(reinterpret_cast<const char*>(data), size),
      (data[0] & 2) != 0 ? term::FKeyLayout::kLinuxConsole : term::FKeyLayout::kXterm);
  const bool mouse = (data[0] & 1) != 0;
  std::size_t mice = 0;
  std::vector<std::vector<term::TermEvent>> bursts = Events(data + 1, size - 1, mice);
  std::size_t events = 0;
  for (const auto& burst : bursts) events += burst.size();

  Bursts source(std::move(bursts));
  term::KeyDecoder decoder;
  decoder.set_mouse_reporting(mouse);
  std::size_t clicks = 0;
  for (std::size_t steps = 0;; ++steps) {
    const std::size_t before = source.reads();
    term::Decoded d = decoder.Next(source, -1);
    if (d.kind == term::Decoded::Kind::kKey && d.key == pc::Key{0, pc::kMouseClickScan}) ++clicks;
    if (source.reads() == events && d.kind == term::Decoded::Kind::kNothing &&
        source.reads() == before) {
      break;  // all input taken and nothing left over inside the decoder
    }
    if (steps > 2 * events + 2) std::abort();  // a step that neither reads nor gives
  }
  if (clicks > mice || (!mouse && clicks != 0)) std::abort();
  return 0;
}
