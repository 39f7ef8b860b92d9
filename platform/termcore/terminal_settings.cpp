/*
 * Holds the decisions behind setting up a terminal, as functions of their arguments alone:
 * environment values, terminal facts and LED flags are passed in, and nothing is read from the
 * system here. Each result therefore depends only on the call, and unset or empty environment
 * strings are accepted throughout.
 */
#include "platform/termcore/terminal_settings.h"

#include <charconv>
#include <cstring>

#include "platform/pc/backend.h"

namespace term {
namespace {

constexpr int kMaxEscDelayMs = 10000;

constexpr unsigned kLedNum = 2;
constexpr unsigned kLedCaps = 4;
constexpr std::uint8_t kNumLockBit = 0x20;
constexpr std::uint8_t kCapsLockBit = 0x40;

}  // namespace

int EscDelayFromEnv(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultEscDelayMs;
  const char* end = value + std::strlen(value);
  int ms = 0;
  auto [stop, ec] = std::from_chars(value, end, ms);
  // The whole value must be a number: "25ms" stops early and gives the default, as do negative and
  // overflowing values, while 20000 is capped at 10000.
  if (ec != std::errc() || stop != end || ms < 0) return kDefaultEscDelayMs;
  return ms > kMaxEscDelayMs ? kMaxEscDelayMs : ms;
}

bool WantMonochrome(const char* no_color, int terminal_colours) {
  // An empty NO_COLOR counts as unset, as the convention has it.
  return (no_color != nullptr && *no_color != '\0') || terminal_colours < 8;
}

std::string TerminalProblem(std::string_view program, bool stdin_is_tty, bool stdout_is_tty,
                            const char* term, bool term_known, bool term_addresses_cursor) {
  std::string lead = std::string(program) + " needs a terminal: ";
  if (!stdin_is_tty || !stdout_is_tty) {
    return lead + "standard input and output must both be a terminal";
  }
  // This test must come before the loop below, which dereferences term.
  if (term == nullptr || *term == '\0') return lead + "TERM is not set";
  // The name comes from the environment; keep only printable ASCII of it.
  std::string name;
  for (const char* p = term; *p != '\0' && name.size() < 64; ++p) {
    // Bytes from 0x80 up become '?' whether char is signed or not.
    name += (*p >= 0x20 && *p < 0x7F) ? *p : '?';
  }
  if (!term_known) return lead + "the terminal type \"" + name + "\" is not known";
  // Without cursor addressing every screen would come out as one long line.
  if (!term_addresses_cursor) {
    return lead + "the terminal type \"" + name + "\" cannot position the cursor";
  }
  return {};
}

std::uint8_t ShiftStateFrom(bool have_leds, unsigned led_flags, bool scroll_toggled) {
  std::uint8_t state = 0;
  bool scroll = scroll_toggled;
  if (have_leds) {
    // The toggle inverts the LED: with both set, Scroll Lock reads as off.
    if ((led_flags & kLedScroll) != 0) scroll = !scroll;
    if ((led_flags & kLedNum) != 0) state |= kNumLockBit;
    if ((led_flags & kLedCaps) != 0) state |= kCapsLockBit;
  }
  if (scroll) state |= pc::kScrollLockBit;
  return state;
}

std::string WithoutPadding(std::string_view capability) {
  std::string out;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      std::size_t close = capability.find('>', i + 2);
      if (close != std::string_view::npos) {
        // The loop's own increment then steps past the '>', so "a$<5>b" gives "ab". An opening
        // "$<" with no '>' after it is copied as it stands.
        i = close;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

bool MouseReportingUsable(const char* sty, const char* term, const char* tmux) {
  const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  // STY is tested first, so it rules out mouse reports even when TMUX is set too.
  if (set(sty)) return false;
  if (term == nullptr || set(tmux)) return true;
  const std::string_view name(term);
  // The separator is part of the prefix, so a name that merely begins with "screen", such as
  // "screens", still counts as usable.
  return !(name == "screen" || name.starts_with("screen.") || name.starts_with("screen-"));
}

}  // namespace term
