#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace term {

// The Scroll Lock bit of the kernel's keyboard LED flags (LED_SCR).
inline constexpr unsigned kLedScroll = 1;

// How long ncurses waits after Esc for the rest of a key sequence: short, so
// that Esc on its own answers at once, unless ESCDELAY (milliseconds) says
// otherwise.
inline constexpr int kDefaultEscDelayMs = 25;
int EscDelayFromEnv(const char* value);

// NO_COLOR set to a non-empty value, or a terminal without colours, asks for
// the monochrome display.
bool WantMonochrome(const char* no_color, int terminal_colours);

// Whether the terminal may be asked for mouse reports. Not inside GNU
// screen: while a program there has mouse reporting on, screen holds back an
// Esc typed on its own until the next key comes, to see whether it begins a
// mouse report, so the first Esc would not count. A window of screen has STY
// set, whatever TERM it was given; where STY did not reach the program (sudo's
// reset environment, ssh from inside screen) a TERM of "screen", "screen.*"
// or "screen-*" tells it, unless TMUX is set: tmux names its terminals so as
// well, and passes a lone Esc on by itself. There the entry screens take no clicks;
// their keys do everything a click does.
bool MouseReportingUsable(const char* sty, const char* term, const char* tmux);

// Why this process cannot run full-screen, or an empty text when it can.
// `term_known` tells whether the terminal description of `term` was found,
// `term_addresses_cursor` whether it can move the cursor to a given place.
std::string TerminalProblem(std::string_view program, bool stdin_is_tty, bool stdout_is_tty,
                            const char* term, bool term_known, bool term_addresses_cursor);

// The BIOS shift-state byte as far as it can be known. Only the Linux console
// reports its lock LEDs (`led_flags` with the kernel's LED_SCR 1, LED_NUM 2,
// LED_CAP 4); elsewhere the Scroll Lock stand-in key keeps its own state, and
// on the console it flips the LED's state.
std::uint8_t ShiftStateFrom(bool have_leds, unsigned led_flags, bool scroll_toggled);

// A terminfo string without its padding delays ("$<5>"), for writing it
// directly to the terminal.
std::string WithoutPadding(std::string_view capability);

}  // namespace term
