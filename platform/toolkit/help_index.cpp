/*
 * Lists the help file's topics in a scrolling window and lets the user pick one. RunHelpIndex
 * reads the entries once, then loops: settle the scroll position, draw, read a key, move the
 * selection. The key branches may push the selection or the scroll position out of range; the
 * clamps after them and at the top of the loop bring both back before the list is indexed again.
 */
#include "platform/toolkit/help_index.h"

#include <algorithm>

#include "platform/helpfile/help_format.h"
#include "platform/pc/bios_keys.h"
#include "platform/toolkit/help_viewer.h"

namespace toolkit {
namespace {

namespace hf = help_format;
namespace keys = pc::keys;

constexpr int kRows = hf::kTextRows;
constexpr std::uint8_t kArrowUp = 0x18;
constexpr std::uint8_t kArrowDown = 0x19;

}  // namespace

std::string IndexMoreHeader(bool more_above, bool more_below) {
  if (!more_above && !more_below) return {};
  std::string header = " ";
  if (more_above) header += static_cast<char>(kArrowUp);
  if (more_below) header += static_cast<char>(kArrowDown);
  return header + " for more ";
}

std::optional<int> RunHelpIndex(pc::Pc& pc, const HelpFile& file, const Palette& palette,
                                int current_topic) {
  const std::vector<HelpIndexEntry> entries = file.Index();
  const int count = static_cast<int>(entries.size());
  int selected = 0;
  // If a topic is listed more than once the last entry wins; an unlisted topic leaves the first
  // entry selected.
  for (int i = 0; i < count; ++i) {
    if (entries[static_cast<std::size_t>(i)].topic == current_topic) selected = i;
  }
  int top = std::max(0, selected - kRows + 1);

  Window window(kHelpWindowRect, palette, std::string(kHelpIndexTitle));
  const pc::Rect inside = window.interior();
  std::optional<int> chosen;
  for (;;) {
    // Keeps the selection in view: with 9 rows and entry 12 selected, top may be anything from 4
    // to 12.
    top = std::clamp(top, std::max(0, selected - kRows + 1), selected);
    window.SetFooter(IndexMoreHeader(top > 0, top + kRows < count));
    window.Draw(pc.screen);
    for (int i = 0; i < kRows && top + i < count; ++i) {
      const int row = inside.top + i;
      const bool is_selected = top + i == selected;
      const std::uint8_t attr = is_selected ? palette.select : palette.body;
      pc.screen.Fill({inside.left, row, inside.right, row}, ' ', attr);
      pc.screen.Write(row, inside.left + 1,
                      entries[static_cast<std::size_t>(top) + static_cast<std::size_t>(i)].title,
                      attr);
    }
    DrawScrollBar(pc.screen, window.rect().right, inside.top, inside.bottom, selected, count,
                  palette.frame);

    const pc::Key key = pc.keyboard.ReadKey();
    if (key == keys::kEsc) break;
    if (key == keys::kEnter) {
      // Enter on an empty list is ignored, as there is no entry to take a topic from.
      if (count > 0) {
        chosen = entries[static_cast<std::size_t>(selected)].topic;
        break;
      }
    } else if (key == keys::kUp) {
      --selected;
    } else if (key == keys::kDown) {
      ++selected;
    } else if (key == keys::kPgUp) {
      // Moving both by a page keeps the highlight on the same window row until a clamp stops one
      // of them.
      selected -= kRows;
      top -= kRows;
    } else if (key == keys::kPgDn) {
      selected += kRows;
      top += kRows;
    } else if (key == keys::kHome) {
      selected = 0;
    } else if (key == keys::kEnd) {
      selected = count - 1;
    }
    // End on an empty list gives -1, which becomes 0 here.
    selected = std::clamp(selected, 0, std::max(0, count - 1));
    top = std::clamp(top, 0, std::max(0, count - kRows));
  }
  window.Erase(pc.screen);
  return chosen;
}

}  // namespace toolkit
