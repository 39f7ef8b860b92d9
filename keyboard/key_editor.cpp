#include "keyboard/key_editor.h"

#include <algorithm>
#include <string>

#include "keyboard/capture.h"
#include "keyboard/console_prompts.h"
#include "keyboard/key_cell_view.h"
#include "reader/display_order.h"

namespace keyboard {

namespace {

constexpr char kDoubleLine = static_cast<char>(0xCD);
constexpr char kSingleLine = static_cast<char>(0xC4);
constexpr int kLastPosition = static_cast<int>(kDisplayPositions);
constexpr int kPageStep = 21;

// The editor's key codes, as the key reader delivers them.
enum EditorCode : std::uint8_t {
  kCodeEnd = 2,       // End, Ctrl+B
  kCodePageDown = 3,  // PgDn, Ctrl+C
  kCodeRight = 4,     // Right, Ctrl+D
  kCodeUp = 5,        // Up, Ctrl+E
  kCodePageUp = 18,   // PgUp, Ctrl+R
  kCodeLeft = 19,     // Left, Ctrl+S
  kCodeHome = 20,     // Home, Ctrl+T
  kCodeUpToo = 23,    // Ctrl+W
  kCodeDown = 24,     // Down, Ctrl+X
  kCodeDownToo = 26,  // Ctrl+Z
  kCodeEnter = 13,
  kCodeEsc = 27,
  kCodeRestore = 'R',
};

std::string EditorKeyLine() {
  std::string line = "\x18-\x19";
  line += "-scroll  PgUp-PgDn-page  ";
  line += "\x11\xD9";
  line += "-modify  R-restore defaults  ESC-exit";
  return line;
}

std::string CaptureKeyLine() {
  std::string line = "\x1B";
  line += "-backspace  C-clear  R-restore  ";
  line += "\x11\xD9";
  line += "-accept edit  <Scroll Lock> literal";
  return line;
}

class KeyEditor {
 public:
  KeyEditor(ScreenLayer& layer, CommandTable& table, const CommandTable& restore)
      : layer_(layer), table_(table), restore_(restore) {}

  void Run() {
    DrawEditorKeyLine(layer_);
    DrawList();
    bool leave = false;
    while (!leave) {
      const KeyCell& cell = CurrentCell();
      layer_.pc().screen.SetCursor(Row(), cell.first_column);
      switch (ReadEditorKey(layer_)) {
        case kCodeEnter: Capture(); break;
        case kCodeUp:
        case kCodeUpToo: Up(); break;
        case kCodeDown:
        case kCodeDownToo: Down(); break;
        case kCodeLeft: secondary_ = false; break;
        case kCodeRight: secondary_ = true; break;
        case kCodePageUp: PageUp(); break;
        case kCodePageDown: PageDown(); break;
        case kCodeHome: Home(); break;
        case kCodeEnd: End(); break;
        case kCodeRestore:
          table_ = restore_;
          DrawList();
          break;
        case kCodeEsc: leave = true; break;
        default: break;  // Ctrl+A, Ctrl+F, Backspace and "C" do nothing here
      }
    }
  }

 private:
  int Row() const { return kFirstListRow + position_ - top_; }
  std::uint8_t Code() const { return CodeAtPosition(position_); }
  KeyCell& CurrentCell() {
    CommandEntry& command = table_[Code()];
    return secondary_ ? command.secondary : command.primary;
  }

  void DrawList() {
    for (int row = kFirstListRow; row <= kLastListRow; ++row) {
      DrawListRow(layer_, table_, top_ + row - kFirstListRow, row);
    }
  }

  pc::Rect ListRect() const { return {1, kFirstListRow, pc::Screen::kColumns, kLastListRow}; }

  void Up() {
    if (position_ <= 1) return;
    --position_;
    if (position_ < top_) {
      top_ = position_;
      layer_.pc().screen.InsertLine(ListRect(), kFirstListRow, layer_.attributes().frame);
      DrawListRow(layer_, table_, position_, kFirstListRow);
    }
  }

  void Down() {
    if (position_ >= kLastPosition) return;
    ++position_;
    if (Row() > kLastListRow) {
      ++top_;
      layer_.pc().screen.DeleteLine(ListRect(), kFirstListRow, layer_.attributes().frame);
      DrawListRow(layer_, table_, position_, kLastListRow);
    }
  }

  void PageUp() {
    if (position_ <= 1) return;
    const int old_top = top_;
    for (int step = 0; step < kPageStep && position_ > 1; ++step) {
      --position_;
      top_ = std::min(top_, position_);
    }
    if (top_ != old_top) DrawList();
  }

  void PageDown() {
    if (position_ >= kLastPosition) return;
    const int old_top = top_;
    for (int step = 0; step < kPageStep && position_ < kLastPosition; ++step) {
      ++position_;
      if (Row() > kLastListRow) ++top_;
    }
    if (top_ != old_top) DrawList();
  }

  void Home() {
    if (position_ <= 1) return;
    position_ = 1;
    top_ = 1;
    secondary_ = false;
    DrawList();
  }

  void End() {
    if (position_ >= kLastPosition) return;
    position_ = kLastPosition;
    top_ = kLastTopPosition;
    secondary_ = true;
    DrawList();
  }

  void Capture() {
    if (Code() == kSeparatorRow) return;
    const AttributeSet& attrs = layer_.attributes();
    layer_.WriteCentredRow(2, attrs.editing, CaptureKeyLine());
    KeyCell copy = CurrentCell();
    const int row = Row();
    // Esc ends the capture like Enter; it does not leave the editor. A mark,
    // once set, stays until R restores the table: a cell accepted unaltered
    // after a change is still a change, for the conflict check and the help.
    const bool altered = CaptureSequence(layer_, copy, row).changed;
    copy.changed = copy.changed || altered;
    if (altered) copy.conflict = false;
    DrawCell(layer_, copy, row, CellAttribute(attrs, copy));
    layer_.WriteCentredRow(2, attrs.frame, EditorKeyLine());
    CurrentCell() = copy;
  }

  ScreenLayer& layer_;
  CommandTable& table_;
  const CommandTable& restore_;
  int top_ = 1;
  int position_ = 1;
  bool secondary_ = false;
};

}  // namespace

void DrawEditorKeyLine(ScreenLayer& layer) {
  const std::uint8_t frame = layer.attributes().frame;
  layer.WriteCentredRow(2, frame, EditorKeyLine());
  layer.FastWrite(std::string(pc::Screen::kColumns, kDoubleLine), 3, 1, frame);
}

void DrawListRow(ScreenLayer& layer, const CommandTable& table, int position, int row) {
  const AttributeSet& attrs = layer.attributes();
  const std::uint8_t code = CodeAtPosition(position);
  if (code == kSeparatorRow) {
    layer.FastWrite(std::string(pc::Screen::kColumns, kSingleLine), row, 1, attrs.frame);
    return;
  }
  const CommandEntry& command = table[code];
  layer.ClearToEndOfRow(row, 1, attrs.frame);
  layer.FastWrite(command.name, row, 1, attrs.frame);
  layer.FastWrite("P:", row, 28, attrs.frame);
  DrawCell(layer, command.primary, row, CellAttribute(attrs, command.primary));
  layer.FastWrite("S:", row, 54, attrs.frame);
  DrawCell(layer, command.secondary, row, CellAttribute(attrs, command.secondary));
}

void RunKeyEditor(ScreenLayer& layer, CommandTable& table, const CommandTable& restore) {
  KeyEditor(layer, table, restore).Run();
}

}  // namespace keyboard
