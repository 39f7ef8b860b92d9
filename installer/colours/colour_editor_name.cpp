/*
 * Reads a set name typed on the bottom panel's name line and returns it moved towards the middle.
 * The text is a fixed field of 28 characters: an insertion drops the last one, a deletion adds a
 * blank, and x stays within 0 to 27, so indexing at the cursor stays in range. Esc empties the
 * text, which tells the caller that the entry was cancelled.
 */
#include "installer/colours/colour_editor_name.h"

#include "installer/colours/colour_editor_popup.h"
#include "installer/colours/colour_editor_sample.h"
#include "reader/colour_library.h"

namespace installer {

namespace {

using namespace popup_keys;

constexpr int kNameRow = 21;
constexpr int kNameColumn = 26;
constexpr int kWidth = static_cast<int>(kSetNameCapacity);
constexpr std::uint8_t kEntryAttr = 0x7F;

// ReadPopupKey turns letters into capitals before testing this set, so names come out in capitals.
PopupKeySet NameKeys() {
  PopupKeySet keys =
      MakeKeySet({kCtrlB, kCtrlD, kBackspace, kEnter, kCtrlN, kCtrlS, kCtrlT, kCtrlZ});
  for (int c = ' '; c <= '~'; ++c) keys.set(static_cast<std::size_t>(c));
  return keys;
}

std::size_t At(int x) { return static_cast<std::size_t>(x); }

// Takes the character out at x and closes the gap with a blank at the end.
void DeleteAt(std::string& text, int x) {
  text.erase(At(x), 1);
  text.push_back(' ');
}

}  // namespace

std::string ShiftNameRight(std::string text) {
  // "ABCD" and 24 blanks take eight steps: k falls from 28 to 12 while the name moves to indices 8
  // to 11, where the probe meets the D. The test for k > 2 keeps the unsigned k from wrapping; a
  // blank text ends that way, and an empty one comes back empty.
  for (std::size_t k = text.size(); k > 0 && text[k - 1] == ' '; k = k > 2 ? k - 2 : 0) {
    text.insert(text.begin(), ' ');
    text.pop_back();
  }
  return text;
}

std::string RunSetNameEntry(pc::Pc& pc) {
  pc::Screen& screen = pc.screen;
  const PopupKeySet keys = NameKeys();
  // Esc gives the line back as it was, so the name of the set on show stays.
  const pc::SavedRect before =
      screen.Save({kNameColumn, kNameRow, kNameColumn + kWidth - 1, kNameRow});
  std::string text(kSetNameCapacity, ' ');
  int x = 0;
  bool insert = true;
  bool done = false;
  while (!done) {
    screen.SetCursor(kNameRow, kNameColumn + x);
    screen.SetCursorShape(insert ? pc::CursorShape::kInsert : pc::CursorShape::kNormal);
    screen.Write(kNameRow, kNameColumn, text, kEntryAttr);
    std::uint8_t key = ReadPopupKey(pc.keyboard, keys);
    switch (key) {
      case kEnter: done = true; break;
      case kEsc:
        text.clear();
        done = true;
        break;
      case kCtrlS:
        if (x > 0) --x;
        break;
      case kCtrlD:
        if (x < kWidth - 1) ++x;
        break;
      case kCtrlT: x = 0; break;
      case kCtrlB:
        // Stops on the last character that is not a blank, not after it; a blank line gives 0.
        x = kWidth - 1;
        while (x > 0 && text[At(x)] == ' ') --x;
        break;
      case kBackspace:
        if (x > 0) {
          DeleteAt(text, x - 1);
          --x;
        }
        break;
      case kCtrlZ: DeleteAt(text, x); break;
      case kCtrlN: insert = !insert; break;
      default:
        if (insert) {
          text.insert(At(x), 1, static_cast<char>(key));
          text.pop_back();
        } else {
          text[At(x)] = static_cast<char>(key);
        }
        // In the last column the cursor stays put, and further typing replaces that character.
        if (x < kWidth - 1) ++x;
        break;
    }
  }
  text = ShiftNameRight(std::move(text));
  if (text.empty()) {
    screen.Restore(before);
  } else {
    WriteSetName(screen, text);
  }
  screen.SetCursorShape(pc::CursorShape::kHidden);
  return text;
}

}  // namespace installer
