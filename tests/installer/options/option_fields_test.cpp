// Every option of the screen, driven through the screen: where it stands,
// what its field looks like, and which bytes of the record editing it changes.
#include <gtest/gtest.h>

#include <string>

#include "installer/core/status_line.h"
#include "reader/main_record.h"
#include "reader/record_bytes.h"
#include "tests/installer/options/options_fixture.h"

namespace installer {
namespace {

namespace k = pc::keys;

// Selects the keys EachOption types and how it works out the expected bytes. A kPair is two bits
// of a 16-bit word shared with other options, and a kCode is one byte that steps through a range.
enum class Kind { kText, kYesNo, kNumber, kPair, kCode };

// One row of the table below. The builder functions fill it in, because the meaning of low and
// high depends on the kind.
struct Expected {
  // Counted on the page, not on the display; ScreenRow converts it.
  int row;
  const char* label;
  Kind kind;
  // Columns shown, which can be fewer than the characters stored: most paths show 32 of 64.
  int width;
  int low;   // text: the maximum length; number and code: the smallest value; pair: the pair
  int high;  // number and code: the largest value
  std::size_t offset;
  // The test only asks whether this is 32; the values the other kinds get are not read.
  int bits;  // numbers: 16 or 32
};

// The maximum length travels in low, and high is unused.
constexpr Expected Text(int row, const char* label, int width, int length, std::size_t offset) {
  return {row, label, Kind::kText, width, length, 0, offset, 0};
}
constexpr Expected YesNo(int row, const char* label, std::size_t offset) {
  return {row, label, Kind::kYesNo, 1, 0, 1, offset, 8};
}
// Fields are 16 bits wide unless told otherwise; only the smart swap minimum on row 83 asks for
// 32.
constexpr Expected Number(int row, const char* label, int width, int low, int high,
                          std::size_t offset, int bits = 16) {
  return {row, label, Kind::kNumber, width, low, high, offset, bits};
}
// The pair's index goes into low and the offset is that of the whole word, so options on rows 13
// to 19 share one offset and differ only in the index.
constexpr Expected Pair(int row, const char* label, std::size_t word, int pair) {
  return {row, label, Kind::kPair, 3, pair, 0, word, 16};
}
constexpr Expected Code(int row, const char* label, int width, int low, int high,
                        std::size_t offset) {
  return {row, label, Kind::kCode, width, low, high, offset, 8};
}

// clang-format off
const Expected kExpected[] = {
  Text(3, "Support path", 32, 64, kSupportPath),
  Text(4, "Work path", 32, 64, kWorkPath),
  Text(5, "Folder path / name", 32, 64, kFolderPath),
  Text(6, "Upload directory", 32, 64, kUploadDir),
  Text(7, "Download directory", 32, 64, kDownloadDir),
  Text(8, "Mail packet search spec", 12, 12, kPacketSearchSpec),
  Text(9, "Decompression program filespec", 32, 64, kDecompressProgram),
  Text(10, "Compression program filespec", 32, 64, kCompressProgram),
  Pair(11, "Include KWKs in saved QWKs", kIncludeFlags, 0),
  Pair(12, "Include REPs in saved QWKs", kIncludeFlags, 1),
  Pair(13, "Auto save QWK packet", kPacketFlags, 0),
  Pair(14, "Auto save replies", kPacketFlags, 1),
  Pair(15, "Auto import replies", kPacketFlags, 2),
  Pair(16, "Delete QWK packet", kPacketFlags, 3),
  Pair(17, "Clean work area", kPacketFlags, 4),
  Pair(18, "Re-read messages", kPacketFlags, 5),
  Pair(19, "Beep on personal", kPacketFlags, 6),
  Code(20, "Conference sort order", 11, 1, 7, kConferenceSort),
  Code(21, "Thread sort order", 9, 1, 4, kThreadSort),
  YesNo(22, "Use tag lines", kUseTagLines),
  Text(23, "Printer config file", 32, 64, kPrinterConfigFile),
  Text(24, "Printer output file", 32, 64, kPrinterOutputFile),
  Code(25, "Printer port", 4, 0, 2, kPrinterPort),
  YesNo(26, "Force print to file", kForcePrintToFile),
  YesNo(27, "Run auto macros", kRunAutoMacros),
  YesNo(28, "Column block mode", kColumnBlockMode),
  YesNo(29, "Use EMS for overlays", kEmsForOverlays),
  Number(30, "RAM buff size (no EMS)", 3, 40, 240, kRamBufferNoEms),
  Number(31, "RAM buff size (EMS)", 3, 40, 240, kRamBufferEms),
  YesNo(32, "Emulate Enhanced Kbd.", kEnhancedKeyboard),
  YesNo(33, "Copy message", kCopyMessage),
  Text(34, "Quote prefix", 32, 20, kQuotePrefix),
  YesNo(35, "Use Auto routing", kAutoRouting),
  YesNo(36, "Use external editor", kUseExternalEditor),
  YesNo(40, "Use custom fonts (EGA/VGA)", kCustomFonts),
  YesNo(41, "Disable snow check (CGA)", kNoSnowCheck),
  YesNo(42, "43 / 50 line mode (EGA / VGA)", kUse4350Lines),
  YesNo(43, "Force window zoom", kForceWindowZoom),
  YesNo(44, "Use solid cursor", kSolidCursor),
  YesNo(45, "Key help in menus", kKeyHelpInMenus),
  YesNo(46, "From field first", kFromFieldFirst),
  YesNo(47, "Use highlighted background", kHighlightBackground),
  YesNo(51, "Default insert on", kDefaultInsert),
  YesNo(52, "Default indent on", kDefaultIndent),
  YesNo(53, "Default word wrap on", kDefaultWordWrap),
  YesNo(54, "Default compress wrap on", kDefaultCompressWrap),
  YesNo(55, "Default right justify", kDefaultRightJustify),
  Number(56, "Fixed tab size", 2, 2, 20, kFixedTabSize),
  YesNo(57, "Fixed tabs", kFixedTabs),
  YesNo(58, "Display tab line", kShowTabLine),
  Number(59, "Lines to keep in undo buffer", 4, 0, 5000, kUndoLines),
  Number(60, "Left margin", 3, 0, 998, kLeftMargin),
  Number(61, "Right margin", 3, 1, 999, kRightMargin),
  Text(65, "Default extension", 3, 3, kDefaultExtension),
  Number(66, "Top print margin", 2, 0, 99, kTopPrintMargin),
  Number(67, "Bottom print margin", 2, 0, 99, kBottomPrintMargin),
  Number(68, "Page length", 3, 1, 999, kPageLength),
  YesNo(69, "Expand tabs", kExpandTabs),
  YesNo(70, "Compress tabs", kCompressTabs),
  YesNo(71, "Format printed documents", kFormatPrinted),
  YesNo(72, "Strip hi bit", kStripHiBit),
  YesNo(73, "Display page breaks", kShowPageBreaks),
  YesNo(74, "Display nQ text attributes", kShowTextAttributes),
  YesNo(75, "Make backup files", kMakeBackups),
  YesNo(76, "Use nQ place markers", kUsePlaceMarkers),
  YesNo(77, "Update place markers only", kUpdateMarkedOnly),
  YesNo(81, "Allow disk shell swap", kAllowDiskShellSwap),
  YesNo(82, "Enable smart shell swapping", kSmartShellSwap),
  Number(83, "Min. RAM free before smart swap", 3, 0, 600, kMinRamBeforeSmartSwap, 32),
  Number(84, "Maximum RAM to free", 3, 0, 600, kMaxRamToFree),
  YesNo(85, "Use EMS for swap if possible", kEmsForSwap),
  Text(86, "Disk swap path / file name", 32, 64, kSwapPath),
};
// clang-format on

static_assert(std::size(kExpected) == 72);

// The status-line prompt of each row, in the same order.
// clang-format off
const std::pair<int, const char*> kPrompts[] = {
  {3, "Enter Drive:Path to support files - KW.EXE, KW.HLP, KW.MAC, etc."},
  {4, "Enter Drive:Path to use for mail packets"},
  {5, "Enter Drive:Path to use for mail folders"},
  {6, "Enter Drive:Path for your UPLOAD directory"},
  {7, "Enter Drive:Path for your DOWNLOAD directory"},
  {8, "Enter the search spec for mail packets"},
  {9, "Enter the Drive:Path and full filename for your decompression program"},
  {10, "Enter the Drive:Path and full filename for your compression program"},
  {11, "Press <Space> to select"},
  {12, "Press <Space> to select"},
  {13, "Press <Space> to select"},
  {14, "Press <Space> to select"},
  {15, "Press <Space> to select"},
  {16, "Press <Space> to select"},
  {17, "Press <Space> to select"},
  {18, "Press <Space> to select"},
  {19, "Press <Space> to select"},
  {20, "Press <+>, <->, or <Space> to select"},
  {21, "Press <+>, <->, or <Space> to select"},
  {22, "Use tag lines in messages you write?"},
  {23, "Enter printer configuration file name"},
  {24, "Enter default printer output file name"},
  {25, "Press <+>, <->, or <Space> to select"},
  {26, "Allow printing only to a disk file?"},
  {27, "Enable KW's Auto-Macros?"},
  {28, "Default to column mode blocking?"},
  {29, "Attempt to use EMS for overlay buffer?"},
  {30, "Enter size of low RAM buffer when EMS is not used"},
  {31, "Enter size of low RAM buffer when EMS is used"},
  {32, "Allow use / emulation of enhanced keyboard?"},
  {33, "Default to copy message when replying?"},
  {34, "Enter default quote prefix"},
  {35, "Default for PCRelay auto routing?"},
  {36, "Default for use of external editor?"},
  {40, "Allow use of KW's custom fonts?"},
  {41, "Disable \"snow\" checking?"},
  {42, "Use 43 / 50 line mode with EGA /VGA?"},
  {43, "Automatic full screen zoom on all windows?"},
  {44, "Use solid cursor?"},
  {45, "Display keystroke help in menus?"},
  {46, "From field over To field?"},
  {47, "Disable blinking attributes?"},
  {51, "Default to insert mode ON?"},
  {52, "Auto-indent when starting a new line?"},
  {53, "Enable word wrap at right margin?"},
  {54, "Compress lines before wrapping?"},
  {55, "Default to right justification ON?"},
  {56, "Enter size for fixed tabs"},
  {57, "Use fixed tabs rather than smart tabs?"},
  {58, "Display tab line?"},
  {59, "Enter number of lines to retain in undo queue"},
  {60, "Enter left margin for word wrap"},
  {61, "Enter right margin for word wrap"},
  {65, "Enter default file extension"},
  {66, "Enter length of top margin for printing"},
  {67, "Enter length of bottom margin for printing"},
  {68, "Enter length of page for printing"},
  {69, "Expand tabs when displaying files?"},
  {70, "Compressed spaces to tabs on file writes?"},
  {71, "Format printed documents?"},
  {72, "Strip high bits when displaying files?"},
  {73, "Display page breaks?"},
  {74, "Display attributes saved to file?"},
  {75, "Make backup files when saving?"},
  {76, "Save place in edited files?"},
  {77, "Save place in edited files only if a nQ place marker found?"},
  {81, "Allow swapping of RAM when using OS shell?"},
  {82, "Use smart swapping to determine if disk swap is needed?"},
  {83, "Enter minimum free ram before smart swap"},
  {84, "Enter amount of RAM to free in a swap"},
  {85, "Use EMS for swapping if possible?"},
  {86, "Enter path and name for swap files"},
};
// clang-format on
static_assert(std::size(kPrompts) == 72);

constexpr int kFieldColumn = 37;  // column 35 of the page inside a frame at column 2
// Column 2 of the page, shifted by the frame in the same way as the field column.
constexpr int kLabelColumn = 4;
// Body and field colours share the high digit and differ only in the low one, so a test has to
// compare whole attributes to tell them apart.
constexpr std::uint8_t kBody = 0x1F, kField = 0x1E, kCurrent = 0x70;

// The frame's top line is on screen row 4, so page row 1 is on row 5 and page row 89 on row 93.
// This holds only while the page is not scrolled, which is why the tests ask for a tall display.
int ScreenRow(int page_row) { return 4 + page_row; }

// Builds the form that headless::Attributes is compared with: two digits a cell with single spaces
// between, so Hex(0x70, 3) gives "70 70 70".
std::string Hex(std::uint8_t attr, int count) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += ' ';
    out += digits[attr >> 4];
    out += digits[attr & 15];
  }
  return out;
}

// The next state of a tri-state pair: No -> Yes -> Ask -> No; a lone high bit reads as No.
std::uint16_t NextPair(std::uint16_t word, int pair) {
  // Each pair takes two bits, pair 0 the lowest, so pair 3 sits in bits 6 and 7.
  const int shift = 2 * pair;
  const int bits = (word >> shift) & 3;
  const int next = bits == 3 || bits == 2 ? 0 : bits == 1 ? 3 : 1;
  // Clears just this pair before putting in the new state, so its neighbours keep theirs. For pair
  // 3, 0x0040 (Yes) becomes 0x00C0 (Ask).
  return static_cast<std::uint16_t>((word & ~(3 << shift)) | (next << shift));
}

// Lower case, so that the upper-casing of stored text is visible, and varied, so that a cut in the
// wrong place shows.
std::string LongText(int length) {
  std::string s;
  for (int i = 0; i < length; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

std::string UpperText(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// OptionsRun is already a test fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class EachOption : public OptionsRun, public ::testing::WithParamInterface<int> {};

TEST_P(EachOption, StandsWhereItShouldAndEditsItsOwnBytes) {
  // Serves both as the index into the tables and as the number of steps from the first option, so
  // kExpected must keep the order in which the screen visits its fields.
  const int n = GetParam();
  const Expected& e = kExpected[n];
  SCOPED_TRACE(e.label);
  UseDisplay(kTallRows);
  // Copied before the marker byte goes in, so the expected record never holds it. A 32-bit field
  // that wrote only its low bytes would leave 0x77 behind and fail the comparison.
  MainAreaRecord want = record_;
  // A 16-bit number must leave the byte after it alone, a 32-bit one must
  // write all four bytes.
  if (e.kind == Kind::kNumber && e.bits == 32) record_[e.offset + 3] = 0x77;
  // The starting point from which the toggles, pairs and codes below work out their expected
  // values.
  const MainAreaRecord before = record_;

  // Keys are only queued here and below; nothing runs until Run().
  GoTo(n);
  std::string shown;  // the field's text after leaving it
  int notices = 0;
  switch (e.kind) {
    case Kind::kText: {
      // Types three characters more than fit, 67 for a 64-character path, and expects the surplus
      // to be dropped and none of the old text to remain.
      keys().Key({0x19, 0x15}).Type(LongText(e.low + 3));
      const std::string stored = UpperText(LongText(e.low));
      SetString(want, e.offset, static_cast<std::size_t>(e.low), stored);
      shown = stored.substr(0, static_cast<std::size_t>(e.width));
      break;
    }
    case Kind::kYesNo: {
      // The opposite of the present value is typed, so the byte has to change whatever the default
      // is.
      const bool now = GetBool(before, e.offset);
      keys().Type(now ? "n" : "y");
      SetBool(want, e.offset, !now);
      shown = now ? "N" : "Y";
      break;
    }
    case Kind::kNumber: {
      // Just above and just below the range are refused where they can be
      // typed at all; the largest value is then taken.
      const std::string above = std::to_string(e.high + 1);
      // 241 fits a three-column field and can be refused, but 1000 does not fit one that ends at
      // 999, so no notice is expected there.
      if (static_cast<int>(above.size()) <= e.width) {
        // The down key tries to leave and brings up the notice, and the space answers it. The
        // field stays current, so the next number is typed into it directly.
        keys().Type(above).Key(k::kDown).Key(k::kSpace);
        ++notices;
      }
      // A field that starts at 0 has no smaller value to try without a minus sign.
      if (e.low > 0) {
        keys().Type(std::to_string(e.low - 1)).Key(k::kDown).Key(k::kSpace);
        ++notices;
      }
      keys().Type(std::to_string(e.high));
      if (e.bits == 32) {
        SetI32(want, e.offset, e.high);
      } else {
        SetU16(want, e.offset, static_cast<std::uint16_t>(e.high));
      }
      shown = std::to_string(e.high);
      break;
    }
    // No text is set in shown for pairs and codes, so after the edit only their bytes and colours
    // are checked.
    case Kind::kPair:
      keys().Key(k::kSpace);
      SetU16(want, e.offset, NextPair(GetU16(before, e.offset), e.low));
      break;
    case Kind::kCode: {
      keys().Key(k::kSpace);
      // Steps up by one and wraps from the largest to the smallest: conference order 7 goes to 1,
      // printer port 2 to 0.
      const int code = before[e.offset] + 1;
      want[e.offset] = static_cast<std::uint8_t>(code > e.high ? e.low : code);
      break;
    }
  }
  // Two options pull a dependent one along when switched on.
  if (e.row == 55) SetBool(want, kDefaultCompressWrap, true);
  // Set without looking at the option itself, which is right as long as the record starts with
  // both options off and the key typed above switches them on.
  if (e.row == 82) SetBool(want, kAllowDiskShellSwap, true);

  // No option follows the last one, so that one is left upwards. The field has to be left before
  // Esc so that its value is taken and it is drawn in the ordinary field colour.
  const bool last = n == 71;
  keys().Key(last ? k::kUp : k::kDown).Key(k::kEsc);
  Run();

  EXPECT_TRUE(changes_pending_);
  // The whole record is compared, so a write that spills into a neighbouring option fails as well
  // as a wrong value.
  EXPECT_EQ(Diff(record_, want), "");

  // The screen while the option was current, before it was edited.
  ASSERT_GT(waits().size(), static_cast<std::size_t>(n));
  // Each step to the next option waits for one key, so wait n, counted from zero, shows option n
  // before its own keys are read.
  const pc::Screen& current = waits()[static_cast<std::size_t>(n)];
  const int row = ScreenRow(e.row);
  EXPECT_EQ(headless::Row(current, row, 2, 2), "│ ");
  EXPECT_EQ(
      headless::Row(current, row, kLabelColumn, static_cast<int>(std::string(e.label).size())),
      e.label);
  // Takes one cell more on each side, so a highlight that is too wide or too narrow fails. A width
  // of 3 expects "1F 70 70 70 1F".
  EXPECT_EQ(headless::Attributes(current, row, kFieldColumn - 1, e.width + 2),
            Hex(kBody, 1) + " " + Hex(kCurrent, e.width) + " " + Hex(kBody, 1));
  // The two tables are matched by index alone; this stops the test if a row is added to one and
  // not to the other.
  ASSERT_EQ(kPrompts[n].first, e.row);
  EXPECT_EQ(Bottom(current), CentreInWidth(kPrompts[n].second, 80));

  // The screen after leaving it: the new value, in the field colour.
  const pc::Screen& after = waits().back();
  // The last wait is the one that read Esc, by which time the field had been left.
  EXPECT_EQ(headless::Attributes(after, row, kFieldColumn, e.width), Hex(kField, e.width));
  if (!shown.empty()) {
    // Pads short values with spaces to the field's width, since the row is read at full width: the
    // 20-character quote prefix is followed by 12 spaces.
    shown.resize(static_cast<std::size_t>(e.width), ' ');
    EXPECT_EQ(headless::Row(after, row, kFieldColumn, e.width), shown);
  }
  // Each refused number waited for a key with the range message.
  int seen = 0;
  for (const auto& s : waits()) {
    if (Bottom(s) == CentreInWidth("Value not in valid range. Press any key...", 80)) ++seen;
  }
  // For options without refused numbers this demands that the message never appeared.
  EXPECT_EQ(seen, notices);
}

// Range leaves out its end, so this runs 0 to 71, one test for each of the 72 table rows.
INSTANTIATE_TEST_SUITE_P(AllOptions, EachOption, ::testing::Range(0, 72),
                         [](const auto& param_info) {
                           // Test names must be unique and hold no spaces or punctuation, which
                           // the labels do; page rows do not repeat in the table.
                           return "Row" + std::to_string(kExpected[param_info.param].row);
                         });

// The whole page on a display tall enough to show it at once.
TEST_F(OptionsRun, PageHoldsHeadingsLabelsAndNothingElse) {
  UseDisplay(kTallRows);
  // Esc comes first, so the first wait shows the page untouched.
  keys().Key(k::kEsc);
  Run();
  const pc::Screen& s = waits().front();
  const std::pair<int, const char*> headings[] = {
      {1, "General Configuration Options"},   {38, "Display Configuration Options"},
      {49, "General Editing Options"},        {63, "External Files Editing Options"},
      {79, "Operating System Shell Options"}, {89, "End of Options"}};
  // Indexed by page row, with entry 0 unused. Rows given neither a heading nor an option stay
  // empty and so must be blank on screen, for example 2, 37 and 87.
  std::vector<std::string> want(90);
  for (const auto& [row, text] : headings) want[static_cast<std::size_t>(row)] = text;
  for (const Expected& e : kExpected) want[static_cast<std::size_t>(e.row)] = e.label;
  for (int row = 1; row <= 89; ++row) {
    SCOPED_TRACE(row);
    const std::string label = want[static_cast<std::size_t>(row)];
    // The label stands alone from column 2 of the page up to the field.
    std::string text = headless::Row(s, ScreenRow(row), kLabelColumn, kFieldColumn - kLabelColumn);
    // The span is 33 columns and stops short of the field. A label longer than that would make the
    // unsigned subtraction wrap, so labels must fit.
    EXPECT_EQ(text, label + std::string(kFieldColumn - kLabelColumn - label.size(), ' '));
  }
  EXPECT_EQ(headless::Row(s, 4, 1, 80),
            " ╒══════════════════════════ Configuration Options ══════════════════════════╕  ");
  // Row 94 comes straight after page row 89, so the frame closes with no spare line.
  EXPECT_EQ(headless::Row(s, 94, 1, 80),
            " ╘══════════════════════════════ <F1> for help ══════════════════════════════╛  ");
}

}  // namespace
}  // namespace installer
