/*
 * Paints a preview of a colour set in fixed cells of an 80 by 25 text screen. Sample parts take
 * their attributes from the table passed in, while the bottom panel keeps its own constants and so
 * stays readable whatever set is shown. Nothing is remembered between calls: after DrawBottomPanel
 * has laid the background, WriteSetName, DrawBlinkLabel and DrawCommandRow can each refresh one
 * row of it.
 */
#include "installer/colours/colour_editor_sample.h"

#include <string>

#include "installer/core/status_line.h"
#include "reader/colour_library.h"

namespace installer {

namespace {

constexpr std::uint8_t kPanelAttr = 0x0F;
constexpr std::uint8_t kNameAttr = 0x1F;
constexpr std::uint8_t kPanelShade = 0xB0;
constexpr int kSetNameRow = 21;
constexpr int kSetNameColumn = 26;

constexpr std::string_view kCommandRowText =
    "<Ctrl E> edit this set      <Ctrl I> insert to library";

// T[p] of the shown table.
std::uint8_t T(AttributeTable table, int position) {
  // Positions count from 1, so T(table, 16) reads byte 15. The span does not check the index: the
  // table needs at least 16 bytes here.
  return table[static_cast<std::size_t>(position - 1)];
}

// A window of the sample: frame and fill in the role's one attribute.
void SampleWindow(pc::Screen& screen, int left, int top, int right, int bottom, std::uint8_t attr,
                  std::string_view title) {
  DrawPanel(screen, left, top, right, bottom, attr, attr, title);
}

}  // namespace

void DrawSampleScreen(pc::Screen& screen, AttributeTable table) {
  screen.Write(1, 4, "Command line color", T(table, 4));
  // Recolours the whole row, since the text alone covers only part of it.
  screen.SetAttributes(1, 1, 80, T(table, 4));
  screen.Write(2, 61, "Status line color", T(table, 3));
  screen.SetAttributes(2, 1, 80, T(table, 3));

  // Each window fills its rectangle with blanks, so this large one must come before the texts and
  // smaller windows inside it.
  SampleWindow(screen, 1, 3, 80, 18, T(table, 1), "Standard Window");
  screen.Write(14, 4, " ", T(table, 5));
  screen.Write(14, 6, "<- Block cursor and error message color", T(table, 5));
  screen.Write(15, 28, "This is the standard text color", T(table, 1));
  screen.Write(16, 45, "This is the blocked text color", T(table, 2));

  SampleWindow(screen, 4, 4, 27, 6, T(table, 7), "Menus");
  screen.Write(5, 7, "Menu Bar  Menu Item", T(table, 6));
  // Columns 6 to 15 cover "Menu Bar" (7 to 14) and a blank on either side; the next call recolours
  // only the M of "Menu Item" in column 17.
  screen.SetAttributes(5, 6, 10, T(table, 8));
  screen.SetAttributes(5, 17, 1, T(table, 9));

  SampleWindow(screen, 41, 4, 76, 7, T(table, 12), "Message Header");
  screen.Write(5, 43, "Text color", T(table, 10));
  screen.Write(6, 65, "Data color", T(table, 11));

  SampleWindow(screen, 23, 8, 60, 12, T(table, 16), "InputWindow");
  screen.Write(9, 26, "Text color", T(table, 13));
  screen.Write(9, 48, "Data color", T(table, 14));
  screen.Write(10, 33, "Selected item color", T(table, 8));
  screen.Write(11, 33, "Special field color", T(table, 15));
}

void DrawBottomPanel(pc::Screen& screen, bool highlight_background) {
  screen.Fill({1, 19, 80, 25}, kPanelShade, kPanelAttr);
  DrawPanel(screen, 21, 20, 59, 22, kNameAttr, kNameAttr, "Current color set name");
  screen.Write(21, 3, "<+> or <-> to", kPanelAttr);
  screen.Write(22, 2, "cycle selection", kPanelAttr);
  screen.Write(21, 63, "<Esc>  abort", kPanelAttr);
  screen.Write(22, 62, "<Enter> select", kPanelAttr);
  DrawBlinkLabel(screen, highlight_background);
  screen.Write(25, 13, kCommandRowText, kPanelAttr);
}

void DrawBlinkLabel(pc::Screen& screen, bool highlight_background) {
  std::string label = "<Ctrl B> toggle blink ";
  // Both endings are three characters long, so either one fully overwrites the other.
  label += highlight_background ? " On" : "Off";
  screen.Write(24, 27, label, kPanelAttr);
}

void DrawCommandRow(pc::Screen& screen) {
  // A question may have been wider than the key notes, so the shade is restored across the row
  // first.
  screen.Fill({1, 25, 80, 25}, kPanelShade, kPanelAttr);
  screen.Write(25, 13, kCommandRowText, kPanelAttr);
}

void WriteSetName(pc::Screen& screen, std::string_view name) {
  std::string line(name.substr(0, kSetNameCapacity));
  // Padding with blanks wipes the rest of a longer name shown before.
  line.resize(kSetNameCapacity, ' ');
  screen.Write(kSetNameRow, kSetNameColumn, line, kNameAttr);
}

}  // namespace installer
