#pragma once

#include <string>
#include <vector>

#include "platform/helpfile/help_file.h"
#include "platform/pc/pc.h"
#include "platform/toolkit/window.h"

namespace toolkit {

// Where the help window and the topic index window stand.
inline constexpr pc::Rect kHelpWindowRect{9, 8, 72, 18};

// The text shown for a topic number that the help file does not have.
inline constexpr std::string_view kNoHelpText = "No help for this item";

// The frame header of the help window: the page keys for the directions in
// which the topic runs on, or nothing when it fits.
std::string HelpMoreHeader(bool more_above, bool more_below);

// Shows help topics in a framed window. Keys: Up/Down a line, PgUp/PgDn a
// page, Home/End the start and the end, Tab/Shift+Tab the next and previous
// cross reference, Enter follows it, Backspace goes back to the topic it came
// from, F1 opens the topic index, Esc closes.
class HelpViewer {
 public:
  HelpViewer(const HelpFile& file, Palette palette) : file_(file), palette_(palette) {}

  // Runs until the user closes the help window, then puts the screen back as
  // it was. Topic 0 shows nothing.
  void ShowTopic(pc::Pc& pc, int topic);

 private:
  struct Page {
    int topic = 0;
    std::string title;
    std::vector<std::string> lines;
    std::vector<HelpCrossRef> refs;
    int top = 0;
    int selected = -1;  // cross reference, -1 for none
    int MaxTop() const;
  };

  Page Load(int topic) const;
  void Draw(pc::Screen& screen, Window& window, const Page& page) const;
  void DrawLine(pc::Screen& screen, int row, const Page& page, int line) const;
  static void SelectRef(Page& page, int direction);

  const HelpFile& file_;
  Palette palette_;
};

}  // namespace toolkit
