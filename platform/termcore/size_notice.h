#pragma once

#include <string>
#include <vector>

#include "platform/pc/backend.h"

namespace term {

// The PC screen is 80 columns wide; a terminal narrower than that, or with
// fewer lines than `needed_lines`, cannot show it.
bool TooSmall(int columns, int lines, int needed_lines);

struct NoticeLine {
  int row = 1;  // 1-based, inside the terminal
  int col = 1;
  std::string text;
};

// The notice shown instead of the screen while the terminal is too small
// (what is needed, what there is, and that Esc leaves), or with `asking` the
// question whether to leave with changes unsaved: word-wrapped to the
// terminal's width, centred both ways, cut to the lines the terminal has.
std::vector<NoticeLine> TooSmallNotice(int columns, int lines, int needed_lines, bool asking);

// The keys that still count while the notice is shown: Esc leaves, or first
// asks when changes would be lost; the question takes Y (leave) or N and Esc
// (back to the notice). Every other key is dropped, since it would act on a
// screen the user cannot see.
class TooSmallKeys {
 public:
  enum class Outcome {
    kDropped,  // nothing to do
    kRedraw,   // the notice changed (question asked or taken back)
    kLeave,    // the user has chosen to leave the program
  };
  Outcome OnKey(pc::Key key, bool changes_pending);
  bool asking() const { return asking_; }
  void Reset() { asking_ = false; }

 private:
  bool asking_ = false;
};

}  // namespace term
