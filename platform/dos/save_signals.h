#pragma once

#include <cstdint>

namespace dos {

// While an object of this class lives, the signals another process or the
// terminal may send to end this one (TERM, HUP, INT, QUIT, ALRM, USR1...)
// wait: a save is finished or undone before the program ends as they ask.
// The end of the object lets them through, and a signal that came meanwhile
// then takes its usual course (the terminal handlers restore the screen).
class SaveSignalHold {
 public:
  SaveSignalHold();
  ~SaveSignalHold();
  SaveSignalHold(const SaveSignalHold&) = delete;
  SaveSignalHold& operator=(const SaveSignalHold&) = delete;

 private:
  // The signal mask before the hold, as the host keeps it.
  alignas(8) unsigned char saved_[128]{};
};

// A write past the file-size limit (ulimit -f) fails with a disk-full error
// that the program reports, instead of ending it without a word.
void IgnoreFileSizeLimitSignal();

}  // namespace dos
