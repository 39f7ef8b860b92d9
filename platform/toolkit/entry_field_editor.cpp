/*
 * Edits one line of text kept in a buffer and shown through a window of width_ columns. HandleKey
 * sorts a key into typing, deleting, moving or ignoring and reports which through its Result.
 * Typed characters pass through Type, which checks the picture mark with Accept before it touches
 * the buffer. After a change of text or position Place settles cursor_, scroll_ and past_end_
 * together; changing text_ without it would leave the three out of step.
 */
#include "platform/toolkit/entry_field_editor.h"

#include <algorithm>

#include "platform/dos/code_page_437.h"
#include "platform/pc/bios_keys.h"

namespace toolkit {
namespace {

constexpr std::uint8_t kCtrlY = 0x19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string UpperCasePicture(int n) { return std::string(static_cast<std::size_t>(n), '!'); }

FieldEditor::FieldEditor(int width, int max_length, std::string picture)
    : width_(std::max(1, width)),
      max_length_(std::max(1, max_length)),
      picture_(std::move(picture)) {
  // An empty picture would make picture_.size() - 1 in Accept wrap around, so it gets one mark.
  if (picture_.empty()) picture_.push_back('X');
}

void FieldEditor::Load(std::string_view text, bool select_all) {
  // The string is built before it is assigned, so text may be a view of text_ itself.
  text_ = std::string(text);
  select_all_ = select_all;
  scroll_ = 0;
  Place(0);
}

std::string FieldEditor::Visible() const {
  std::string shown;
  if (static_cast<std::size_t>(scroll_) < text_.size()) {
    shown = text_.substr(static_cast<std::size_t>(scroll_), static_cast<std::size_t>(width_));
  }
  shown.resize(static_cast<std::size_t>(width_), ' ');
  return shown;
}

bool FieldEditor::Accept(std::size_t position, char& c) const {
  const char mark = picture_[std::min(position, picture_.size() - 1)];
  switch (mark) {
    case '!': c = dos::UpperAscii(c); return true;
    case '9': return IsDigit(c);
    case '#': return IsDigit(c) || c == '-';
    default: return true;
  }
}

void FieldEditor::Place(int cursor) {
  // The cursor may stand behind the text, but never past the last position
  // the field can hold: in a full field it rests on the last character and
  // remembers that it is logically behind it, so that Backspace removes that
  // character and typing does not overwrite it.
  const int last = std::min(static_cast<int>(text_.size()), max_length_ - 1);
  // With max_length_ 3 and "abc", Place(3) gives cursor_ 2 and past_end_ true; with "ab", Place(2)
  // gives cursor_ 2, just behind the text, and past_end_ false.
  past_end_ = cursor > last && static_cast<int>(text_.size()) >= max_length_;
  cursor_ = std::clamp(cursor, 0, std::max(0, last));
  if (cursor_ < scroll_) scroll_ = cursor_;
  // With width_ 10 and scroll_ 0, cursor_ 10 gives scroll_ 1: the cursor lands in the last column.
  if (cursor_ >= scroll_ + width_) scroll_ = cursor_ - width_ + 1;
}

bool FieldEditor::Type(char c) {
  if (past_end_) return false;
  const auto pos = static_cast<std::size_t>(cursor_);
  if (!Accept(pos, c)) return false;
  // Overtyping keeps the length, so it also works in a full field, where an insertion is refused.
  const bool overwrite = !insert_ && pos < text_.size();
  if (overwrite) {
    text_[pos] = c;
  } else {
    if (static_cast<int>(text_.size()) >= max_length_) return false;
    text_.insert(pos, 1, c);
  }
  Place(cursor_ + 1);
  return true;
}

FieldEditor::Result FieldEditor::HandleKey(pc::Key key) {
  namespace k = pc::keys;
  const bool was_selected = select_all_;
  if (key.ch >= 0x20 && key.ch != 0x7F) {
    const char c = static_cast<char>(key.ch);
    if (was_selected) {
      // A character the field refuses leaves the selection standing.
      char probe = c;
      if (!Accept(0, probe)) return Result::kIgnored;
      select_all_ = false;
      const std::string before = text_;
      text_.clear();
      Place(0);
      Type(c);
      // Retyping the value that was there reports kMoved, so the caller does not take it for an
      // edit.
      return text_ == before ? Result::kMoved : Result::kChanged;
    }
    return Type(c) ? Result::kChanged : Result::kIgnored;
  }
  if (key == k::kBackspace) {
    select_all_ = false;
    // Here cursor_ stands on the last character, not behind it, so erasing at cursor_ - 1 would
    // take the wrong one.
    if (past_end_) {
      text_.pop_back();
      Place(static_cast<int>(text_.size()));
      return Result::kChanged;
    }
    if (cursor_ == 0) return Result::kIgnored;
    text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
    Place(cursor_ - 1);
    return Result::kChanged;
  }
  if (key.ch == kCtrlY) {
    select_all_ = false;
    if (text_.empty()) return Result::kIgnored;
    text_.clear();
    scroll_ = 0;
    Place(0);
    return Result::kChanged;
  }
  if (!key.extended()) return Result::kIgnored;
  if (key == k::kDel) {
    select_all_ = false;
    // Del takes the character under the cursor, also the last one of a full field.
    if (static_cast<std::size_t>(cursor_) >= text_.size()) return Result::kIgnored;
    text_.erase(static_cast<std::size_t>(cursor_), 1);
    Place(cursor_);
    return Result::kChanged;
  }
  if (key == k::kLeft) {
    Place(cursor_ - 1);
  } else if (key == k::kRight) {
    Place(cursor_ + 1);
  } else if (key == k::kHome) {
    Place(0);
  } else if (key == k::kEnd) {
    Place(static_cast<int>(text_.size()));
  } else if (key == k::kIns) {
    insert_ = !insert_;
  } else {
    return Result::kIgnored;
  }
  select_all_ = false;
  return Result::kMoved;
}

}  // namespace toolkit
