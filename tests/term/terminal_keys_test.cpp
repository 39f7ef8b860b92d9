// Byte strings as terminals send them, through the real ncurses on a
// pseudo-terminal with each terminal description, to BIOS keys.
#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/term/curses_input.h"
#include "platform/term/key_decoder.h"

namespace term {
namespace {

// Owns a pseudo-terminal and the ncurses screen on its slave side: bytes written to the master are
// read back through ncurses and the decoder. The constructor returns early when a step fails, so
// ready() must be checked before Type, which needs input_ to be filled.
class PtyTerminal {
 public:
  PtyTerminal(const char* term_name, FKeyLayout layout) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer. The destructor restores this locale.
    locale_ = std::setlocale(LC_CTYPE, nullptr);
    // Must come before newterm: ncurses relies on the locale to put UTF-8 bytes together into
    // characters.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    // Drain reads until nothing is left, and on a blocking master that last read would hang.
    fcntl(master_, F_SETFL, O_NONBLOCK);
    in_ = fdopen(slave, "r");
    // The output stream gets a descriptor of its own, so closing one stream does not close the
    // other's.
    out_ = fdopen(dup(slave), "w");
    screen_ = newterm(term_name, out_, in_);
    if (screen_ == nullptr) return;
    set_term(screen_);
    // Keeps the terminal driver from acting on control bytes: Ctrl+C must arrive as byte 3 and not
    // as a signal, and 0x13 must not stop the output.
    raw();
    noecho();
    // Without this a carriage return would be read as a line feed, and Enter could not be told
    // from Ctrl+J.
    nonl();
    // Lets ncurses gather escape sequences into key codes.
    keypad(stdscr, TRUE);
    // A lone Esc looks like the start of a sequence until this many milliseconds pass without
    // another byte.
    set_escdelay(25);
    input_.emplace(stdscr, layout);
    input_->DefineFallbackKeys();
  }

  ~PtyTerminal() {
    // endwin still writes to the terminal, so the screen goes before the streams and the master.
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (in_ != nullptr) std::fclose(in_);
    if (out_ != nullptr) std::fclose(out_);
    if (master_ >= 0) close(master_);
    std::setlocale(LC_CTYPE, locale_.c_str());
  }

  bool ready() const { return screen_ != nullptr; }

  // Sends the bytes as typed and gives what the decoder made of them.
  std::vector<std::string> Type(const std::string& bytes) {
    Drain();
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    std::vector<std::string> out;
    int timeout = 500;
    // Input that is dropped also decodes to nothing: read on until a few
    // reads in a row find nothing at all.
    for (int idle = 0; idle < 3;) {
      // The first read may wait for the bytes to come through; later ones use a timeout of 0 and
      // take what is there.
      Decoded d = decoder_.Next(*input_, timeout);
      Drain();
      timeout = 0;
      if (d.kind == Decoded::Kind::kNothing) {
        ++idle;
        continue;
      }
      idle = 0;
      if (d.kind == Decoded::Kind::kScrollLockToggle) {
        out.push_back("toggle");
      } else if (d.kind == Decoded::Kind::kKey) {
        char text[16];
        std::snprintf(text, sizeof text, "%02X:%02X", d.key.ch, d.key.scan);
        out.push_back(text);
      }
    }
    return out;
  }

 private:
  // ncurses writes to the terminal as it reads; keep the pseudo-terminal's
  // buffer from filling up.
  void Drain() {
    char buffer[4096];
    // The master does not block, so read gives -1 once it is empty and the loop ends.
    while (read(master_, buffer, sizeof buffer) > 0) {
    }
  }

  std::string locale_;
  int master_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::optional<CursesInput> input_;
  KeyDecoder decoder_;
};

// The expected keys are in order, as character and scan code in hex; an empty list means that the
// bytes must be dropped.
struct ByteCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
  std::optional<std::vector<std::string>> on_linux_console = std::nullopt;  // when it differs
};

// In "\x1b[1;5D" the 5 stands for Ctrl and the D for Left, which gives 00:73. Home appears in
// three spellings because terminals differ. The last row holds mouse reports in two encodings:
// both must be swallowed whole, or their remaining bytes would show up as typed characters before
// the a.
const ByteCase kCases[] = {
    {"Up (keypad mode)", "\x1bOA", {"00:48"}},
    {"Up (cursor mode)", "\x1b[A", {"00:48"}},
    {"Ctrl+Left", "\x1b[1;5D", {"00:73"}},
    {"Ctrl+Right", "\x1b[1;5C", {"00:74"}},
    {"Ctrl+PgDn", "\x1b[6;5~", {"00:76"}},
    {"Ctrl+PgUp", "\x1b[5;5~", {"00:84"}},
    {"Ctrl+Home", "\x1b[1;5H", {"00:77"}},
    {"Alt+Up", "\x1b[1;3A", {"00:98"}},
    {"Alt+Del", "\x1b[3;3~", {"00:A3"}},
    {"Home as Esc [ 1 ~", "\x1b[1~", {"00:47"}},
    {"Home as Esc O H", "\x1bOH", {"00:47"}},
    {"Home as Esc [ H", "\x1b[H", {"00:47"}},
    {"End", "\x1b[4~", {"00:4F"}},
    {"Ins", "\x1b[2~", {"00:52"}},
    {"Del", "\x1b[3~", {"00:53"}},
    {"PgDn", "\x1b[6~", {"00:51"}},
    {"F1", "\x1bOP", {"00:3B"}},
    {"F10", "\x1b[21~", {"00:44"}},
    {"F11", "\x1b[23~", {"00:85"}},
    {"F12", "\x1b[24~", {"00:86"}},
    {"Shift+F1", "\x1b[1;2P", {"00:54"}},
    {"Shift+F5", "\x1b[15;2~", {"00:58"}},
    {"Ctrl+F12", "\x1b[24;5~", {"00:8A"}},
    {"Alt+F4", "\x1b[1;3S", {"00:6B"}},
    {"Shift+Tab", "\x1b[Z", {"00:0F"}},
    {"Linux console F1", "\x1b[[A", {"00:3B"}},
    {"Linux console Shift+F3", "\x1b[25~", {}, std::vector<std::string>{"00:56"}},
    {"Alt+x", "\x1bx", {"00:2D"}},
    {"Alt+Backspace", "\x1b\x7f", {"00:0E"}},
    {"Esc alone", "\x1b", {"1B:01"}},
    {"Ctrl+C", "\x03", {"03:2E"}},
    {"Backspace", "\x7f", {"08:0E"}},
    {"Ctrl+H", "\x08", {"08:0E"}},
    {"Enter", "\r", {"0D:1C"}},
    {"Ctrl+J for Ctrl+Enter", "\n", {"0A:1C"}},
    {"Tab", "\t", {"09:0F"}},
    {"letters", "aZ", {"61:1E", "5A:2C"}},
    {"UTF-8 e acute", "\xc3\xa9", {"82:00"}},
    {"Scroll Lock stand-in, then a key", "\x1b\x13k", {"toggle", "6B:25"}},
    {"a key unknown everywhere is dropped", "\x1b[1;9A", {}},
    {"mouse reports while reporting is off", "\x1b[M %#\x1b[<0;5;3Ma", {"61:1E"}},
};

struct TermCase {
  const char* term;
  FKeyLayout layout;
};

class TerminalKeysTest : public testing::TestWithParam<TermCase> {};

TEST_P(TerminalKeysTest, ByteStringsGiveBiosKeys) {
  const TermCase& t = GetParam();
  // One terminal serves all the cases, so bytes or decoder state left over from one would disturb
  // the next; Type therefore reads on until the input is idle.
  PtyTerminal terminal(t.term, t.layout);
  if (!terminal.ready()) GTEST_SKIP() << "no terminal description for " << t.term;
  const bool console = t.layout == FKeyLayout::kLinuxConsole;
  for (const ByteCase& c : kCases) {
    SCOPED_TRACE(std::string(t.term) + ": " + c.what);
    EXPECT_EQ(terminal.Type(c.bytes), console && c.on_linux_console ? *c.on_linux_console : c.keys);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeysTest,
                         testing::Values(TermCase{"tmux-256color", FKeyLayout::kXterm},
                                         TermCase{"xterm-256color", FKeyLayout::kXterm},
                                         TermCase{"linux", FKeyLayout::kLinuxConsole}),
                         [](const testing::TestParamInfo<TermCase>& p) {
                           std::string name = p.param.term;
                           for (char& c : name) {
                             // Test names may hold only letters, digits and underscores, so
                             // "tmux-256color" becomes "tmux_256color".
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace term
