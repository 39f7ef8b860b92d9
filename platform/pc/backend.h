#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/pc/screen.h"

namespace pc {

// A key as the BIOS keyboard service delivers it: the character (0 for a key
// that yields none) and the scan code.
struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool extended() const { return ch == 0; }
  bool operator==(const Key&) const = default;
};

inline constexpr std::uint8_t kScrollLockBit = 0x10;

// A mouse click arrives as the key {0, kMouseClickScan}, a scan code that no
// BIOS key has, and only while the reader has asked for clicks; last_click()
// then tells where it was.
inline constexpr std::uint8_t kMouseClickScan = 0xFE;
struct MouseClick {
  int row = 0;
  int col = 0;
};

// Connects the emulated PC to something real: a terminal, or a test script.
class Backend {
 public:
  virtual ~Backend() = default;

  // Rows of the text screen (25 unless the display offers more) and the video
  // mode it starts in (3 colour, 7 monochrome).
  virtual int rows() const = 0;
  virtual int video_mode() const = 0;

  // Takes over the display for the full-screen screen, and gives it back.
  virtual void TakeOver(const Screen& screen) = 0;
  virtual void Release() = 0;
  virtual bool taken_over() const = 0;

  // Shows the screen as it stands now. Called before every blocking read.
  virtual void Present(const Screen& screen) = 0;
  // Waits for the next key, showing the screen first.
  virtual Key WaitKey(const Screen& screen) = 0;
  // True when a key is waiting; never blocks.
  virtual bool KeyWaiting(const Screen& screen) = 0;
  // The BIOS shift-state byte; bit 0x10 is Scroll Lock.
  virtual std::uint8_t ShiftState() = 0;
  virtual void Beep(int hz, int ms) = 0;

  // Mouse clicks are delivered only while reporting is on (entry screens).
  virtual void SetMouseReporting(bool on) { mouse_reporting_ = on; }
  bool mouse_reporting() const { return mouse_reporting_; }
  virtual MouseClick last_click() const { return {}; }

  // Console text while the screen is not taken over: plain CP437 bytes as the
  // program wrote them ("\r\n" ends a line).
  virtual void WritePlain(std::string_view cp437) = 0;

  // Asked when the user leaves from a backend's own screen (Esc on the notice
  // of a terminal too small to show the PC): true when leaving now would lose
  // changes, so that the backend asks first. Unset, nothing is pending.
  void set_unsaved_changes(std::function<bool()> query) { unsaved_changes_ = std::move(query); }
  bool HasUnsavedChanges() const { return unsaved_changes_ && unsaved_changes_(); }

 private:
  bool mouse_reporting_ = false;
  std::function<bool()> unsaved_changes_;
};

}  // namespace pc
