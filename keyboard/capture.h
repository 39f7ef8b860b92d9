#pragma once

#include "keyboard/screen_layer.h"
#include "reader/command_table.h"

namespace keyboard {

// Where the mode indicator stands while a sequence is captured.
inline constexpr int kModeIndicatorRow = 1;
inline constexpr int kModeIndicatorColumn = 70;

struct CaptureResult {
  bool changed = false;  // the sequence differs from the one the capture began with
  bool escaped = false;  // the capture was ended by Esc in command mode
};

// Captures a new key sequence into the cell, which is shown on `row` in the
// editing attribute. Scroll Lock on means literal mode: every key is taken as
// it comes. Scroll Lock off means command mode: Enter accepts, Esc leaves,
// Backspace takes back one key, C clears, R brings back the sequence the
// capture began with, letters and punctuation are ignored, and control
// characters, digits and keys without a character are taken. The sequence
// never grows past six bytes and a two-byte key is never split.
CaptureResult CaptureSequence(ScreenLayer& layer, KeyCell& cell, int row);

}  // namespace keyboard
