/*
 * Connects the program's text screen and keyboard to a browser page through a few C functions.
 * Present sends the screen out as Unicode characters with attributes; TakeEvents brings page
 * events in and turns them into BIOS-style keys in pending_, which WaitKey and KeyWaiting read.
 * Both present the screen before they suspend, so the page shows the current state while it waits.
 * Between TakeOver and Release, plain output is held back and written out afterwards.
 */
#include "platform/webcon/web_backend.h"

#include "platform/dos/code_page_437.h"
#include "platform/webcon/web_keys.h"

// The page's side (webcon.js).
extern "C" {
// cells holds two numbers for each cell, the Unicode character and then the attribute; count is
// the number of cells, not of array elements.
void qp_web_draw(const std::uint32_t* cells, int count, int cursor_row, int cursor_col,
                 int cursor_shape, int blink);
// Suspends until the page has an event, or `timeout_ms` passed (-1: no limit).
void qp_web_wait_event(int timeout_ms);
// Copies the next queued event out and returns its kind (0 when none): its
// KeyboardEvent.code and .key as UTF-8, and info = {modifiers, row, col}.
int qp_web_take_event(char* code, int code_size, char* key, int key_size, int* info);
void qp_web_beep(int hz, int ms);
void qp_web_plain(const char* utf8, int length);
void qp_web_mouse(int on);
}

namespace webcon {
namespace {

constexpr int kEventKey = 1;
constexpr int kEventClick = 2;
constexpr int kShiftBit = 1;
constexpr int kCtrlBit = 2;
constexpr int kAltBit = 4;
constexpr int kAltGraphBit = 8;

// A loop that only asks whether a key waits (the key capture watches Scroll
// Lock that way) gives the page a turn after this many empty polls, for this
// long, so the browser keeps drawing and taking input.
constexpr int kBusyPolls = 20;
constexpr int kIdleWaitMs = 30;

// The page receives these fixed numbers, so they do not depend on the order of the enum.
int ShapeNumber(pc::CursorShape shape) {
  switch (shape) {
    case pc::CursorShape::kHidden: return 0;
    case pc::CursorShape::kNormal: return 1;
    case pc::CursorShape::kInsert: return 2;
    case pc::CursorShape::kBlock: return 3;
  }
  return 1;
}

}  // namespace

WebBackend::~WebBackend() { Release(); }

void WebBackend::TakeOver(const pc::Screen& screen) {
  if (taken_over_) return;
  // Must be set before Present, which does nothing while the screen is not taken over.
  taken_over_ = true;
  pending_.clear();
  // Forces a full draw even if the screen's generation equals the one drawn last.
  drawn_valid_ = false;
  Present(screen);
}

void WebBackend::Release() {
  if (!taken_over_) return;
  // Must be cleared before WritePlain below, which would otherwise put the text back into
  // held_plain_.
  taken_over_ = false;
  pending_.clear();
  if (!held_plain_.empty()) {
    std::string held;
    held.swap(held_plain_);
    WritePlain(held);
  }
}

void WebBackend::Present(const pc::Screen& screen) {
  if (!taken_over_) return;
  // An unchanged generation means the page already shows this screen, so frequent polling does not
  // send it again.
  if (drawn_valid_ && drawn_generation_ == screen.generation()) return;
  const int count = screen.rows() * pc::Screen::kColumns;
  // A screen of 25 rows by 80 columns has 2000 cells and needs 4000 elements.
  cells_.resize(static_cast<std::size_t>(count) * 2);
  std::size_t i = 0;
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int col = 1; col <= pc::Screen::kColumns; ++col) {
      const pc::Cell cell = screen.At(row, col);
      cells_[i++] = static_cast<std::uint32_t>(dos::Cp437ToUnicode(cell.ch));
      cells_[i++] = cell.attr;
    }
  }
  qp_web_draw(cells_.data(), count, screen.cursor_row(), screen.cursor_col(),
              ShapeNumber(screen.cursor_shape()), screen.blink() ? 1 : 0);
  drawn_generation_ = screen.generation();
  drawn_valid_ = true;
}

// Empties the page's queue. Clicks and keys go into one queue, which keeps their order; clicks off
// the screen or with mouse reporting off, and keys without a BIOS equivalent, are dropped.
void WebBackend::TakeEvents() {
  char code[32];
  char key[32];
  int info[3] = {0, 0, 0};
  for (;;) {
    const int kind = qp_web_take_event(code, sizeof code, key, sizeof key, info);
    if (kind == 0) return;
    if (kind == kEventClick) {
      if (!mouse_reporting()) continue;
      if (info[1] < 1 || info[1] > rows() || info[2] < 1 || info[2] > pc::Screen::kColumns) {
        continue;
      }
      last_click_ = {info[1], info[2]};
      pending_.push_back({0, pc::kMouseClickScan});
      continue;
    }
    if (kind != kEventKey) continue;
    WebKeyEvent event;
    event.code = code;
    event.key = key;
    event.shift = (info[0] & kShiftBit) != 0;
    event.ctrl = (info[0] & kCtrlBit) != 0;
    event.alt = (info[0] & kAltBit) != 0;
    event.alt_graph = (info[0] & kAltGraphBit) != 0;
    if (IsScrollLock(event.code)) {
      // Scroll Lock flips its state bit on each event and is not queued as a key. Resetting the
      // poll count lets the next polls answer without a pause.
      shift_state_ ^= pc::kScrollLockBit;
      idle_polls_ = 0;
      continue;
    }
    if (auto bios = TranslateKey(event)) pending_.push_back(*bios);
  }
}

// A key already queued is returned without drawing. After a wait the loop checks again, since the
// event may not have produced a key.
pc::Key WebBackend::WaitKey(const pc::Screen& screen) {
  for (;;) {
    TakeEvents();
    if (!pending_.empty()) {
      const pc::Key key = pending_.front();
      pending_.pop_front();
      idle_polls_ = 0;
      return key;
    }
    Present(screen);
    qp_web_wait_event(-1);
  }
}

bool WebBackend::KeyWaiting(const pc::Screen& screen) {
  TakeEvents();
  if (!pending_.empty()) return true;
  Present(screen);
  // The first 20 empty polls return at once; from the 21st on each waits up to 30 ms, until
  // WaitKey hands out a key or Scroll Lock resets the count. Events are taken again after the wait
  // so that a key arriving meanwhile is reported by this call.
  if (++idle_polls_ > kBusyPolls) {
    qp_web_wait_event(kIdleWaitMs);
    TakeEvents();
  }
  return !pending_.empty();
}

std::uint8_t WebBackend::ShiftState() {
  // Takes in waiting events first, so a Scroll Lock press still in the page's queue counts.
  TakeEvents();
  return shift_state_;
}

void WebBackend::Beep(int hz, int ms) { qp_web_beep(hz, ms); }

void WebBackend::SetMouseReporting(bool on) {
  pc::Backend::SetMouseReporting(on);
  qp_web_mouse(on ? 1 : 0);
}

void WebBackend::WritePlain(std::string_view cp437) {
  if (taken_over_) {
    held_plain_ += cp437;  // shown once the screen is given back
    return;
  }
  std::string text;
  text.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    // Code page 437 also has glyphs for these codes, so they are passed on unconverted to keep
    // working as line breaks and tabs.
    if (byte == '\r' || byte == '\n' || byte == '\t') {
      text += c;
    } else {
      text += dos::Cp437ToUtf8(byte);
    }
  }
  // The length is in UTF-8 bytes, which can exceed the number of characters.
  qp_web_plain(text.data(), static_cast<int>(text.size()));
}

}  // namespace webcon
