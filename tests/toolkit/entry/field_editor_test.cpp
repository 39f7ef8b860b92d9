#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/bios_keys.h"
#include "platform/toolkit/entry_field_editor.h"

namespace toolkit {
namespace {

namespace k = pc::keys;

// Keys typed into an editor, and where the text and cursor end up.
struct EditCase {
  const char* name;
  int width;
  std::string picture;
  std::string start;
  bool select_all;
  std::vector<pc::Key> keys;
  std::string text;
  int cursor;
};

std::vector<pc::Key> Chars(std::string_view s) {
  std::vector<pc::Key> keys;
  for (char c : s) keys.push_back(k::CharKey(c));
  return keys;
}

std::vector<pc::Key> Join(std::vector<pc::Key> a, const std::vector<pc::Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class FieldEditorEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(FieldEditorEdits, EndsWithTextAndCursor) {
  const EditCase& c = GetParam();
  FieldEditor editor(c.width, static_cast<int>(c.picture.size()), c.picture);
  editor.Load(c.start, c.select_all);
  for (pc::Key key : c.keys) editor.HandleKey(key);
  EXPECT_EQ(editor.text(), c.text);
  EXPECT_EQ(editor.cursor(), c.cursor);
}

const pc::Key kCtrlY{0x19, 0x15};

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditorEdits,
    ::testing::Values(
        EditCase{"InsertsAtCursor", 8, "XXXXXXXX", "ACD", false, Join({k::kRight}, Chars("B")),
                 "ABCD", 2},
        EditCase{"InsOvertypes", 8, "XXXXXXXX", "ABCD", false,
                 Join({k::kIns, k::kRight}, Chars("xy")), "AxyD", 3},
        EditCase{"OvertypeBehindTextAppends", 8, "XXXXXXXX", "AB", false,
                 Join({k::kIns, k::kEnd}, Chars("C")), "ABC", 3},
        EditCase{"BackspaceAndDel",
                 8,
                 "XXXXXXXX",
                 "ABCDE",
                 false,
                 {k::kRight, k::kRight, k::kBackspace, k::kDel},
                 "ADE",
                 1},
        EditCase{
            "BackspaceAtStartDoesNothing", 8, "XXXXXXXX", "AB", false, {k::kBackspace}, "AB", 0},
        EditCase{"HomeAndEnd", 8, "XXXXXXXX", "ABC", false,
                 Join(Join({k::kEnd}, Chars("Z")), Join({k::kHome}, Chars("Y"))), "YABCZ", 1},
        EditCase{"CtrlYClears", 8, "XXXXXXXX", "ABC", false, {k::kEnd, kCtrlY}, "", 0},
        // Only a to z change; a CP437 letter such as 0x84 stays as typed.
        EditCase{"UpperCasePicture", 8, "!!!!!!!!", "", false, Chars("c:\\kw \x84q"),
                 "C:\\KW \x84Q", 7},
        EditCase{"FullFieldRefusesMore", 4, "XXX", "", false, Chars("ABCD"), "ABC", 2},
        // In a full field the cursor rests on the last character; Backspace
        // takes back the character just typed.
        EditCase{"BackspaceAfterFillingRemovesLast", 4, "XXX", "", false,
                 Join(Chars("ABC"), {k::kBackspace}), "AB", 2},
        EditCase{"OvertypeOnFullFieldKeepsLast", 4, "XXX", "", false,
                 Join(Chars("ABC"), Join({k::kIns}, Chars("D"))), "ABC", 2},
        EditCase{"DigitsOnly", 3, "999", "", false, Chars("4a-2"), "42", 2},
        EditCase{"MinusOnlyWhereAllowed", 3, "#99", "", false, Chars("-5-"), "-5", 2},
        EditCase{"SelectedTextIsReplacedByFirstDigit", 3, "999", "128", true, Chars("72"), "72", 2},
        EditCase{"RefusedCharacterKeepsSelection", 3, "999", "128", true,
                 Join(Chars("x"), Chars("9")), "9", 1},
        EditCase{"MovingKeepsSelectedText", 3, "999", "12", true, Join({k::kEnd}, Chars("3")),
                 "123", 2},
        EditCase{"BackspaceEditsSelectedText", 3, "999", "128", true,
                 Join({k::kEnd, k::kBackspace}, Chars("5")), "125", 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FieldEditor, WindowFollowsTheCursor) {
  FieldEditor editor(4, 12, "XXXXXXXXXXXX");
  editor.Load("ABCDEFGH", false);
  EXPECT_EQ(editor.Visible(), "ABCD");
  EXPECT_EQ(editor.CursorColumn(), 0);

  editor.HandleKey(k::kEnd);  // behind the text: one blank column after "FGH"
  EXPECT_EQ(editor.Visible(), "FGH ");
  EXPECT_EQ(editor.CursorColumn(), 3);

  editor.HandleKey(k::kHome);
  EXPECT_EQ(editor.Visible(), "ABCD");
  for (int i = 0; i < 5; ++i) editor.HandleKey(k::kRight);
  EXPECT_EQ(editor.Visible(), "CDEF");
  EXPECT_EQ(editor.CursorColumn(), 3);
}

TEST(FieldEditor, ReportsWhatAKeyDid) {
  FieldEditor editor(5, 5, "XXXXX");
  editor.Load("AB", false);
  EXPECT_EQ(editor.HandleKey(k::kEnd), FieldEditor::Result::kMoved);
  EXPECT_EQ(editor.HandleKey(k::CharKey('C')), FieldEditor::Result::kChanged);
  EXPECT_EQ(editor.HandleKey(k::kLeft), FieldEditor::Result::kMoved);
  EXPECT_EQ(editor.HandleKey(k::kIns), FieldEditor::Result::kMoved);
  EXPECT_FALSE(editor.insert_mode());
  // Keys that belong to the screen are left to it.
  EXPECT_EQ(editor.HandleKey(k::kEnter), FieldEditor::Result::kIgnored);
  EXPECT_EQ(editor.HandleKey(k::kUp), FieldEditor::Result::kIgnored);
  EXPECT_EQ(editor.HandleKey(k::F(1)), FieldEditor::Result::kIgnored);
  EXPECT_EQ(editor.text(), "ABC");
}

TEST(FieldEditor, RetypingTheSameNumberIsNoChange) {
  FieldEditor editor(3, 3, "999");
  editor.Load("7", true);
  EXPECT_EQ(editor.HandleKey(k::CharKey('7')), FieldEditor::Result::kMoved);
  EXPECT_EQ(editor.HandleKey(k::CharKey('0')), FieldEditor::Result::kChanged);
  EXPECT_EQ(editor.text(), "70");
}

}  // namespace
}  // namespace toolkit
