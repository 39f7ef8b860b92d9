/*
 * Runs a form of fields on a page that may be taller than its window. Run reads keys and turns
 * them into moves between fields or hands them to the current one. EnterField opens an editor for
 * a text or number field; the typed text stays there until LeaveField checks it and passes it to
 * the field's setter. Yes/no and choice fields have no editor and change their value at once. A
 * refused value makes LeaveField return false, which keeps the user in the field and the screen
 * running. Drawing translates page rows through top_, the first page row shown.
 */
#include "platform/toolkit/entry_screen.h"

#include <algorithm>
#include <charconv>

#include "platform/pc/bios_keys.h"

namespace toolkit {
namespace {

constexpr std::uint8_t kEnterChar = 13;
constexpr std::uint8_t kCtrlEnterChar = 10;
constexpr std::uint8_t kTabChar = 9;
constexpr std::uint8_t kEscChar = 27;
constexpr std::uint8_t kCtrlK = 0x0B;
constexpr std::uint8_t kCtrlD = 0x04;
constexpr std::uint8_t kCtrlQ = 0x11;

constexpr int kErrorNoFields = 3;
constexpr std::string_view kNoFieldsText = "No fields to edit";

// Cuts or pads to exactly width columns, so a shorter value overwrites what a longer one left on
// the screen.
std::string Fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
  return text;
}

// A number as typed: optional minus sign, then digits only (blanks around it
// are allowed). Empty or anything else is no number.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error code catches a value too large for 64 bits, the end check leftovers such as the "-2"
  // in "1-2".
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// Returns null when the frame reaches outside the screen or has no room inside its border.
std::unique_ptr<EntryScreen> EntryScreen::Create(pc::Pc& pc, pc::Rect frame, Palette palette,
                                                 int page_rows) {
  const pc::Rect whole = pc.screen.Whole();
  const bool inside = frame.left >= whole.left && frame.top >= whole.top &&
                      frame.right <= whole.right && frame.bottom <= whole.bottom;
  // A frame needs at least one row and one column inside it.
  if (!inside || frame.width() < 3 || frame.height() < 3) return nullptr;
  return std::unique_ptr<EntryScreen>(new EntryScreen(pc, frame, palette, page_rows));
}

EntryScreen::EntryScreen(pc::Pc& pc, pc::Rect frame, Palette palette, int page_rows)
    : pc_(pc), window_(frame, palette), page_rows_(std::max(page_rows, frame.height() - 2)) {}

// Rows and columns count from 1. In an interior 40 wide, a width of 10 fits at column 31 (31 + 10
// - 1 = 40) but not at 32. The row is checked against the page, not the window, because the page
// scrolls.
bool EntryScreen::Fits(int row, int col, int width) const {
  return row >= 1 && row <= page_rows_ && col >= 1 && width >= 1 &&
         col + width - 1 <= window_.interior().width();
}

bool EntryScreen::AddText(int row, int col, std::string text) {
  // Fits refuses a width of 0, so an empty text is checked as if it took one column.
  if (!Fits(row, col, std::max(1, static_cast<int>(text.size())))) return false;
  texts_.push_back({row, col, std::move(text)});
  return true;
}

EntryScreen::Field EntryScreen::NewField(EntryFieldKind kind, int row, int col, int width,
                                         int help_topic) {
  Field f;
  f.kind = kind;
  f.row = row;
  f.col = col;
  f.width = width;
  f.help_topic = help_topic;
  return f;
}

// The index returned is the number by which the other methods, and a choice field's format hook,
// know the field; -1 means it was not added.
int EntryScreen::AddField(Field field) {
  if (!Fits(field.row, field.col, field.width)) return -1;
  fields_.push_back(std::move(field));
  return static_cast<int>(fields_.size()) - 1;
}

int EntryScreen::AddTextField(int row, int col, int width, std::string picture,
                              std::function<std::string()> get,
                              std::function<void(std::string_view)> set, int help_topic) {
  if (picture.empty() || !get || !set) return -1;
  Field f = NewField(EntryFieldKind::kText, row, col, width, help_topic);
  // The picture's length sets how much the field holds. It may exceed width, and then the editor
  // scrolls.
  f.max_length = static_cast<int>(picture.size());
  f.picture = std::move(picture);
  f.get_text = std::move(get);
  f.set_text = std::move(set);
  return AddField(std::move(f));
}

int EntryScreen::AddYesNoField(int row, int col, std::function<bool()> get,
                               std::function<void(bool)> set, int help_topic) {
  if (!get || !set) return -1;
  Field f = NewField(EntryFieldKind::kYesNo, row, col, 1, help_topic);
  f.get_bool = std::move(get);
  f.set_bool = std::move(set);
  return AddField(std::move(f));
}

int EntryScreen::AddNumberField(int row, int col, int digits, std::int64_t min, std::int64_t max,
                                std::function<std::int64_t()> get,
                                std::function<void(std::int64_t)> set, int help_topic) {
  // Eighteen digits at most, since any such number fits a signed 64-bit integer, while nineteen
  // nines would not.
  if (digits < 1 || digits > 18 || min > max || !get || !set) return -1;
  Field f = NewField(EntryFieldKind::kNumber, row, col, digits, help_topic);
  f.max_length = digits;
  // Only a range that reaches below zero lets the minus sign in.
  f.picture.assign(static_cast<std::size_t>(digits), '9');
  // The sign uses up one of the digits: with digits 4 and a negative min the picture is "#999", so
  // -999 is the lowest value that can be typed.
  if (min < 0) f.picture[0] = '#';
  f.min = min;
  f.max = max;
  f.get_number = std::move(get);
  f.set_number = std::move(set);
  return AddField(std::move(f));
}

int EntryScreen::AddChoiceField(int row, int col, int width, ChoiceHook format, int help_topic) {
  // The one hook serves for reading and changing: step 0 asks for the text to show, +1 and -1 ask
  // for the next or previous choice.
  if (!format) return -1;
  Field f = NewField(EntryFieldKind::kChoice, row, col, width, help_topic);
  f.format = std::move(format);
  return AddField(std::move(f));
}

// ---- Drawing ----

bool EntryScreen::ScreenPos(int page_row, int page_col, int& row, int& col) const {
  // With top_ 5 and 10 interior rows, page rows 5 to 14 are visible and page row 7 lands on in.top
  // + 2. For other rows the result is false and row and col stay untouched.
  const pc::Rect in = window_.interior();
  if (page_row < top_ || page_row >= top_ + in.height()) return false;
  row = in.top + (page_row - top_);
  col = in.left + page_col - 1;
  return true;
}

std::string EntryScreen::FieldText(int field) const {
  const Field& f = fields_[Index(field)];
  // While a field is being edited its getter still gives the old value, so the editor's window is
  // shown instead.
  const bool editing = field == current_ && editor_.has_value();
  switch (f.kind) {
    case EntryFieldKind::kText: return editing ? editor_->Visible() : Fit(f.get_text(), f.width);
    case EntryFieldKind::kNumber:
      return editing ? editor_->Visible() : Fit(std::to_string(f.get_number()), f.width);
    case EntryFieldKind::kYesNo: return f.get_bool() ? "Y" : "N";
    case EntryFieldKind::kChoice: return Fit(f.format(field, 0), f.width);
  }
  return {};
}

void EntryScreen::DrawField(int field, bool current) {
  const Field& f = fields_[Index(field)];
  int row = 0, col = 0;
  if (!ScreenPos(f.row, f.col, row, col)) return;
  const Palette& p = window_.palette();
  pc_.screen.Write(row, col, FieldText(field), current ? p.select : p.field);
}

void EntryScreen::DrawScrollBar() {
  if (!scroll_bar_) return;
  const pc::Rect& r = window_.rect();
  // The qualifier is needed: inside the class the plain name finds this member function, which
  // hides the free one.
  toolkit::DrawScrollBar(pc_.screen, r.right, r.top + 1, r.bottom - 1, current_, field_count(),
                         window_.palette().frame);
}

void EntryScreen::DrawPage() {
  window_.Draw(pc_.screen);
  const pc::Rect in = window_.interior();
  for (const Text& t : texts_) {
    int row = 0, col = 0;
    if (!ScreenPos(t.row, t.col, row, col)) continue;
    const int room = in.right - col + 1;
    pc_.screen.Write(row, col, std::string_view(t.text).substr(0, static_cast<std::size_t>(room)),
                     window_.palette().body);
  }
  for (int i = 0; i < field_count(); ++i) DrawField(i, i == current_);
  DrawScrollBar();
}

void EntryScreen::PlaceCursor() {
  const Field& f = fields_[Index(current_)];
  int row = 0, col = 0;
  if (!ScreenPos(f.row, f.col, row, col)) return;
  if (editor_) {
    pc_.screen.SetCursor(row, col + editor_->CursorColumn());
    pc_.screen.SetCursorShape(editor_->insert_mode() ? pc::CursorShape::kInsert
                                                     : pc::CursorShape::kNormal);
  } else {
    pc_.screen.SetCursor(row, col);
    pc_.screen.SetCursorShape(pc::CursorShape::kNormal);
  }
}

void EntryScreen::Draw() {
  // Without fields, current_ has nothing to index.
  if (!fields_.empty()) BringIntoView(current_);
  DrawPage();
}

void EntryScreen::Erase() { window_.Erase(pc_.screen); }

void EntryScreen::RedrawField(int field) {
  if (field < 0 || field >= field_count()) return;
  if (field == current_ && editor_) {
    const Field& f = fields_[Index(field)];
    // Loads the getter's value afresh, so text typed but not yet stored is dropped in favour of
    // what the program has set.
    editor_->Load(f.kind == EntryFieldKind::kText ? f.get_text() : std::to_string(f.get_number()),
                  f.kind == EntryFieldKind::kNumber);
  }
  if (window_.shown()) DrawField(field, field == current_);
}

void EntryScreen::SetCurrentField(int field) {
  // An open editor holds the text of current_; switching fields under it would store that text in
  // the wrong one.
  if (field >= 0 && field < field_count() && !editor_) current_ = field;
}

// ---- Scrolling ----

void EntryScreen::ScrollTo(int top) {
  // For a page of 30 rows with 10 visible the last top is 21, which shows rows 21 to 30.
  const int last_top = std::max(1, page_rows_ - visible_rows() + 1);
  top = std::clamp(top, 1, last_top);
  if (top == top_) return;
  top_ = top;
  if (window_.shown()) DrawPage();
}

void EntryScreen::BringIntoView(int field) {
  const int row = fields_[Index(field)].row;
  const int height = visible_rows();
  // The first and the last field also bring the top and the end of the page
  // into view when they can, so whatever stands above or below them is seen.
  if (field == 0 && row <= height) {
    ScrollTo(1);
  } else if (field == field_count() - 1 && row > page_rows_ - height) {
    ScrollTo(page_rows_ - height + 1);
  } else if (row < top_) {
    ScrollTo(row);
  } else if (row >= top_ + height) {
    // Scrolls just far enough: row 25 with height 10 gives top 16, so the field is on the bottom
    // row.
    ScrollTo(row - height + 1);
  }
}

// ---- Moving between fields ----

void EntryScreen::EnterField() {
  BringIntoView(current_);
  modified_ = false;
  clicked_ = false;
  const Field& f = fields_[Index(current_)];
  if (f.kind == EntryFieldKind::kText || f.kind == EntryFieldKind::kNumber) {
    editor_.emplace(f.width, f.max_length, f.picture);
    // A new editor starts in insert mode, so the mode LeaveField saved from the previous one is
    // carried over.
    editor_->set_insert_mode(insert_mode_);
    // A number is usually retyped whole: the first digit replaces it.
    editor_->Load(f.kind == EntryFieldKind::kText ? f.get_text() : std::to_string(f.get_number()),
                  f.kind == EntryFieldKind::kNumber);
  } else {
    editor_.reset();
  }
  // Called once the editor is loaded and before the field is drawn, so a value the hook changes
  // through RedrawField is what appears.
  if (on_entry_) on_entry_(*this);
  DrawField(current_, true);
  DrawScrollBar();
}

bool EntryScreen::LeaveField() {
  const Field& f = fields_[Index(current_)];
  // An untouched field is passed through as it is, even holding a value the
  // field would not accept: only what the user types is checked.
  if (editor_ && modified_) {
    if (f.kind == EntryFieldKind::kNumber) {
      // The picture checks a character only where it is typed. In a "#999" field a second minus
      // inserted before "-5" gives "--5", which is stopped here.
      const auto value = ParseNumber(editor_->text());
      if (!value || *value < f.min || *value > f.max) {
        if (on_error_) {
          if (value) {
            on_error_(kEntryErrorRange, kEntryRangeText);
          } else {
            on_error_(kEntryErrorNumber, kEntryNumberText);
          }
        }
        // Selects the refused text, so the next accepted character replaces it. modified_ stays
        // true, so another attempt to leave is checked again.
        editor_->Load(editor_->text(), true);
        DrawField(current_, true);
        return false;
      }
      f.set_number(*value);
    } else {
      f.set_text(editor_->text());
    }
  }
  if (editor_) insert_mode_ = editor_->insert_mode();
  // The value is stored and the editor gone before the exit hook runs, so the hook and the redraw
  // below both see the field through its getter.
  editor_.reset();
  if (on_exit_) on_exit_(*this);
  DrawField(current_, false);
  return true;
}

// Returns false when the current field refuses to be left. Moving to the field already current
// counts as success, without a check, a store or a hook.
bool EntryScreen::MoveTo(int field, std::optional<int> top) {
  field = std::clamp(field, 0, field_count() - 1);
  if (field == current_) {
    if (top) {
      ScrollTo(*top);
      BringIntoView(current_);
    }
    return true;
  }
  if (!LeaveField()) return false;
  current_ = field;
  // Scrolls before EnterField, whose BringIntoView then corrects the position where the new field
  // needs it.
  if (top) ScrollTo(*top);
  EnterField();
  return true;
}

// Searches by index for the first field at least the given distance away. With fields on rows 1,
// 3, 12 and 14, going 10 rows down from the first seeks row 11 and finds the one on 12; going 10
// up from the last seeks row 4 and finds the one on 3. If none is that far, the last or first
// field is taken.
int EntryScreen::FieldAtOffset(int from, int rows) const {
  const int target = fields_[Index(from)].row + rows;
  if (rows > 0) {
    for (int i = from; i < field_count(); ++i) {
      if (fields_[Index(i)].row >= target) return i;
    }
    return field_count() - 1;
  }
  for (int i = from; i >= 0; --i) {
    if (fields_[Index(i)].row <= target) return i;
  }
  return 0;
}

// ---- Keys ----

void EntryScreen::HandleClick() {
  const pc::MouseClick click = pc_.backend.last_click();
  const pc::Rect in = window_.interior();
  if (click.row < in.top || click.row > in.bottom || click.col < in.left || click.col > in.right) {
    return;
  }
  const int page_row = top_ + (click.row - in.top);
  const int page_col = click.col - in.left + 1;
  for (int i = 0; i < field_count(); ++i) {
    const Field& f = fields_[Index(i)];
    if (f.row != page_row || page_col < f.col || page_col >= f.col + f.width) continue;
    // If the current field holds a refused value, the click has no further effect.
    if (i != current_ && !MoveTo(i)) return;
    if (f.kind == EntryFieldKind::kChoice) {
      f.format(i, +1);
      // Set after MoveTo, because EnterField clears both flags.
      modified_ = true;
      clicked_ = true;
      DrawField(i, true);
    }
    return;
  }
}

void EntryScreen::HandleFieldKey(pc::Key key) {
  const Field& f = fields_[Index(current_)];
  switch (f.kind) {
    case EntryFieldKind::kText:
    case EntryFieldKind::kNumber:
      if (editor_->HandleKey(key) == FieldEditor::Result::kChanged) modified_ = true;
      break;
    case EntryFieldKind::kYesNo: {
      const char c = static_cast<char>(key.ch);
      if (c != 'Y' && c != 'y' && c != 'N' && c != 'n') break;
      const bool yes = c == 'Y' || c == 'y';
      // The setter is called only for a real change; typing the letter already shown leaves
      // modified_ alone.
      if (yes != f.get_bool()) {
        f.set_bool(yes);
        modified_ = true;
      }
      break;
    }
    case EntryFieldKind::kChoice:
      if (key.ch == ' ' || key.ch == '+') {
        f.format(current_, +1);
        modified_ = true;
      } else if (key.ch == '-') {
        f.format(current_, -1);
        modified_ = true;
      }
      break;
  }
  DrawField(current_, true);
}

bool EntryScreen::HandleCtrlK() {
  // The second key is consumed even when it completes no command. Ctrl+D and Ctrl+Q count as well
  // as the plain letters.
  const pc::Key second = pc_.keyboard.ReadKey();
  const std::uint8_t c = second.ch;
  const bool done = c == kCtrlD || c == kCtrlQ || c == 'd' || c == 'D' || c == 'q' || c == 'Q';
  return done && LeaveField();
}

EntryCommand EntryScreen::Run() {
  last_command_ = EntryCommand::kNone;
  if (fields_.empty()) {
    if (on_error_) on_error_(kErrorNoFields, kNoFieldsText);
    return last_command_ = EntryCommand::kError;
  }
  const int saved_row = pc_.screen.cursor_row();
  const int saved_col = pc_.screen.cursor_col();
  const pc::CursorShape saved_shape = pc_.screen.cursor_shape();
  // Clicks are asked for only while the screen runs, and the request ends on
  // every way out, a hook's exception included.
  struct MouseReporting {
    pc::Backend& backend;
    explicit MouseReporting(pc::Backend& b) : backend(b) { backend.SetMouseReporting(true); }
    ~MouseReporting() { backend.SetMouseReporting(false); }
    MouseReporting(const MouseReporting&) = delete;
    MouseReporting& operator=(const MouseReporting&) = delete;
  } reporting(pc_.backend);
  if (!window_.shown()) Draw();
  EnterField();

  namespace k = pc::keys;
  const int last = field_count() - 1;
  while (last_command_ == EntryCommand::kNone) {
    PlaceCursor();
    const pc::Key key = pc_.keyboard.ReadKey();
    if (key == pc::Key{0, pc::kMouseClickScan}) {
      HandleClick();
    } else if (key == k::F(1)) {
      const int topic = fields_[Index(current_)].help_topic;
      if (topic != 0 && on_help_) {
        on_help_(topic);
        // The whole page is drawn again, whatever the help hook put over it.
        DrawPage();
      }
    } else if (key.ch == kEscChar || key.ch == kCtrlEnterChar) {
      // Esc does not discard: like Ctrl+Enter it goes through LeaveField, so typed text is checked
      // and stored, and a refused value keeps the screen open.
      if (LeaveField()) last_command_ = EntryCommand::kDone;
    } else if (key.ch == kCtrlK) {
      if (HandleCtrlK()) last_command_ = EntryCommand::kDone;
    } else if (key.ch == kEnterChar || key.ch == kTabChar || key == k::kDown) {
      // On the last field the target is the current one, so MoveTo does nothing; Enter there does
      // not end the screen.
      MoveTo(std::min(current_ + 1, last));
    } else if (key == k::kShiftTab || key == k::kUp) {
      MoveTo(std::max(current_ - 1, 0));
    } else if (key == k::kPgDn) {
      // Moves the field and the page by one window height. The test keeps the page from scrolling
      // when there is no further field to go to; ScrollTo limits a top beyond the page's end.
      if (current_ < last) MoveTo(FieldAtOffset(current_, visible_rows()), top_ + visible_rows());
    } else if (key == k::kPgUp) {
      if (current_ > 0) MoveTo(FieldAtOffset(current_, -visible_rows()), top_ - visible_rows());
    } else if (key == k::kCtrlPgUp) {
      MoveTo(0);
    } else if (key == k::kCtrlPgDn) {
      MoveTo(last);
    } else {
      HandleFieldKey(key);
    }
  }

  // Only the cursor is put back; the window stays on the screen until Erase.
  pc_.screen.SetCursor(saved_row, saved_col);
  pc_.screen.SetCursorShape(saved_shape);
  return last_command_;
}

}  // namespace toolkit
