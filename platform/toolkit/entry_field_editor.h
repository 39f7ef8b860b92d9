#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/pc/backend.h"

namespace toolkit {

// The one-line editor behind the text and number fields of an entry screen: a
// buffer of at most max_length characters shown through a window of `width`
// columns that follows the cursor.
//
// The picture gives one mark per character position:
//   '!'  any character, turned to upper case as it is typed
//   'X'  any character as typed
//   '9'  a digit
//   '#'  a digit or a minus sign
// A picture shorter than max_length repeats its last mark.
class FieldEditor {
 public:
  enum class Result { kIgnored, kMoved, kChanged };

  FieldEditor(int width, int max_length, std::string picture);

  // Starts a visit with the given text: cursor at the start, scrolled home.
  // With select_all the first character typed replaces the whole text (the
  // way number fields are retyped); any other editing key keeps it.
  void Load(std::string_view text, bool select_all);

  // Left, Right, Home, End, Backspace, Del, Ins (insert/overtype), Ctrl+Y
  // (clear) and the characters the picture accepts. Other keys are ignored so
  // that the entry screen can act on them.
  Result HandleKey(pc::Key key);

  const std::string& text() const { return text_; }
  // The part of the text in the visible window, padded with blanks to the width.
  std::string Visible() const;
  // Column of the cursor inside the visible window, 0-based.
  int CursorColumn() const { return cursor_ - scroll_; }
  int cursor() const { return cursor_; }
  bool insert_mode() const { return insert_; }
  void set_insert_mode(bool on) { insert_ = on; }
  bool selected() const { return select_all_; }
  int width() const { return width_; }
  int max_length() const { return max_length_; }

 private:
  bool Accept(std::size_t position, char& c) const;
  void Place(int cursor);
  bool Type(char c);

  int width_;
  int max_length_;
  std::string picture_;
  std::string text_;
  int cursor_ = 0;
  int scroll_ = 0;
  bool insert_ = true;
  bool select_all_ = false;
  bool past_end_ = false;  // a full field with the cursor behind its last character
};

// A picture of n positions that turns every character to upper case.
std::string UpperCasePicture(int n);

}  // namespace toolkit
