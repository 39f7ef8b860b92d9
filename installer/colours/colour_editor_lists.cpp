/*
 * Lets the user pick a colour role from a list and then an attribute for it from a 16 by 16 grid.
 * Both work directly on the caller's table, with no commit step: the grid stores each attribute as
 * its cursor arrives there, and Esc writes the entry value back. The grid also repaints the role's
 * line in the list, which stays in view because the two frames do not overlap.
 */
#include "installer/colours/colour_editor_lists.h"

#include <string>

#include "installer/colours/colour_editor_popup.h"
#include "reader/colour_set.h"

namespace installer {

namespace {

using namespace popup_keys;

constexpr pc::Rect kListRect{2, 7, 26, 24};
// Inside the frame lie columns 32 to 47 and rows 6 to 21, exactly 16 by 16 cells.
constexpr pc::Rect kGridRect{31, 5, 48, 22};
constexpr int kRoles = static_cast<int>(kColourRoleCount);
constexpr std::size_t kLabelWidth = 22;  // columns 4 to 25
constexpr std::uint8_t kMarker = 0x10;
constexpr std::uint8_t kGridCell = 0x07;
constexpr std::uint8_t kGridCursor = 0x0F;
constexpr std::uint8_t kGridEntryMark = 0xFE;
constexpr std::size_t kMenuTextPosition = 6;

// Both pop-ups take the same keys; Ctrl D, Ctrl S and Ctrl J do nothing in
// the list, Ctrl J nothing in the grid.
PopupKeySet ListKeys() { return MakeKeySet({kCtrlD, kCtrlE, kCtrlJ, kEnter, kCtrlS, kCtrlX}); }

std::size_t Index(int role) { return static_cast<std::size_t>(role - 1); }

// Adding 16 first keeps the remainder from going negative: -1 gives 15, and 16 gives 0.
int Wrap16(int value) { return (value + 16) % 16; }

// Background in the high four bits, foreground in the low: f 14 and b 1 give 0x1E. Both must lie
// in 0 to 15.
std::uint8_t GridAttr(int f, int b) { return static_cast<std::uint8_t>(b * 16 + f); }

}  // namespace

void DrawRoleLine(pc::Screen& screen, std::span<const std::uint8_t> table, int role, bool marked,
                  std::uint8_t marker_attr) {
  // Counted from the top of the screen, not of the pop-up's window: role 1 is on row 8, role 16 on
  // row 23.
  const int row = kListRect.top + role;
  screen.Put(row, 3, marked ? kMarker : ' ', marker_attr);
  std::string label(kColourRoles[Index(role)].label);
  label.resize(kLabelWidth, ' ');
  screen.Write(row, 4, label, table[Index(role)]);
}

void RunChoicesGrid(pc::Pc& pc, EditableTable table, int role, std::uint8_t marker_attr) {
  PopupWindow popup(pc, kGridRect, "Choices");
  pc::Screen& screen = pc.screen;
  const std::uint8_t entry_value = table[Index(role)];
  const int f0 = entry_value & 0x0F;
  const int b0 = entry_value >> 4;
  int f = f0;
  int b = b0;
  const PopupKeySet keys = ListKeys();
  auto cell = [&](int fg, int bg, std::uint8_t ch) {
    screen.Put(kGridRect.top + 1 + bg, kGridRect.left + 1 + fg, ch, GridAttr(fg, bg));
  };
  for (int bg = 0; bg < 16; ++bg) {
    for (int fg = 0; fg < 16; ++fg) cell(fg, bg, kGridCell);
  }
  for (;;) {
    // Stored before the key is read, so Enter has only to return. The first pass writes the entry
    // value back unchanged.
    table[Index(role)] = GridAttr(f, b);
    DrawRoleLine(screen, table, role, true, marker_attr);
    cell(f, b, kGridCursor);
    std::uint8_t key = ReadPopupKey(pc.keyboard, keys);
    // Takes the cursor off the cell before f and b move; the cell of the entry value gets its own
    // mark, so the way back can be seen.
    cell(f, b, (f == f0 && b == b0) ? kGridEntryMark : kGridCell);
    switch (key) {
      case kCtrlE: b = Wrap16(b - 1); break;
      case kCtrlX: b = Wrap16(b + 1); break;
      case kCtrlS: f = Wrap16(f - 1); break;
      case kCtrlD: f = Wrap16(f + 1); break;
      case kEsc:
        table[Index(role)] = entry_value;
        DrawRoleLine(screen, table, role, true, marker_attr);
        return;
      case kEnter: return;
      default: break;
    }
  }
}

bool RunColoursList(pc::Pc& pc, EditableTable table) {
  // Noted once: the marker keeps this colour even if the role itself changes.
  const std::uint8_t marker_attr = table[kMenuTextPosition - 1];
  PopupWindow popup(pc, kListRect, "Colors");
  const PopupKeySet keys = ListKeys();
  bool changed = false;
  int current = 1;
  for (int role = 1; role <= kRoles; ++role) {
    DrawRoleLine(pc.screen, table, role, role == current, marker_attr);
  }
  for (;;) {
    DrawRoleLine(pc.screen, table, current, true, marker_attr);
    std::uint8_t key = ReadPopupKey(pc.keyboard, keys);
    switch (key) {
      case kCtrlE:
        // Must come before current moves on; the top of the loop then marks the new line.
        DrawRoleLine(pc.screen, table, current, false, marker_attr);
        current = current == 1 ? kRoles : current - 1;
        break;
      case kCtrlX:
        DrawRoleLine(pc.screen, table, current, false, marker_attr);
        current = current == kRoles ? 1 : current + 1;
        break;
      case kEnter: {
        const std::uint8_t before = table[Index(current)];
        RunChoicesGrid(pc, table, current, marker_attr);
        // Ending on the old attribute, or leaving by Esc, is no change.
        if (table[Index(current)] != before) changed = true;
        break;
      }
      case kEsc: return changed;
      default: break;
    }
  }
}

}  // namespace installer
