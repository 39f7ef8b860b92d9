#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/toolkit/entry_field_editor.h"
#include "platform/toolkit/help_hook.h"
#include "platform/toolkit/window.h"

namespace toolkit {

// How a run of an entry screen ended.
enum class EntryCommand { kNone, kDone, kError };

// Codes and texts the entry screen reports through its error hook.
inline constexpr int kEntryErrorRange = 1;
inline constexpr int kEntryErrorNumber = 2;
inline constexpr std::string_view kEntryRangeText = "Value not in valid range";
inline constexpr std::string_view kEntryNumberText = "Invalid number";

enum class EntryFieldKind { kText, kYesNo, kNumber, kChoice };

// A framed window over a virtual page of rows, holding plain texts and fields.
// Positions are (row, column) on the page: row 1 is the first row inside the
// frame when the page is scrolled to its top, column 1 the first column inside
// the frame. The page scrolls vertically so the current field stays in view.
//
// Fields are bound to the program's variables through get/set functions, so a
// field can edit a plain variable or bytes inside a record alike. Text and
// number fields hand their value over when the user leaves them (a number only
// once it is valid); yes/no and choice fields change their variable at once.
class EntryScreen {
 public:
  using Hook = std::function<void(EntryScreen& screen)>;
  using ErrorHook = std::function<void(int code, std::string_view text)>;
  using HelpHook = toolkit::HelpHook;
  // Formats a choice field: step 0 only formats, +1 ("+", Space, a click) and
  // -1 ("-") ask the program to change its value first. Returns the text shown.
  using ChoiceHook = std::function<std::string(int field, int step)>;

  // The window frame `frame` and a page of `page_rows` rows (at least the
  // window's inner height). Nothing when the window does not fit the screen
  // or has no room inside.
  static std::unique_ptr<EntryScreen> Create(pc::Pc& pc, pc::Rect frame, Palette palette,
                                             int page_rows);

  void SetTitle(std::string title) { window_.SetTitle(std::move(title)); }
  // A note on the bottom edge of the frame, such as where help is.
  void SetNote(std::string note) { window_.SetFooter(std::move(note)); }
  // A vertical scroll bar on the right edge of the frame.
  void SetScrollBar(bool on) { scroll_bar_ = on; }

  void SetFieldEntryHook(Hook hook) { on_entry_ = std::move(hook); }
  void SetFieldExitHook(Hook hook) { on_exit_ = std::move(hook); }
  void SetErrorHook(ErrorHook hook) { on_error_ = std::move(hook); }
  void SetHelpHook(HelpHook hook) { on_help_ = std::move(hook); }

  // Plain text on the page. False when it does not fit.
  bool AddText(int row, int col, std::string text);

  // Fields return their field number (0, 1, ... in the order added), or -1
  // when the field does not fit the page. A help topic of 0 shows no help.
  int AddTextField(int row, int col, int width, std::string picture,
                   std::function<std::string()> get, std::function<void(std::string_view)> set,
                   int help_topic);
  int AddYesNoField(int row, int col, std::function<bool()> get, std::function<void(bool)> set,
                    int help_topic);
  int AddNumberField(int row, int col, int digits, std::int64_t min, std::int64_t max,
                     std::function<std::int64_t()> get, std::function<void(std::int64_t)> set,
                     int help_topic);
  int AddChoiceField(int row, int col, int width, ChoiceHook format, int help_topic);

  // Runs until the user ends the screen (Esc, Ctrl+Enter, Ctrl+K Ctrl+D,
  // Ctrl+K Ctrl+Q: the done command). Draws the screen first if it is not
  // shown; a later run goes on at the field where the last one stopped.
  EntryCommand Run();
  EntryCommand last_command() const { return last_command_; }

  // For the hooks: the current field (during the exit hook, the one being
  // left), whether the user changed it in this visit, and whether a mouse
  // click stepped it.
  int CurrentField() const { return current_; }
  bool FieldModified() const { return modified_; }
  bool FieldClicked() const { return clicked_; }

  // Draws a field again from its variable, after the program changed it.
  void RedrawField(int field);
  // Makes another field current before the next run.
  void SetCurrentField(int field);

  int field_count() const { return static_cast<int>(fields_.size()); }
  EntryFieldKind field_kind(int field) const { return fields_.at(Index(field)).kind; }
  // The first page row in view.
  int top_row() const { return top_; }
  int visible_rows() const { return window_.interior().height(); }

  void Draw();
  void Erase();

 private:
  EntryScreen(pc::Pc& pc, pc::Rect frame, Palette palette, int page_rows);

  struct Text {
    int row, col;
    std::string text;
  };
  struct Field {
    EntryFieldKind kind = EntryFieldKind::kText;
    int row = 0, col = 0, width = 0;
    int help_topic = 0;
    std::string picture;
    int max_length = 0;
    std::int64_t min = 0, max = 0;
    std::function<std::string()> get_text;
    std::function<void(std::string_view)> set_text;
    std::function<bool()> get_bool;
    std::function<void(bool)> set_bool;
    std::function<std::int64_t()> get_number;
    std::function<void(std::int64_t)> set_number;
    ChoiceHook format;
  };

  static std::size_t Index(int field) { return static_cast<std::size_t>(field); }
  bool Fits(int row, int col, int width) const;
  static Field NewField(EntryFieldKind kind, int row, int col, int width, int help_topic);
  int AddField(Field field);

  bool ScreenPos(int page_row, int page_col, int& row, int& col) const;
  std::string FieldText(int field) const;
  void DrawPage();
  void DrawField(int field, bool current);
  void DrawScrollBar();
  void PlaceCursor();

  void ScrollTo(int top);
  void BringIntoView(int field);
  void EnterField();
  bool LeaveField();
  bool MoveTo(int field, std::optional<int> top = std::nullopt);
  void HandleClick();
  void HandleFieldKey(pc::Key key);
  int FieldAtOffset(int from, int rows) const;
  bool HandleCtrlK();

  pc::Pc& pc_;
  Window window_;
  int page_rows_;
  bool scroll_bar_ = false;
  std::vector<Text> texts_;
  std::vector<Field> fields_;
  Hook on_entry_;
  Hook on_exit_;
  ErrorHook on_error_;
  HelpHook on_help_;

  int current_ = 0;
  int top_ = 1;
  bool modified_ = false;
  bool clicked_ = false;
  bool insert_mode_ = true;
  std::optional<FieldEditor> editor_;
  EntryCommand last_command_ = EntryCommand::kNone;
};

}  // namespace toolkit
